#include "VelmTorvalEditor.h"

#include "editor/EditorSettings.h"
#include "editor/MidiLearnMenu.h"
#include "processor/TorvalProcessor.h"
#include "ui/Skin.h"

namespace
{
    const char* const tabTexts[6] = {
        "TORVAL", "DETAIL", "ASSIST",
        "TORVAL: the chain at a glance, the spectrum and the loudness.",
        "DETAIL: every module with all its controls.",
        "ASSIST: listens to your mix and suggests moves for its genre; HEAR IT before you KEEP it.",
    };

    // The framed skin's face is kept in a function-local static and caches glyph outlines until the
    // plug-in unloads. JUCE's leak counters are function-local statics too: made here, at load, they
    // are destroyed after that face and do not count its glyphs as leaked.
    const struct LeakCountersFirst
    {
        LeakCountersFirst()
        {
            juce::CustomTypeface face;
            face.addGlyph ('.', juce::Path(), 0.5f);
        }
    } leakCountersFirst;

    // Look-and-feels of the open editors, oldest first (message thread). Menus, tooltips and file
    // choosers use the process-wide default; when its editor closes, another open editor's takes over.
    juce::Array<juce::LookAndFeel*>& openEditorLooks()
    {
        static juce::Array<juce::LookAndFeel*> looks;
        return looks;
    }
}

VelmTorvalEditor::VelmTorvalEditor (TorvalProcessor& p)
    : AudioProcessorEditor (p),
      processor (p),
      torvalPage (p),
      detailPage (p),
      assistPage (p)
{
    skinButton.setTooltip ("SKIN (SPACE / VELM) and SIZE (70 to 175 %). You can also drag the bottom-right corner.");

    setLookAndFeel (&lookAndFeel);
    juce::LookAndFeel::setDefaultLookAndFeel (&lookAndFeel);
    // Fonts resolved before this look-and-feel became the default keep their old face in JUCE's cache.
    juce::Typeface::clearTypefaceCache();
    openEditorLooks().add (&lookAndFeel);

    addAndMakeVisible (content);
    content.addAndMakeVisible (nameSpot);
    nameSpot.onClick = [safe = juce::Component::SafePointer<VelmTorvalEditor> (this)]
    {
        if (safe != nullptr)
            safe->showCredits();
    };

    for (auto* b : { &prevButton, &nextButton })
    {
        b->getProperties().set ("style", "icon");
        content.addAndMakeVisible (*b);
    }
    prevButton.onClick = [this]
    {
        const int n = processor.getNumPrograms();
        if (n > 0)
            processor.loadFactoryPreset ((n + processor.getCurrentProgram() - 1) % n);
    };
    nextButton.onClick = [this]
    {
        const int n = processor.getNumPrograms();
        if (n > 0)
            processor.loadFactoryPreset ((n + processor.getCurrentProgram() + 1) % n);
    };
    nextButton.getProperties().set ("midiTarget", midiActionBase + 0);
    prevButton.getProperties().set ("midiTarget", midiActionBase + 1);

    presetButton.getProperties().set ("style", "preset");
    presetButton.onClick = [this] { showPresetMenu(); };
    content.addAndMakeVisible (presetButton);
    saveButton.getProperties().set ("style", "pill");
    saveButton.onClick = [this] { savePreset(); };
    content.addAndMakeVisible (saveButton);

    midiKey.setTooltip ("MIDI: what your controller is linked to. Right-click any knob, switch or button > MIDI LEARN; "
                        "PROGRAM CHANGE picks a factory preset");
    midiKey.onClick = [this] { showMidiLinks(); };
    content.addAndMakeVisible (midiKey);

    for (auto* k : { &undoKey, &redoKey, &historyKey, &resetKey })
        content.addAndMakeVisible (*k);
    resetKey.onClick = [this] { toggleResetPanel(); };
    undoKey.onClick = [this] { flushParameterState(); processor.undoManager.undo(); };
    redoKey.onClick = [this] { flushParameterState(); processor.undoManager.redo(); };
    historyKey.onClick = [this] { toggleHistory(); };
    skinButton.onClick = [this] { showViewMenu(); };
    content.addAndMakeVisible (skinButton);

    settings = velm::torval::editor::openSettings();
    velm::torval::ui::skinIndex = velm::torval::editor::storedSkin (*settings);
    lookAndFeel.applySkinColours();

    for (int i = 0; i < 3; ++i)
    {
        tabs[i].setButtonText (tabTexts[i]);
        tabs[i].setTooltip (tabTexts[3 + i]);
        tabs[i].getProperties().set ("style", "tab");
        tabs[i].onClick = [this, i] { setPage (i); };
        content.addAndMakeVisible (tabs[i]);
    }

    content.addChildComponent (torvalPage);
    content.addChildComponent (detailPage);
    content.addChildComponent (assistPage);
    setPage (0);

    // The dials' own wheel handling would open one undo step per notch; the editor moves them
    // itself, one step per burst.
    std::function<void (juce::Component&)> takeOverWheel = [&] (juce::Component& c)
    {
        if (auto* slider = dynamic_cast<juce::Slider*> (&c))
            slider->setScrollWheelEnabled (false);
        for (auto* child : c.getChildren())
            takeOverWheel (*child);
    };
    takeOverWheel (content);

    setResizable (true, true);
    setResizeLimits (700, 448, 1750, 1120);
    if (auto* limits = getConstrainer())
        limits->setFixedAspectRatio ((double) canvasWidth / (double) canvasHeight);

    addMouseListener (this, true);
    setWantsKeyboardFocus (true);

    setSize (canvasWidth, canvasHeight);
    const float s = velm::torval::editor::storedScale (*settings);
    setSize (juce::roundToInt (canvasWidth * s), juce::roundToInt (canvasHeight * s));

    openMidiMenu = [this] (int target, juce::Component& control)
    {
        auto& proc = processor;
        velm::torval::ui::showMidiMenu (processor, target, &control, [&proc] (const juce::String& text) { proc.statusMessage = text; });
    };

    startTimer (50);
}

