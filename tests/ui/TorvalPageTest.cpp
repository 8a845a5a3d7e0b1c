/*
 * Checks how TorvalPage and its loudness view lay themselves out, draw the status message and
 * respond to their buttons. The layout tests set a size, then compare each child's bounds with
 * fixed numbers. Sizes too small for the design are included, as well as zero. The status test
 * compares whole rendered images before and after a timer tick. The button test clicks MATCH
 * TARGET and RESET, then reads the processor's parameters, meters and undo history. Every test
 * builds its own processor and page.
 */
#include <gtest/gtest.h>

#include "ViewTestSupport.h"
#include "ui/pages/TorvalPage.h"
#include "ui/views/ModuleView.h"

using namespace velm::torval::ui;
using R = juce::Rectangle<int>;

TEST (TorvalPageLayout, PageSizeToSectionsAndViews)
{
    // One expected layout per page size: the three upper rectangles, then the module row's shared
    // y, height and width, then each module's x.
    struct Case
    {
        int w, h;
        R top, spectrum, loudness;
        int moduleY, moduleH, moduleW;
        int moduleX[6];
    };
    // At 952 x 552 the module row starts 12 below the 216-high top section, at y 228, and fills
    // the rest (552 - 228 = 324). Modules step 160 and are 148 wide. At 1000 wide they step 168
    // and are 156 wide. A page only 216 high leaves the modules 0 high. At 300 x 200 the top
    // section shrinks to the page, the spectrum gets 0 width, and loudness moves to x 24 with
    // width 266.
    const Case cases[] = {
        { 952, 552, { 0, 0, 952, 216 }, { 10, 48, 624, 152 }, { 648, 48, 294, 152 }, 228, 324, 148, { 0, 160, 320, 480, 640, 800 } },
        { 1000, 640, { 0, 0, 1000, 216 }, { 10, 48, 672, 152 }, { 696, 48, 294, 152 }, 228, 412, 156, { 0, 168, 336, 504, 672, 840 } },
        { 952, 216, { 0, 0, 952, 216 }, { 10, 48, 624, 152 }, { 648, 48, 294, 152 }, 216, 0, 148, { 0, 160, 320, 480, 640, 800 } },
        { 300, 200, { 0, 0, 300, 200 }, { 10, 48, 0, 136 }, { 24, 48, 266, 136 }, 200, 0, 40, { 0, 52, 104, 156, 208, 260 } },
        { 0, 0, { 0, 0, 0, 0 }, { 10, 48, 0, 0 }, { 24, 48, 0, 0 }, 0, 0, 0, { 0, 0, 0, 0, 0, 0 } },
    };
    // One page is reused for every size, so each case after the first tests a resize of a page
    // that is already laid out.
    TorvalProcessor p;
    TorvalPage page (p);
    for (const auto& c : cases)
    {
        page.setBounds (0, 0, c.w, c.h);
        // The size label goes into each failure message, so a mismatch names its case.
        const auto size = juce::String (c.w) + " x " + juce::String (c.h);
        EXPECT_EQ (page.topSection.getBounds(), c.top) << size;
        EXPECT_EQ (page.spectrum.getBounds(), c.spectrum) << size;
        EXPECT_EQ (page.loudness.getBounds(), c.loudness) << size;
        for (int m = 0; m < 6; ++m)
            EXPECT_EQ (page.sections[m]->getBounds(), R (c.moduleX[m], c.moduleY, c.moduleW, c.moduleH)) << size << " module " << m;
    }
}

