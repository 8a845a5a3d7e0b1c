/*
 * Tests the Escape key, the header's ten-segment peak meters, the repaints the meter strip
 * triggers, the MIDI key and link signature, the header keys' tooltips and the default look and
 * feel shared by open editors. Each test opens its own editor through OpenEditor and sets
 * processor state directly: peak arrays, MIDI map fields or the page. It then calls timerCallback
 * by hand, because the editor only reads the processor on a tick.
 */
#include "EditorTestSupport.h"

#include "editor/Header.h"
#include "ui/UiTestSupport.h"

using namespace editortest;

// Escape closes one thing per press. A pending MIDI learn goes first and the page stays. A page
// other than the first goes next, back to page 0. Escape with a modifier, and any other key,
// return false.
TEST (EditorKeys, EscBacksOutOfWhateverIsOpen)
{
    OpenEditor o;
    auto& e = o.ed();
    const juce::KeyPress esc (juce::KeyPress::escapeKey);

    e.setPage (1);
    // An armed learn target gives the first Escape something to cancel before it can touch the
    // page.
    o.processor.midiMap->learnTarget = 7;
    EXPECT_TRUE (e.keyPressed (esc));
    EXPECT_EQ (o.processor.midiMap->learnTarget.load(), -1);
    EXPECT_EQ (o.processor.statusMessage, "MIDI LEARN CANCELLED");
    EXPECT_EQ (e.pageIndex, 1);

    EXPECT_TRUE (e.keyPressed (esc));
    EXPECT_EQ (e.pageIndex, 0);
    EXPECT_TRUE (e.tabs[0].getToggleState());
    EXPECT_TRUE (e.keyPressed (esc)); // nothing left to close: still consumed
    EXPECT_EQ (e.pageIndex, 0);

    // Page 2 is chosen so that a modified Escape handled by mistake would show up as a page
    // change.
    e.setPage (2);
    for (auto mods : { juce::ModifierKeys::shiftModifier, juce::ModifierKeys::ctrlModifier, juce::ModifierKeys::altModifier })
        EXPECT_FALSE (e.keyPressed (juce::KeyPress (juce::KeyPress::escapeKey, mods, 0)));
    EXPECT_EQ (e.pageIndex, 2);
    EXPECT_FALSE (e.keyPressed (juce::KeyPress ('a')));
}

TEST (EditorHeader, MeterSegmentsAndHeldLevels)
{
    using velm::torval::ui::litMeterSegments;
    struct Case { float level; int lit; };
    // 0.001 is -60 dBFS and lights nothing. 0.0011 lies just above it and lights one. 0.5 (about
    // -6.02 dBFS) passes the ninth edge at -6.67 dBFS. Levels of 1.0 and over light all ten, and
    // negative or NaN levels light none.
    for (const auto& c : { Case { 0.0f, 0 }, Case { 0.0005f, 0 }, Case { 0.0011f, 1 }, Case { 0.5f, 9 }, Case { 1.0f, 10 },
                           Case { 2.0f, 10 }, Case { -1.0f, 0 }, Case { std::numeric_limits<float>::quiet_NaN(), 0 } })
        EXPECT_EQ (litMeterSegments (c.level), c.lit) << c.level;

    // A peak holds and falls by 15 % a tick; a louder peak takes over at once.
    EXPECT_FLOAT_EQ (velm::torval::ui::nextMeterLevel (0.0f, 0.0f), 1.0f);
    // The first argument is the held linear level and the second the new peak in dB. Here the held
    // 1.0 decays to 1.0 x 0.85, which is far above -100 dBFS.
    EXPECT_FLOAT_EQ (velm::torval::ui::nextMeterLevel (1.0f, -100.0f), 0.85f);
    // Held 0.1 would fall to 0.085, which is below -6 dBFS (about 0.501), so the new peak replaces
    // it.
    EXPECT_FLOAT_EQ (velm::torval::ui::nextMeterLevel (0.1f, -6.0f), std::pow (10.0f, -6.0f / 20.0f));
}

