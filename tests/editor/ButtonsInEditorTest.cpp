#include "EditorTestSupport.h"

#include "editor/GestureNaming.h"
#include "editor/MidiLearnMenu.h"
#include "ui/UiTestSupport.h"

using namespace editortest;

namespace
{
    // Counts the clicks a button reports to its listeners, whatever its onClick does.
    struct ClickCounter : juce::Button::Listener
    {
        void buttonClicked (juce::Button*) override { ++clicks; }
        int clicks = 0;
    };
}

// Every button of a real editor, with the RESET dock and the history panel open, against a right
// press and release: the button neither clicks nor toggles, no parameter
// moves, no undo step appears, and the editor gets the press: the MIDI learn menu of the button's
// target, or a plain press.
TEST (EditorButtons, EveryButtonLeavesTheRightClickToTheEditor)
{
    OpenEditor o;
    auto& e = o.ed();
    auto& p = o.processor;
    e.toggleResetPanel();
    e.toggleHistory();

    // Something to undo and a measured loudness, so UNDO, REDO and MATCH TARGET would act if clicked.
    e.flushParameterState();
    p.undoManager.beginNewTransaction ("EARLIER");
    setParam (p, "lowGain", 3.0f);
    e.flushParameterState();
    p.outputMeter.integratedLufs = -20.0f;

    std::vector<int> menusFor;
    e.openMidiMenu = [&menusFor] (int target, juce::Component&) { menusFor.push_back (target); };

    auto& loudness = e.torvalPage.loudness;
    // Their own actions stay, to show what a click would do; the others' (menus, dialogs, panels
    // that would close) are stood in for.
    const std::vector<juce::Button*> acting { &e.undoKey, &e.redoKey, &loudness.matchButton, &loudness.resetButton };

    const auto buttons = findAll<juce::Button> (e);
    ASSERT_GE (buttons.size(), 40u);
    for (auto* key : { (juce::Button*) &e.undoKey, (juce::Button*) &e.historyKey, (juce::Button*) &e.skinButton,
                       (juce::Button*) &loudness.matchButton, (juce::Button*) &e.resetDock->getApplyButton(),
                       (juce::Button*) &e.historyPanel->getCloseButton(), (juce::Button*) &e.assistPage.applyButton })
        ASSERT_NE (std::find (buttons.begin(), buttons.end(), key), buttons.end()) << key->getName();

    for (auto* b : buttons)
    {
        SCOPED_TRACE ((b->getName() + " | " + b->getButtonText()).toStdString());
        ClickCounter counter;
        b->addListener (&counter);
        auto onClick = b->onClick;
        if (std::find (acting.begin(), acting.end(), b) == acting.end())
            b->onClick = nullptr;

        const bool toggled = b->getToggleState();
        const auto values = velm::torval::ui::parameterSnapshot (p.getParameters());
        const auto undoSteps = p.undoManager.getUndoDescriptions();
        const auto redoSteps = p.undoManager.getRedoDescriptions();
        const auto status = p.statusMessage;
        const int presses = e.pressCount;
        const auto menus = menusFor.size();
        const int target = velm::torval::ui::midiTargetAt (b, e);

        ASSERT_TRUE (e.isParentOf (b)); // so the editor, a listener of all it holds, gets the press
        const auto centre = b->getLocalBounds().getCentre().toFloat();
        Gesture g (e, *b, centre, right);
        g.release();
        e.flushParameterState();

        EXPECT_EQ (counter.clicks, 0);
        EXPECT_EQ (b->getToggleState(), toggled);
        EXPECT_EQ (b->getState(), juce::Button::buttonNormal);
        EXPECT_EQ (velm::torval::ui::parameterSnapshot (p.getParameters()), values);
        EXPECT_EQ (p.undoManager.getUndoDescriptions(), undoSteps);
        EXPECT_EQ (p.undoManager.getRedoDescriptions(), redoSteps);
        EXPECT_EQ (p.statusMessage, status);
        if (target >= 0)
        {
            EXPECT_EQ (e.pressCount, presses);
            ASSERT_EQ (menusFor.size(), menus + 1);
            EXPECT_EQ (menusFor.back(), target);
        }
        else
        {
            EXPECT_EQ (e.pressCount, presses + 1); // a plain press of the editor, which opens no step by itself
            EXPECT_EQ (menusFor.size(), menus);
        }

        b->onClick = onClick;
        b->removeListener (&counter);
    }

    // The same press with the left button does act: UNDO takes the change back.
    Gesture undo (e, e.undoKey, e.undoKey.getLocalBounds().getCentre().toFloat());
    undo.release();
    EXPECT_FLOAT_EQ (getParam (p, "lowGain"), 0.0f);
}