// Inside a module section on the canvas page: lamp, view, knob cells and the TEMPLATES chip;
// in the header of the upper section: BYPASS rightmost, LEVEL MATCH, then the A/B switch.
TEST (TorvalPageLayout, ModuleSectionsAndTheUpperHeaderOnTheCanvasPage)
{
    TorvalProcessor p;
    TorvalPage page (p);
    // The page origin is not zero here, but the expected bounds below are unchanged because each
    // is relative to its own section.
    page.setBounds (24, 64, 952, 552);

    const char* titles[] = { "EQ", "GLUE", "MULTIBAND", "STEREO", "SATURATE", "LIMITER" };
    for (int m = 0; m < 6; ++m)
    {
        auto& s = *page.sections[m];
        EXPECT_EQ (s.title, titles[m]);
        EXPECT_EQ (s.knobRows, 2);
        ASSERT_NE (s.powerLed, nullptr);
        EXPECT_EQ (s.powerLed->getBounds(), R (12, 11, 20, 20));
        ASSERT_NE (s.topView, nullptr);
        EXPECT_NE (dynamic_cast<ModuleView*> (s.topView), nullptr);
        EXPECT_EQ (s.topView->getBounds(), R (12, 50, 124, 54)) << m;
        ASSERT_NE (s.bottomView, nullptr);
        EXPECT_EQ (s.bottomView->getBounds(), R (12, 292, 124, 22)) << m;

        // STEREO and SATURATE (3 and 4) have two full-width cells stacked. The others have two
        // 66-wide cells side by side (x 8 and 74) and a third centred below at 8 + (132 - 66) / 2
        // = 41. The rows sit at 110 and 110 + 91 = 201, and the bottom view follows at 201 + 91 =
        // 292.
        const bool three = s.knobs.size() == 3;
        EXPECT_EQ (s.knobs.size(), (m == 3 || m == 4) ? 2u : 3u) << m;
        const R threeCells[] = { { 8, 110, 66, 91 }, { 74, 110, 66, 91 }, { 41, 201, 66, 91 } };
        const R twoCells[] = { { 8, 110, 132, 91 }, { 8, 201, 132, 91 } };
        for (size_t k = 0; k < s.knobs.size(); ++k)
            EXPECT_EQ (s.knobs[k]->getBounds(), three ? threeCells[k] : twoCells[k]) << m << " knob " << k;
    }

    auto& top = page.topSection;
    EXPECT_EQ (top.title, juce::String (juce::CharPointer_UTF8 ("SPECTRUM  \xc2\xb7  LOUDNESS")));
    // The upper section has no power lamp; its header holds only the three extra children, in the
    // order A/B, LEVEL MATCH, BYPASS.
    EXPECT_EQ (top.powerLed, nullptr);
    ASSERT_EQ (top.extraChildren.size(), 3u);
    auto* ab = top.extraChildren[0].get();
    auto* levelMatch = dynamic_cast<Pill*> (top.extraChildren[1].get());
    auto* bypass = dynamic_cast<Pill*> (top.extraChildren[2].get());
    ASSERT_EQ (ab, page.abSwitch);
    ASSERT_NE (levelMatch, nullptr);
    ASSERT_NE (bypass, nullptr);
    EXPECT_EQ (levelMatch->getButtonText(), "LEVEL MATCH");
    EXPECT_EQ (bypass->getButtonText(), "BYPASS");
    EXPECT_EQ (bypass->getProperties()["style"].toString(), "acid");
    EXPECT_EQ ((int) ab->getProperties()["midiTarget"], 100002);

    // BYPASS ends 12 short of the 952 width. LEVEL MATCH ends 6 before BYPASS, and the 72 x 22 A/B
    // switch ends 6 before LEVEL MATCH, at y 10.
    EXPECT_EQ (bypass->getRight(), 940);
    EXPECT_EQ (levelMatch->getRight(), bypass->getX() - 6);
    EXPECT_EQ (ab->getBounds(), R (levelMatch->getX() - 6 - 72, 10, 72, 22));
}

TEST (LoudnessLayout, ViewSizeToKnobsAndButtons)
{
    struct Case { int w, h; R input, target, match, reset; };
    // At 294 x 152 the 92-wide knobs sit at the right edge (x 202), each taking half the height.
    // The buttons are 24 high on the bottom edge: MATCH 118 wide, RESET 64 wide, 6 to its right.
    // An extra pixel of height goes to the target knob (77). At 150 wide MATCH takes the 58 left
    // of the knobs and RESET gets 0. At 80 x 10 the knobs take the full width and both buttons
    // collapse to 0 x 10.
    const Case cases[] = {
        { 294, 152, { 202, 0, 92, 76 }, { 202, 76, 92, 76 }, { 0, 128, 118, 24 }, { 124, 128, 64, 24 } },
        { 294, 153, { 202, 0, 92, 76 }, { 202, 76, 92, 77 }, { 0, 129, 118, 24 }, { 124, 129, 64, 24 } },
        { 150, 40, { 58, 0, 92, 20 }, { 58, 20, 92, 20 }, { 0, 16, 58, 24 }, { 58, 16, 0, 24 } },
        { 80, 10, { 0, 0, 80, 5 }, { 0, 5, 80, 5 }, { 0, 0, 0, 10 }, { 0, 0, 0, 10 } },
        { 0, 0, { 0, 0, 0, 0 }, { 0, 0, 0, 0 }, { 0, 0, 0, 0 }, { 0, 0, 0, 0 } },
    };
    TorvalProcessor p;
    Loudness view (p);
    for (const auto& c : cases)
    {
        view.setSize (c.w, c.h);
        const auto size = juce::String (c.w) + " x " + juce::String (c.h);
        EXPECT_EQ (view.inputKnob.getBounds(), c.input) << size;
        EXPECT_EQ (view.targetKnob.getBounds(), c.target) << size;
        EXPECT_EQ (view.matchButton.getBounds(), c.match) << size;
        EXPECT_EQ (view.resetButton.getBounds(), c.reset) << size;
    }
    EXPECT_EQ (view.matchButton.getButtonText(), "MATCH TARGET");
    EXPECT_EQ (view.resetButton.getButtonText(), "RESET");
    EXPECT_EQ (view.matchButton.getTooltip(),
               "Play the loudest part, then click: the limiter gain puts the integrated loudness on the target");
    EXPECT_EQ (view.inputKnob.label, "INPUT");
    EXPECT_EQ (view.targetKnob.label, "TARGET");
}