// The tenth segment is the over light: a normal master around -1 dBFS must leave it dark.
TEST (EditorHeader, OnlyFullScaleLightsTheOverSegment)
{
    using velm::torval::ui::litMeterSegments;
    // Converts dBFS to linear amplitude: -6 gives about 0.501, and 0 gives 1.0.
    const auto atDb = [] (double db) { return (float) std::pow (10.0, db / 20.0); };

    struct Case { double db; int lit; };
    // Every level under 0 dBFS, even -0.01, stops at nine. Only full scale and above light the
    // tenth.
    for (const auto& c : { Case { -70.0, 0 }, Case { -60.5, 0 }, Case { -59.5, 1 }, Case { -6.0, 9 }, Case { -1.0, 9 },
                           Case { -0.01, 9 }, Case { 0.0, 10 }, Case { 1.0, 10 }, Case { 12.0, 10 } })
        EXPECT_EQ (litMeterSegments (atDb (c.db)), c.lit) << c.db << " dBFS";
    // The largest float below 1.0 still lights nine, so the tenth segment's edge is exactly 1.0.
    EXPECT_EQ (litMeterSegments (std::nextafter (1.0f, 0.0f)), 9);

    // The nine below share -60..0 dBFS evenly: segment k + 1 comes on just above -60 + k x 60 / 9 dBFS.
    for (int k = 0; k < 9; ++k)
    {
        // For example, k = 3 gives an edge of -40 dBFS. At -39.95 four segments are lit, and at
        // -40.05 three.
        const double edge = -60.0 + k * 60.0 / 9.0;
        EXPECT_EQ (litMeterSegments (atDb (edge + 0.05)), k + 1) << edge << " dBFS";
        if (k > 0)
        {
            EXPECT_EQ (litMeterSegments (atDb (edge - 0.05)), k) << edge << " dBFS";
        }
    }

    // In the header: a -1 dBFS output leaves the tenth OUT segment unlit, a 0 dBFS input lights it.
    OpenEditor o;
    auto& e = o.ed();
    // Both skins are checked, because the expected colours are read from currentPalette after each
    // setSkin.
    for (int skin : { 0, 1 })
    {
        e.setSkin (skin);
        const auto& pal = velm::torval::ui::currentPalette();
        o.processor.inputPeakDb[0] = 0.0f;
        o.processor.outputPeakDb[0] = -1.0f;
        e.timerCallback();
        // The snapshot covers only the meter area, so the pixel positions below are relative to
        // the strip.
        const auto strip = e.content.createComponentSnapshot (VelmTorvalEditor::meterArea(), true, 1.0f);
        // The tenth segments, in the strip's coordinates: x = titleWidth + 66 + 54 - (titleWidth + 42).
        const auto tenth = [&] (int row) { return strip.getPixelAt (24 + 54 + 2, 2 + 10 * row + 2); };
        // Segments sit 6 px apart (the ninth at 48, the tenth at 54) and rows 10 px apart, so y is
        // 4 for IN and 14 for OUT. A lit tenth segment shows palette entry 10, an unlit one entry
        // 6, and a lit ninth entry 9.
        EXPECT_EQ (tenth (0), pal.entry (10)) << "IN at 0 dBFS";
        EXPECT_EQ (tenth (1), pal.entry (6)) << "OUT at -1 dBFS";
        EXPECT_EQ (strip.getPixelAt (24 + 48 + 2, 2 + 10 + 2), pal.entry (9)) << "OUT's ninth";
    }
}

TEST (EditorHeader, MetersFallDarkInSilence)
{
    OpenEditor o;
    auto& e = o.ed();
    o.processor.inputPeakDb[0] = 0.0f;
    // Only the second output channel is set, yet the out meter lights nine, so channel 1 feeds it
    // too.
    o.processor.outputPeakDb[1] = -6.0f;
    e.timerCallback();
    EXPECT_EQ (velm::torval::ui::litMeterSegments (e.inLevel), 10);
    EXPECT_EQ (velm::torval::ui::litMeterSegments (e.outLevel), 9);

    // Every peak is set to -100 dBFS, far under the first edge, so only decay moves the held
    // levels from here on.
    for (auto* a : { &o.processor.inputPeakDb[0], &o.processor.inputPeakDb[1], &o.processor.outputPeakDb[0], &o.processor.outputPeakDb[1] })
        *a = -100.0f;
    int ticks = 0;
    // The 1000-tick cap ends the loop if a meter never falls, letting the bound below fail instead
    // of hanging.
    while ((velm::torval::ui::litMeterSegments (e.inLevel) > 0 || velm::torval::ui::litMeterSegments (e.outLevel) > 0) && ticks < 1000)
    {
        e.timerCallback();
        ++ticks;
    }
    // 0.85^n below -60 dBFS: about 43 ticks, a little over two seconds.
    EXPECT_LT (ticks, 50);
    // After further ticks both levels must be exactly 0.0f, not just a small value under the first
    // segment.
    for (int i = 0; i < 200; ++i)
        e.timerCallback();
    EXPECT_EQ (e.inLevel, 0.0f);
    EXPECT_EQ (e.outLevel, 0.0f);
}

