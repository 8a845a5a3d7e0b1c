// Menus and dialogs on a real screen: these tests skip without an X display. ctest runs them
// under Xvfb (MenusOnScreenUnderXvfb).
#include "EditorTestSupport.h"

#include "presets/TemplatesChip.h"

using namespace editortest;

namespace
{
    bool noScreen()
    {
        return juce::Desktop::getInstance().getDisplays().getPrimaryDisplay() == nullptr;
    }

    void pump (int ms = 100)
    {
        juce::MessageManager::getInstance()->runDispatchLoopUntil (ms);
    }

    template <typename T>
    T* modalOfType()
    {
        for (int i = 0; i < juce::Component::getNumCurrentlyModalComponents(); ++i)
            if (auto* c = dynamic_cast<T*> (juce::Component::getCurrentlyModalComponent (i)))
                return c;
        return nullptr;
    }

    template <typename T>
    T* childOfType (juce::Component& root, std::function<bool (T&)> wanted = nullptr)
    {
        for (auto* t : findAll<T> (root))
            if (wanted == nullptr || wanted (*t))
                return t;
        return nullptr;
    }

    // Types a name into JUCE's own save dialog and presses its Save button.
    void typeAndSave (juce::FileChooserDialogBox& dialog, const juce::String& name)
    {
        auto* box = childOfType<juce::TextEditor> (dialog, [] (juce::TextEditor& t) { return t.isVisible() && ! t.isReadOnly(); });
        ASSERT_NE (box, nullptr);
        box->setText (name, true);
        auto* save = childOfType<juce::TextButton> (dialog, [] (juce::TextButton& b) { return b.getButtonText() == "Save"; });
        ASSERT_NE (save, nullptr);
        ASSERT_TRUE (save->isEnabled());
        save->triggerClick();
        pump();
    }

    // An editor on the desktop; close() deletes it the way the host wrapper does, the processor stays.
    struct ScreenEditor
    {
        ScreenEditor()
        {
            editor.reset (dynamic_cast<VelmTorvalEditor*> (processor.createEditorIfNeeded()));
            editor->addToDesktop (0);
            editor->setVisible (true);
            editor->toFront (true);
            pump (50);
        }

        ~ScreenEditor()
        {
            close();
            juce::PopupMenu::dismissAllActiveMenus();
            pump();
            velm::torval::ui::skinIndex = 1;
        }

        VelmTorvalEditor& ed() { return *editor; }

        void close()
        {
            if (editor == nullptr)
                return;
            processor.editorBeingDeleted (editor.get());
            editor.reset();
            pump();
        }

        TorvalProcessor processor;
        std::unique_ptr<VelmTorvalEditor> editor;
    };

    // Picks an item of the open menu with the keys a user would press; false when no menu is open.
    bool chooseByKeys (std::initializer_list<int> keys)
    {
        for (int key : keys)
        {
            // The menu is the modal component; an open sub-menu is modal above it.
            auto* menu = juce::Component::getCurrentlyModalComponent();
            if (menu == nullptr || dynamic_cast<juce::FileChooserDialogBox*> (menu) != nullptr)
                return false;
            menu->keyPressed (juce::KeyPress (key));
        }
        pump();
        return true;
    }

    // Opens a menu and picks an item by keys. A window manager may take the focus from a new menu,
    // which then closes at once, as JUCE's menus do when their program loses the focus: try again.
    bool openAndChoose (std::function<void()> open, std::initializer_list<int> keys)
    {
        for (int attempt = 0; attempt < 5; ++attempt)
        {
            open();
            pump (50);
            if (chooseByKeys (keys))
                return true;
        }
        return false;
    }
}

TEST (MenusOnScreen, SaveDialogIsJucesOwnAndWritesTheTypedName)
{
    if (noScreen())
        GTEST_SKIP() << "no display";

    ScreenEditor s;
    auto& ed = s.ed();
    auto& p = s.processor;
    const auto folder = TorvalProcessor::getUserPresetFolder();

    ed.saveButton.onClick();
    pump();
    auto* dialog = modalOfType<juce::FileChooserDialogBox>();
    ASSERT_NE (dialog, nullptr) << "JUCE's own dialog, not a native one";
    EXPECT_EQ (dialog->getName(), "Save preset");
    EXPECT_TRUE (folder.isDirectory()) << "SAVE makes the folder";

    typeAndSave (*dialog, "Typed name.txt");
    EXPECT_TRUE (folder.getChildFile ("Typed name.velmtorval").existsAsFile());
    EXPECT_EQ (p.presetName, "Typed name");
    EXPECT_EQ (modalOfType<juce::FileChooserDialogBox>(), nullptr);

    // The same name again (typed with another extension): asked first; Cancel keeps the file.
    const auto existing = folder.getChildFile ("Typed name.velmtorval");
    existing.replaceWithText ("old");
    for (const char* answer : { "Cancel", "Overwrite" })
    {
        ed.saveButton.onClick();
        pump();
        dialog = modalOfType<juce::FileChooserDialogBox>();
        ASSERT_NE (dialog, nullptr);
        typeAndSave (*dialog, "Typed name.txt");
        auto* alert = modalOfType<juce::AlertWindow>();
        ASSERT_NE (alert, nullptr) << answer;
        EXPECT_EQ (alert->getName(), "File already exists");
        alert->triggerButtonClick (answer);
        pump();
    }
    EXPECT_TRUE (existing.loadFileAsString().contains ("presetName=\"Typed name\""));
}

