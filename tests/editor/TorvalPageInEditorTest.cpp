#include <gtest/gtest.h>

#include "EditorTestSupport.h"
#include "ui/UiTestSupport.h"

using namespace editortest;

// Page slot 0 of the editor is the TORVAL page, shown when the editor opens.
TEST (TorvalPageInEditor, IsTheFirstPageAndDrawsInBothSkins)
{
    OpenEditor o;
    auto& e = o.ed();
    auto& page = e.torvalPage;
    EXPECT_TRUE (page.isVisible());
    EXPECT_EQ (page.getBounds(), juce::Rectangle<int> (24, 64, 952, 552));
    EXPECT_EQ (page.spectrum.getBounds(), juce::Rectangle<int> (10, 48, 624, 152));

    for (int skin : { 0, 1 })
    {
        e.setSkin (skin);
        page.spectrum.timerCallback();
        const auto shot = e.createComponentSnapshot (e.getLocalBounds(), true, 1.0f);
        velm::torval::ui::test::saveShot (shot, skin == 0 ? "editor-torval-velm" : "editor-torval-space");
        // The lit A half of the switch, in the page's header, shows on the canvas.
        const auto ab = page.abSwitch->getBounds() + page.topSection.getPosition() + page.getPosition();
        int accent = 0;
        for (int y = ab.getY(); y < ab.getBottom(); ++y)
            for (int x = ab.getX(); x < ab.getCentreX(); ++x)
                accent += shot.getPixelAt (x, y) == velm::torval::ui::currentPalette().entry (9) ? 1 : 0;
        EXPECT_GT (accent, 10) << "skin " << skin;
    }
}

// Through the editor's own mouse handling: a left press on the switch's right half selects B,
// a right press opens the MIDI learn menu for the A / B action and switches nothing.
TEST (TorvalPageInEditor, AbSwitchPressesAndItsMidiLearnMenu)
{
    OpenEditor o;
    auto& e = o.ed();
    std::vector<int> opened;
    e.openMidiMenu = [&opened] (int target, juce::Component&) { opened.push_back (target); };
    auto& ab = *e.torvalPage.abSwitch;

    Gesture right1 (e, ab, { 50.0f, 11.0f }, right);
    right1.release();
    EXPECT_EQ (o.processor.activeAbSlot, 0);
    ASSERT_EQ (opened.size(), 1u);
    EXPECT_EQ (opened.back(), 100002);

    Gesture left1 (e, ab, { 50.0f, 11.0f });
    left1.release();
    EXPECT_EQ (o.processor.activeAbSlot, 1);
    EXPECT_EQ (opened.size(), 1u);

    Gesture left2 (e, ab, { 10.0f, 11.0f });
    left2.release();
    EXPECT_EQ (o.processor.activeAbSlot, 0);
}

// MATCH TARGET clicked through the editor keeps its own step name; the press's naming of plain
// gestures leaves a named step alone.
TEST (TorvalPageInEditor, MatchTargetClickedKeepsItsStepName)
{
    OpenEditor o;
    auto& e = o.ed();
    setParam (o.processor, "limGain", 3.0f);
    o.processor.outputMeter.integratedLufs = -18.2f;
    auto& button = e.torvalPage.loudness.matchButton;

    Gesture click (e, button, { 20.0f, 10.0f });
    click.release();
    e.nameLastChange(); // what the 300 ms follow-up does

    EXPECT_NEAR (getParam (o.processor, "limGain"), 7.2f, 1.0e-4);
    EXPECT_EQ (o.processor.undoManager.getUndoDescription(), "MATCH TARGET");
    ASSERT_TRUE (o.processor.undoManager.undo());
    o.processor.apvts.copyState();
    EXPECT_NEAR (getParam (o.processor, "limGain"), 3.0f, 1.0e-4);
}

// The upper section's RESET (no group of that name) puts back the INPUT and TARGET knobs of the
// loudness view in one step and leaves the LEVEL MATCH and BYPASS pills alone.
TEST (TorvalPageInEditor, UpperSectionResetCoversTheLoudnessKnobsOnly)
{
    OpenEditor o;
    auto& e = o.ed();
    auto& p = o.processor;
    setParam (p, "inputGain", 4.0f);
    setParam (p, "targetLufs", -9.0f);
    setParam (p, "levelMatch", 1.0f);
    setParam (p, "bypass", 1.0f);
    setParam (p, "limGain", 5.0f);

    juce::PopupMenu menu;
    velm::torval::ui::Section::MenuContext context;
    ASSERT_TRUE (e.torvalPage.topSection.buildMenu (menu, context));
    EXPECT_FALSE (context.isGroup);
    EXPECT_TRUE (context.ids.contains ("inputGain"));
    EXPECT_TRUE (context.ids.contains ("targetLufs"));

    velm::torval::ui::Section::applyMenuResult (context, 2);
    p.apvts.copyState();
    EXPECT_FLOAT_EQ (getParam (p, "inputGain"), 0.0f);
    EXPECT_FLOAT_EQ (getParam (p, "targetLufs"), -14.0f);
    EXPECT_FLOAT_EQ (getParam (p, "levelMatch"), 1.0f);
    EXPECT_FLOAT_EQ (getParam (p, "bypass"), 1.0f);
    EXPECT_FLOAT_EQ (getParam (p, "limGain"), 5.0f);
    EXPECT_EQ (velm::torval::ui::transactionLabel (p.undoManager.getUndoDescription()),
               juce::String (juce::CharPointer_UTF8 ("RESET  SPECTRUM  \xc2\xb7  LOUDNESS")));
}