// The meter strip shows only lit segments: a level moving between two segment edges repaints
// nothing, a level crossing one repaints the strip.
TEST (EditorHeader, TheMeterStripRepaintsOnlyWhenASegmentChanges)
{
    OpenEditor o;
    auto& e = o.ed();
    // Installed as the canvas's cached image, the recorder sees every area of content that is
    // repainted.
    auto* recorder = new velm::torval::ui::test::RepaintRecorder();
    e.content.setCachedComponentImage (recorder); // owned by the canvas
    // The helper sets both channels of each side, clears the recorder and ticks once, so the
    // recorder then holds only that tick's repaints.
    auto peaks = [&] (float inDb, float outDb)
    {
        o.processor.inputPeakDb[0] = o.processor.inputPeakDb[1] = inDb;
        o.processor.outputPeakDb[0] = o.processor.outputPeakDb[1] = outDb;
        recorder->clear();
        e.timerCallback();
    };
    const auto strip = VelmTorvalEditor::meterArea();

    peaks (-25.0f, -30.0f); // the first tick repaints the whole canvas (its MIDI signature)
    struct Step { float inDb, outDb; bool repaint; const char* what; };
    // Edges fall every 60 / 9, about 6.67 dB, from -60. So -25 and -24 dBFS lie between -26.67 and
    // -20 (six lit), and -18 passes -20 (seven lit). Likewise -30 and -29.5 lie between -33.33 and
    // -26.67 (five lit), and -26 passes -26.67 (six lit).
    const Step steps[] = {
        { -25.0f, -30.0f, false, "nothing moved" },
        { -24.0f, -29.5f, false, "both louder inside their segments (6 and 5 lit)" },
        { -24.5f, -29.8f, false, "held levels falling inside their segments" },
        { -18.0f, -29.8f, true, "IN crosses into its seventh segment" },
        { -18.0f, -26.0f, true, "OUT crosses into its sixth segment" },
        { 0.0f, -26.0f, true, "IN at full scale lights the over segment" },
    };
    for (const auto& step : steps)
    {
        peaks (step.inDb, step.outDb);
        // touches asks whether any repaint overlaps the strip. covers, checked only when a repaint
        // is expected, asks whether the whole strip was included.
        EXPECT_EQ (recorder->touches (strip), step.repaint) << step.what;
        if (step.repaint)
        {
            EXPECT_TRUE (recorder->covers (strip)) << step.what;
        }
    }
}

// The MIDI key is toggled on only while learnTarget holds a target. The signature text starts with
// the learn target and then the map's link, here the entry at index 128 + 10 holding 4.
TEST (EditorHeader, TheMidiKeyAndTheLinkSignatureFollowTheMap)
{
    OpenEditor o;
    auto& e = o.ed();
    e.timerCallback();
    EXPECT_FALSE (e.midiKey.getToggleState());
    EXPECT_EQ (e.midiSignature, "-1");

    o.processor.midiMap->learnTarget = 3;
    e.timerCallback();
    EXPECT_TRUE (e.midiKey.getToggleState());
    EXPECT_EQ (e.midiSignature, "3");

    o.processor.midiMap->learnTarget = -1;
    o.processor.midiMap->map[(size_t) (128 + 10)] = 4;
    e.timerCallback();
    EXPECT_FALSE (e.midiKey.getToggleState());
    EXPECT_EQ (e.midiSignature, "-1 2:10>3");
}

TEST (EditorHeader, KeysCarryTheirNamesAsTooltips)
{
    OpenEditor o;
    auto& e = o.ed();
    EXPECT_EQ (e.undoKey.getTooltip(), "UNDO (cmd-Z)");
    EXPECT_EQ (e.redoKey.getTooltip(), "REDO (cmd-shift-Z)");
    EXPECT_TRUE (e.historyKey.getTooltip().startsWith ("HISTORY: "));
    EXPECT_TRUE (e.resetKey.getTooltip().startsWith ("RESET: "));
    EXPECT_TRUE (e.midiKey.getTooltip().startsWith ("MIDI: what your controller is linked to."));
    EXPECT_TRUE (e.skinButton.getTooltip().startsWith ("SKIN (SPACE / VELM)"));
    // The kinds run 1 to 5 in the header's left-to-right order.
    int kinds[] = { e.undoKey.kind, e.redoKey.kind, e.historyKey.kind, e.resetKey.kind, e.midiKey.kind };
    EXPECT_EQ (std::vector<int> (std::begin (kinds), std::end (kinds)), (std::vector<int> { 1, 2, 3, 4, 5 }));
}

// Each newly opened editor installs its own look as the default. Closing any editor hands the
// default to one still open, and closing the last editor leaves a look that is not velm's.
TEST (EditorLookAndFeel, ClosingOneOfTwoEditorsLeavesTheOthersLook)
{
    auto first = std::make_unique<OpenEditor>();
    auto second = std::make_unique<OpenEditor>();
    EXPECT_EQ (&juce::LookAndFeel::getDefaultLookAndFeel(), &second->ed().lookAndFeel);

    first.reset();
    EXPECT_EQ (&juce::LookAndFeel::getDefaultLookAndFeel(), &second->ed().lookAndFeel);

    auto third = std::make_unique<OpenEditor>();
    third.reset(); // the default goes back to the editor still open
    EXPECT_EQ (&juce::LookAndFeel::getDefaultLookAndFeel(), &second->ed().lookAndFeel);

    second.reset();
    // Once no editor is open, the default must not point at a destroyed editor's look.
    EXPECT_EQ (dynamic_cast<velm::torval::LookAndFeel*> (&juce::LookAndFeel::getDefaultLookAndFeel()), nullptr);
}