VelmTorvalEditor::~VelmTorvalEditor()
{
    stopTimer();

    auto& looks = openEditorLooks();
    looks.removeAllInstancesOf (&lookAndFeel);
    // Only this editor's own default is taken back; another open editor's stays, and when this
    // one was the default, the newest other editor's takes over.
    if (&juce::LookAndFeel::getDefaultLookAndFeel() == &lookAndFeel)
    {
        juce::LookAndFeel::setDefaultLookAndFeel (looks.getLast());
        juce::Typeface::clearTypefaceCache();
    }
    setLookAndFeel (nullptr);
}

void VelmTorvalEditor::paint (juce::Graphics& g)
{
    // Only what the canvas leaves uncovered (a host's odd window shape): the canvas paints the rest.
    if (content.isVisible())
    {
        const auto shown = content.getLocalBounds().toFloat().transformedBy (content.getTransform());
        const int x0 = (int) std::ceil (shown.getX()), y0 = (int) std::ceil (shown.getY());
        const int x1 = (int) std::floor (shown.getRight()), y1 = (int) std::floor (shown.getBottom());
        if (x1 > x0 && y1 > y0)
            g.excludeClipRegion ({ x0, y0, x1 - x0, y1 - y0 }); // pixels it covers whole
    }
    g.fillAll (velm::torval::ui::currentPalette().entry (0));
}

void VelmTorvalEditor::resized()
{
    content.setBounds (0, 0, canvasWidth, canvasHeight);

    // A host may give any size: the canvas fits the window whole. With nothing to draw into, it
    // is hidden until the window has a size again.
    const float scale = juce::jmin ((float) getWidth() / (float) canvasWidth, (float) getHeight() / (float) canvasHeight);
    if (scale > 0.01f && std::isfinite (scale))
    {
        content.setTransform (juce::AffineTransform::scale (scale));
        content.setVisible (true);
    }
    else
    {
        content.setVisible (false);
    }
}

void VelmTorvalEditor::setPage (int page)
{
    pageIndex = page;
    juce::Component* pages[] = { &torvalPage, &detailPage, &assistPage };
    for (int i = 0; i < 3; ++i)
    {
        pages[i]->setVisible (page == i);
        tabs[i].setToggleState (page == i, juce::dontSendNotification);
    }
}

void VelmTorvalEditor::layoutContent()
{
    const int tw = titleWidth();
    nameSpot.setBounds (20, 12, tw + 8, 32);

    presetButton.setBounds (juce::jmax (320, tw + 166), 14, 132, 30);
    const auto pb = presetButton.getBounds();
    prevButton.setBounds (pb.getX() - 32, 16, 26, 26);
    nextButton.setBounds (pb.getRight() + 6, 16, 26, 26);
    saveButton.setBounds (nextButton.getRight() + 12, 17, 50, 24);

    const int x0 = saveButton.getRight() + 6;
    velm::torval::ui::IconKey* keys[] = { &undoKey, &redoKey, &historyKey, &resetKey, &midiKey };
    for (int i = 0; i < 5; ++i)
        keys[i]->setBounds (x0 + 28 * i, 16, 26, 26);
    skinButton.setBounds (x0 + 140 + 2, 16, 26, 26);

    if (resetDock != nullptr)
    {
        const int n = resetDock->getNumChips();
        int m = juce::jmin (n, 6);
        if (m < 2)
            m = 1;
        const int rows = (n + m - 1) / juce::jmax (m, 1);
        const int h = 30 * rows;
        resetDock->setBounds (24, 500 - h, 560, h + 116);
    }
    if (historyPanel != nullptr)
        historyPanel->setBounds (656, 64, 320, 400);

    for (int i = 0; i < 3; ++i)
        tabs[i].setBounds (772 + 68 * i, 12, 68, 36);

    for (auto* page : { (juce::Component*) &torvalPage, (juce::Component*) &detailPage, (juce::Component*) &assistPage })
        page->setBounds (24, 64, 952, 552);
}

void VelmTorvalEditor::setSkin (int skin)
{
    velm::torval::ui::skinIndex = skin;
    lookAndFeel.applySkinColours();
    if (settings != nullptr)
        velm::torval::editor::storeSetting (*settings, "skin", skin);

    // The title font follows the skin, and the header is placed after the title.
    layoutContent();
    content.repaint();
    repaint();
}

void VelmTorvalEditor::flushParameterState()
{
    processor.apvts.copyState();
}