TEST (MenusOnScreen, ClosingTheEditorWithAMenuOrDialogOpenIsSafe)
{
    if (noScreen())
        GTEST_SKIP() << "no display";

    using juce::KeyPress;
    const int down = KeyPress::downKey, right = KeyPress::rightKey, enter = KeyPress::returnKey;

    // Each header menu: a choice by keys acts while the editor is open...
    {
        ScreenEditor s;
        ASSERT_TRUE (openAndChoose (s.ed().presetButton.onClick, { down, right, enter })); // TARGETS > its first preset
        EXPECT_EQ (s.processor.getCurrentProgram(), 0);
        EXPECT_TRUE (s.processor.undoManager.getUndoDescription().startsWith ("PRESET  "));

        ASSERT_TRUE (openAndChoose (s.ed().skinButton.onClick, { down, down, enter })); // VELM
        EXPECT_EQ (velm::torval::ui::skinIndex, 0);
    }

    // ... and is dropped when the choice comes after the editor went (if the menu is still open then).
    for (int key = 0; key < 3; ++key)
    {
        SCOPED_TRACE (key);
        ScreenEditor s;
        const int skin = velm::torval::ui::skinIndex;
        s.processor.currentProgram = 7;
        s.processor.midiMap->map[5] = 1;
        s.processor.apvts.copyState();
        const auto undoSteps = s.processor.undoManager.getUndoDescriptions().size();
        juce::Button* keys[] = { &s.ed().presetButton, &s.ed().midiKey, &s.ed().skinButton };
        keys[key]->onClick();
        pump (50);
        s.close();
        if (key == 0)
            chooseByKeys ({ down, right, enter }); // a factory preset
        else if (key == 1)
            chooseByKeys ({ down, enter });        // "Forget all MIDI learn", the only enabled item
        else
            chooseByKeys ({ down, enter });        // SPACE
        EXPECT_EQ (s.processor.getCurrentProgram(), 7);
        EXPECT_EQ (s.processor.undoManager.getUndoDescriptions().size(), undoSteps);
        EXPECT_EQ (s.processor.midiMap->map[5].load(), 1);
        EXPECT_EQ (velm::torval::ui::skinIndex, skin);
    }

    // The SAVE dialog and a TEMPLATES chip's save dialog.
    for (int which = 0; which < 2; ++which)
    {
        ScreenEditor s;
        auto& ed = s.ed();
        if (which == 0)
        {
            ed.saveButton.onClick();
        }
        else
        {
            ASSERT_TRUE (openAndChoose (childOfType<velm::torval::ui::TemplatesChip> (ed.content)->onClick,
                                        { KeyPress::upKey, enter })); // the last item: "Save this module as a template..."
        }
        pump (50);
        ASSERT_NE (modalOfType<juce::FileChooserDialogBox>(), nullptr) << which;
        s.close();
        EXPECT_EQ (modalOfType<juce::FileChooserDialogBox>(), nullptr) << which;
    }

    // The overwrite question open when the editor goes: a later answer writes nothing.
    const auto folder = TorvalProcessor::getUserPresetFolder();
    folder.createDirectory();
    const auto existing = folder.getChildFile ("Kept.velmtorval");
    existing.replaceWithText ("kept");
    {
        ScreenEditor s;
        auto& ed = s.ed();
        ed.saveButton.onClick();
        pump();
        auto* dialog = modalOfType<juce::FileChooserDialogBox>();
        ASSERT_NE (dialog, nullptr);
        typeAndSave (*dialog, "Kept");
        ASSERT_NE (modalOfType<juce::AlertWindow>(), nullptr);
        s.close();
    }
    if (auto* alert = modalOfType<juce::AlertWindow>())
        alert->triggerButtonClick ("Overwrite");
    pump();
    EXPECT_EQ (existing.loadFileAsString(), "kept");
}

// The tooltip window lives while the pointer is over the editor: a knob's tip shows there, and
// once the pointer has left, the window (and its polling of the pointer) is gone.
TEST (MenusOnScreen, TooltipsLiveOnlyWhileThePointerIsOverTheEditor)
{
    if (noScreen())
        GTEST_SKIP() << "no display";

    ScreenEditor s;
    auto& ed = s.ed();
    auto& desktop = juce::Desktop::getInstance();
    const auto away = ed.getScreenBounds().getBottomRight() + juce::Point<int> (60, 60);
    desktop.setMousePosition (away);
    pump (300);
    EXPECT_EQ (ed.tooltipWindow, nullptr) << "pointer away from the editor";

    juce::Slider* knob = nullptr;
    for (auto* slider : findAll<juce::Slider> (ed))
        if (slider->isShowing() && slider->getTooltip().isNotEmpty())
        {
            knob = slider;
            break;
        }
    ASSERT_NE (knob, nullptr);
    desktop.setMousePosition (knob->getScreenBounds().getCentre());
    for (int i = 0; i < 40 && (ed.tooltipWindow == nullptr || ! ed.tooltipWindow->isVisible()); ++i)
        pump (50);
    ASSERT_NE (ed.tooltipWindow, nullptr) << "pointer over a knob";
    EXPECT_TRUE (ed.tooltipWindow->isVisible()) << "the knob's tip is shown";
    EXPECT_EQ (ed.tooltipWindow->getParentComponent(), &ed);
    EXPECT_TRUE (ed.getLocalBounds().contains (ed.tooltipWindow->getBounds()));

    desktop.setMousePosition (away);
    pump (300);
    EXPECT_EQ (ed.tooltipWindow, nullptr) << "pointer gone again";
}
