#include <gtest/gtest.h>

#include "ViewTestSupport.h"
#include "support/ProcessorFixture.h"
#include "support/TestSignals.h"
#include "ui/views/ModuleView.h"
#include "ui/views/Spectrum.h"
#include "ui/views/TonalBalance.h"

using namespace velm::torval::ui;

namespace
{
    void paintPart (juce::Component& view)
    {
        juce::Image image (juce::Image::ARGB, view.getWidth(), view.getHeight(), true);
        juce::Graphics g (image);
        g.reduceClipRegion (0, 0, 40, view.getHeight());
        view.paintEntireComponent (g, false);
    }

    using Changes = std::initializer_list<std::pair<const char*, std::function<void()>>>;

    // After each change the view asks for a repaint, still after a paint of part of it, and no
    // more once it has been drawn whole.
    template <typename View>
    void expectEachChangeAsksForOneRepaint (View& view, Changes changes)
    {
        for (const auto& [what, change] : changes)
        {
            change();
            EXPECT_TRUE (view.readingMoved()) << what;
            paintPart (view);
            EXPECT_TRUE (view.readingMoved()) << what << ": partly drawn";
            test::render (view);
            EXPECT_FALSE (view.readingMoved()) << what << ": drawn again";
        }
    }
}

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
        paintPart (view);
        EXPECT_TRUE (view.readingMoved()) << c.what << ": partly drawn";

        test::render (view);
        EXPECT_FALSE (view.readingMoved()) << c.what << ": drawn again";
    }
}

// The spectrum's timer repaints only when its levels, the genre or the EQ differ from what it last
// drew whole: with the transport stopped its levels settle and it stops repainting.
TEST (SpectrumRepaints, SettledLevelsAskForNoRepaint)
{
    test::ScopedLookAndFeel lnf;
    TorvalProcessor p;
    setParam (p, "eqOn", 1.0f);
    Spectrum view (p);
    view.setSize (600, 150);
    auto settle = [&]
    {
        for (int tick = 0; tick < 60; ++tick)
            for (int which : { 0, 1 })
                view.analyseChannel (which);
    };
    settle();
    EXPECT_TRUE (view.readingMoved()) << "never drawn";
    test::render (view);
    EXPECT_FALSE (view.readingMoved()) << "drawn, nothing changed";
    view.analyseChannel (0);
    view.analyseChannel (1);
    EXPECT_FALSE (view.readingMoved()) << "settled silence";

    const Changes changes = {
        { "genre", [&] { p.genreIndex = 3; } },
        { "EQ", [&] { setParam (p, "midGain", 5.0f); } },
        { "levels", [&]
          {
              for (int i = 0; i < TorvalProcessor::scopeSize; ++i)
                  p.scopeBuffers[1][i] = 0.3f * (float) std::sin (0.2 * i);
              view.analyseChannel (1);
          } },
    };
    expectEachChangeAsksForOneRepaint (view, changes);
}

// The tonal balance's timer repaints only when what it shows changed since it was last drawn
// whole: its source, genre, whether there is enough audio, a bar or a value.
TEST (TonalBalanceRepaints, OnlyWhatItShowsChangingAsksForARepaint)
{
    test::ScopedLookAndFeel lnf;
    TorvalProcessor p;
    p.inputAnalysis.prepare (48000.0);
    p.outputAnalysis.prepare (48000.0);
    auto analyse = [] (AnalysisCapture& capture, const std::vector<float>& audio)
    {
        capture.push (audio.data(), audio.data(), (int) audio.size());
        capture.processPending (150.0f, 4000.0f);
    };
    analyse (p.outputAnalysis, testsignals::pinkNoise (48000 * 3, 0.1f, 5));

    TonalBalance view (p);
    view.setSize (412, 190);
    EXPECT_TRUE (view.readingMoved()) << "never drawn";
    test::render (view);
    EXPECT_FALSE (view.readingMoved()) << "drawn, nothing changed";

    const Changes changes = {
        { "genre", [&] { p.genreIndex = 3; } },
        { "the input while listening, not yet measured", [&] { p.captureInput = true; } },
        { "the input measured", [&] { analyse (p.inputAnalysis, testsignals::pinkNoise (48000 * 3, 0.1f, 9)); } },
        { "bars and values", [&]
          {
              std::vector<float> sine (48000 * 2);
              for (size_t i = 0; i < sine.size(); ++i)
                  sine[i] = 0.3f * (float) std::sin (0.02 * (double) i);
              analyse (p.inputAnalysis, sine);
          } },
        { "back to the output", [&] { p.captureInput = false; } },
    };
    expectEachChangeAsksForOneRepaint (view, changes);
}