// The status message shows in the upper header after the next tick, inside its own strip and
// shortened there when long; an empty message draws nothing.
TEST (TorvalPageStatus, TheStatusMessageShowsInTheHeaderStrip)
{
    // Each skin is set on the same scoped look-and-feel, which puts the previous skin back when
    // the test ends.
    test::ScopedLookAndFeel lnf;
    for (int skin : { 0, 1 })
    {
        lnf.setSkin (skin);
        TorvalProcessor p;
        TorvalPage page (p);
        page.setBounds (0, 0, 952, 552);
        // The first tick runs with no message, so blank is the page with an empty status.
        page.timerCallback();
        const auto blank = test::render (page);
        auto shown = blank;

        // Both a short message and a long one (the same sentence six times) are tried; the long
        // one has to stay inside the strip.
        for (const juce::String& message : { juce::String ("Now on B. Tip: turn Level Match on for a fair comparison."),
                                            juce::String::repeatedString ("Limiter gain set to 7.2 dB. ", 6) })
        {
            p.statusMessage = message;
            const auto before = test::render (page);
            page.timerCallback();
            const auto after = test::render (page);

            int changedBefore = 0, changedInside = 0, changedOutside = 0;
            // The strip is the header row from x 250 to 622, 22 high at y 10.
            const R strip (250, 10, 952 - 580, 22);
            for (int y = 0; y < 552; ++y)
                for (int x = 0; x < 952; ++x)
                {
                    // Setting the message alone must not change the picture; it shows only after
                    // timerCallback.
                    changedBefore += before.getPixelAt (x, y) != shown.getPixelAt (x, y) ? 1 : 0;
                    // Pixels are compared with the blank page, not the previous image, so any
                    // pixel of the message outside the strip is counted.
                    if (after.getPixelAt (x, y) != blank.getPixelAt (x, y))
                        ++(strip.contains (x, y) ? changedInside : changedOutside);
                }
            EXPECT_EQ (changedBefore, 0) << "a new message shows from the next tick";
            EXPECT_GT (changedInside, 100) << message;
            EXPECT_EQ (changedOutside, 0) << message;
            // The next message's before image is checked against this one, since it stays on
            // screen until the next tick.
            shown = after;
            test::saveShot (after, "probe-status-" + juce::String (skin) + "-" + juce::String (message.length()));
        }
    }
}

// The buttons of the loudness view, clicked: MATCH TARGET is one undo step of its own name,
// RESET only restarts the meters.
TEST (TorvalPageButtons, MatchTargetAndResetClicked)
{
    TorvalProcessor p;
    TorvalPage page (p);
    page.setBounds (0, 0, 952, 552);
    setParam (p, "limGain", 3.0f);
    p.apvts.copyState();
    // Clearing the history drops the setup's parameter change, so canUndo and the undo description
    // reflect only the clicks.
    p.undoManager.clearUndoHistory();

    auto click = [] (juce::Button& b)
    {
        // triggerClick delivers the click asynchronously, so the dispatch loop has to run before
        // the results can be read.
        b.triggerClick();
        juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
    };

    // Nothing measured yet: only the failure text.
    click (page.loudness.matchButton);
    EXPECT_EQ (p.statusMessage, "Play some audio first - no loudness measured yet.");
    EXPECT_FALSE (p.undoManager.canUndo());

    // With a measurement present, limGain moves from 3.0 to 7.2, a rise of 4.2 dB, recorded as one
    // MATCH TARGET undo step.
    p.outputMeter.integratedLufs = -18.2f;
    click (page.loudness.matchButton);
    p.apvts.copyState();
    EXPECT_NEAR (getParam (p, "limGain"), 7.2f, 1.0e-4);
    EXPECT_EQ (p.undoManager.getUndoDescription(), "MATCH TARGET");
    EXPECT_EQ (p.statusMessage, "Limiter gain set to 7.2 dB. Replay the loudest section to re-measure.");

    // The flags are cleared and the peak set here so that RESET's effects become visible. The undo
    // count taken next shows that RESET adds no action.
    p.outputMeter.resetRequested = false;
    p.inputMeter.resetRequested = false;
    p.maxTruePeakDb = -2.0f;
    const auto undoCount = p.undoManager.getNumActionsInCurrentTransaction();
    click (page.loudness.resetButton);
    p.apvts.copyState();
    EXPECT_TRUE (p.outputMeter.resetRequested.load());
    EXPECT_TRUE (p.inputMeter.resetRequested.load());
    // RESET puts the true peak back to -100 and keeps the earlier status text.
    EXPECT_EQ (p.maxTruePeakDb.load(), -100.0f);
    EXPECT_EQ (p.undoManager.getUndoDescription(), "MATCH TARGET");
    EXPECT_EQ (p.undoManager.getNumActionsInCurrentTransaction(), undoCount);
    EXPECT_EQ (p.statusMessage, "Limiter gain set to 7.2 dB. Replay the loudest section to re-measure.");
}
