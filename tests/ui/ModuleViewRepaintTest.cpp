#include <gtest/gtest.h>

#include "ViewTestSupport.h"
#include "support/ProcessorFixture.h"
#include "support/TestSignals.h"
#include "ui/views/ModuleView.h"

using namespace velm::torval::ui;

// A module view's timer repaints only when what the view shows moved since it was last drawn
// whole: nothing for a module at rest, at once for any change of what it draws, and again after a
// paint that covered only part of it.
TEST (ModuleViewRepaints, OnlyWhatItShowsMovingAsksForARepaint)
{
    test::ScopedLookAndFeel lnf;
    struct Case
    {
        int module;
        const char* what;
        std::function<void (TorvalProcessor&)> change;
    };
    const Case cases[] = {
        { 0, "EQ gain", [] (TorvalProcessor& p) { setParam (p, "midGain", 4.0f); } },
        { 1, "glue reduction", [] (TorvalProcessor& p) { p.glueReductionDb = 2.5f; } },
        { 2, "high band reduction", [] (TorvalProcessor& p) { p.bandReductionDb[2] = 1.5f; } },
        { 3, "correlation measured", [] (TorvalProcessor& p)
          {
              chaintest::prepare (p, 48000.0, 512);
              viewtest::play (p, testsignals::pinkNoise (96000, 0.1f, 3));
              p.outputAnalysis.processPending (150.0f, 4000.0f);
          } },
        { 4, "drive", [] (TorvalProcessor& p) { setParam (p, "satDrive", 9.0f); } },
        { 5, "limiter reduction", [] (TorvalProcessor& p) { p.limiterReductionDb = 3.0f; } },
        { 5, "ceiling", [] (TorvalProcessor& p) { setParam (p, "limCeiling", -2.0f); } },
    };
    for (const auto& c : cases)
    {
        TorvalProcessor p;
        if (c.module == 0)
            setParam (p, "eqOn", 1.0f);
        ModuleView view (p, c.module);
        view.setSize (124, 54);
        EXPECT_TRUE (view.readingMoved()) << c.what << ": never drawn";

        test::render (view);
        EXPECT_FALSE (view.readingMoved()) << c.what << ": drawn, nothing changed";

        c.change (p);
        EXPECT_TRUE (view.readingMoved()) << c.what;

        // A paint of part of the view leaves the rest showing the old reading.
        {
            juce::Image image (juce::Image::ARGB, 124, 54, true);
            juce::Graphics g (image);
            g.reduceClipRegion (0, 0, 40, 54);
            view.paintEntireComponent (g, false);
        }
        EXPECT_TRUE (view.readingMoved()) << c.what << ": partly drawn";

        test::render (view);
        EXPECT_FALSE (view.readingMoved()) << c.what << ": drawn again";
    }
}