// A right click on a row of the history panel goes to no step.
TEST (EditorButtons, AHistoryRowLeavesTheRightClickAlone)
{
    OpenEditor o;
    auto& e = o.ed();
    auto& p = o.processor;
    e.flushParameterState();
    p.undoManager.beginNewTransaction ("ONE");
    setParam (p, "lowGain", 3.0f);
    e.flushParameterState();
    e.toggleHistory();
    auto& panel = *e.historyPanel;
    ASSERT_GE (panel.getNumRows(), 2);

    const int opened = panel.getNumRows() - 1; // the row before every step
    panel.listBoxItemClicked (opened, eventAt (panel, { 5.0f, 5.0f }, right, { 5.0f, 5.0f }, juce::Time::getCurrentTime()));
    EXPECT_FLOAT_EQ (getParam (p, "lowGain"), 3.0f);
    EXPECT_TRUE (p.undoManager.canUndo());

    panel.listBoxItemClicked (opened, eventAt (panel, { 5.0f, 5.0f }, left, { 5.0f, 5.0f }, juce::Time::getCurrentTime()));
    EXPECT_FLOAT_EQ (getParam (p, "lowGain"), 0.0f);
}

//==============================================================================
namespace
{
    using velm::torval::ui::currentPalette;
    using velm::torval::ui::test::hasColour;

    // The button as the window shows it, over whatever lies behind it.
    juce::Image onScreen (VelmTorvalEditor& e, juce::Button& b)
    {
        return e.content.createComponentSnapshot (e.content.getLocalArea (&b, b.getLocalBounds()), true, 1.0f);
    }

    juce::String skinName (int skin) { return skin == 0 ? "velm" : "space"; }
}

// The RESET dock's RESET with nothing ticked and the ASSIST page's APPLY and CANCEL while nothing
// is being heard are disabled: drawn without the lit fill and with dim text, in both skins.
TEST (EditorButtons, DisabledButtonsLookDisabled)
{
    for (int skin : { 0, 1 })
    {
        SCOPED_TRACE (skinName (skin).toStdString());
        OpenEditor o;
        auto& e = o.ed();
        e.setSkin (skin);
        const auto& pal = currentPalette();

        e.toggleResetPanel();
        auto& dock = *e.resetDock;
        auto& reset = dock.getApplyButton();
        ASSERT_TRUE (reset.getToggleState()); // RESET is the dock's lit, primary button...
        EXPECT_TRUE (hasColour (onScreen (e, reset), pal.entry (9), 6)) << "the lit fill or outline while enabled";

        dock.setTicked ({});
        ASSERT_FALSE (reset.isEnabled()); // ... until nothing is ticked
        const auto dimmed = onScreen (e, reset);
        EXPECT_FALSE (hasColour (dimmed, pal.entry (9), 40)) << "no accent fill, outline or text";
        EXPECT_FALSE (hasColour (dimmed, pal.entry (7), 20)) << "no text at full strength";
        velm::torval::ui::test::saveShot (e.content.createComponentSnapshot (dock.getBounds(), true, 2.0f),
                                          "reset-dock-nothing-ticked-" + skinName (skin));

        e.setPage (2);
        auto& page = e.assistPage;
        page.timerCallback();
        juce::Rectangle<int> row;
        for (auto* b : { &page.listenButton, &page.applyButton, &page.cancelButton })
        {
            const auto area = e.content.getLocalArea (b, b->getLocalBounds());
            row = row.isEmpty() ? area : row.getUnion (area);
            if (b == &page.listenButton)
            {
                EXPECT_TRUE (hasColour (onScreen (e, *b), pal.entry (7), 6)) << "LISTEN is enabled: its text at full strength";
                continue;
            }
            SCOPED_TRACE (b->getButtonText().toStdString());
            ASSERT_FALSE (b->isEnabled());
            const auto image = onScreen (e, *b);
            EXPECT_FALSE (hasColour (image, pal.entry (7), 20)) << "dim text";
            EXPECT_FALSE (hasColour (image, pal.entry (9), 40));
        }
        velm::torval::ui::test::saveShot (e.content.createComponentSnapshot (row.expanded (8), true, 2.0f),
                                          "assist-buttons-idle-" + skinName (skin));
    }
}
