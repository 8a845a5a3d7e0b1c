#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "ViewTestSupport.h"
#include "support/TestSignals.h"
#include "ui/views/AbSwitch.h"
#include "ui/views/Loudness.h"
#include "ui/views/LoudnessReadings.h"
#include "ui/views/ModuleView.h"
#include "ui/views/Spectrum.h"

using namespace velm::torval::ui;

namespace
{
    std::vector<float> sineWave (double hz, double rate, size_t n, float amplitude)
    {
        std::vector<float> v (n);
        for (size_t i = 0; i < n; ++i)
            v[i] = amplitude * (float) std::sin (2.0 * chaintest::pi * hz * (double) i / rate);
        return v;
    }

    // x of a frequency on a spectrum of the given width (plot from x = 10, log axis 20 Hz - 20 kHz).
    float spectrumX (double hz, int width)
    {
        return 10.0f + (float) (width - 20) * (float) (std::log (hz / 20.0) / std::log (1000.0));
    }
}

// A 1 kHz sine through the whole default chain: the highest point of the output curve sits in
// the 1 kHz column, and no other column comes near it.
TEST (ViewPixels, OneKilohertzThroughTheChainPeaksInTheOneKilohertzColumn)
{
    test::ScopedLookAndFeel lnf;
    for (int skin : { 0, 1 })
    {
        lnf.setSkin (skin);
        TorvalProcessor p;
        chaintest::prepare (p, 48000.0, 512);
        viewtest::play (p, sineWave (1000.0, 48000.0, 48000, 0.05f));

        Spectrum s (p);
        s.setSize (624, 152);
        s.timerCallback();
        const auto image = test::render (s);

        // Topmost output-coloured pixel below the legend row.
        const auto accent = currentPalette().entry (9);
        int bestY = INT_MAX, bestX = -1;
        for (int y = 26; y < 8 + 124; ++y)
            for (int x = 10; x < 614 && bestX < 0; ++x)
                if (viewtest::near (image.getPixelAt (x, y), accent, 30))
                {
                    bestY = y;
                    bestX = x;
                }
        ASSERT_GE (bestX, 0) << "no output curve drawn";
        EXPECT_NEAR (bestX, spectrumX (1000.0, 624), 4.0f) << "skin " << skin << " peak at y " << bestY;
        test::saveShot (image, "probe-spectrum-1k-" + juce::String (skin));
    }
}

// The loudness view's numbers are the meters' numbers (the meters are checked against
// libebur128 in LoudnessReadings.ShowTheMetersOfASteadyMinusFourteenLufsInput); here the colours
// of the distance and the true peak follow the thresholds.
TEST (ViewPixels, LoudnessColoursFollowTheDistanceAndTheCeiling)
{
    test::ScopedLookAndFeel lnf;
    struct Case { float integrated, truePeak; bool distanceInAccent, distanceInSecond, peakInSecond; };
    const Case cases[] = {
        { -100.0f, -100.0f, false, false, false },
        { -14.2f, -1.5f, true, false, false },
        { -9.0f, -0.5f, false, true, true },
    };
    for (int skin : { 0, 1 })
    {
        lnf.setSkin (skin);
        for (const auto& c : cases)
        {
            TorvalProcessor p;
            p.outputMeter.integratedLufs = c.integrated;
            p.outputMeter.shortTermLufs = c.integrated;
            p.outputMeter.momentaryLufs = c.integrated;
            p.maxTruePeakDb = c.truePeak;

            Loudness view (p);
            view.setSize (294, 152);
            const auto image = test::render (view);
            const auto& pal = currentPalette();

            const juce::Rectangle<int> valueRow (0, 14, 198, 44), peakRow (92, 14 + 44 + 4 + 36, 106, 18);
            const auto distanceAccent = viewtest::count (image, valueRow, pal.entry (9), 40);
            const auto distanceSecond = viewtest::count (image, valueRow, pal.entry (10), 40);
            EXPECT_EQ (distanceAccent > 0, c.distanceInAccent) << skin << " " << c.integrated;
            EXPECT_EQ (distanceSecond > 0, c.distanceInSecond) << skin << " " << c.integrated;
            EXPECT_EQ (viewtest::count (image, peakRow, pal.entry (10), 40) > 0, c.peakInSecond) << skin << " " << c.truePeak;
            test::saveShot (image, "probe-loudness-" + juce::String (skin) + "-" + juce::String ((int) c.integrated));
        }
    }
}

// The gain-reduction bars of GLUE, MULTIBAND and LIMITER light while their module works on loud
// programme and stay dark while it is off.
TEST (ViewPixels, GainReductionViewsLightOnlyWhileTheirModuleWorks)
{
    test::ScopedLookAndFeel lnf;
    struct Case { int module; const char* power; juce::Rectangle<int> bar; };
    const Case cases[] = {
        { 1, "compOn", { 44, 24, 36, 7 } },
        { 2, "mbOn", { 44, 6, 36, 42 } },
        { 5, "limOn", { 44, 13, 36, 8 } },
    };
    const auto loud = testsignals::pinkNoise (48000 * 2, 0.3f, 11);

    for (const auto& c : cases)
        for (const bool on : { true, false })
        {
            TorvalProcessor p;
            if (c.module == 1)
                setParam (p, "compThresh", -30.0f);
            if (c.module == 2)
                for (auto* id : { "mbLowThresh", "mbMidThresh", "mbHighThresh" })
                    setParam (p, id, -35.0f);
            setParam (p, "limGain", c.module == 5 ? 12.0f : 0.0f);
            setParam (p, c.power, on ? 1.0f : 0.0f);
            chaintest::prepare (p, 48000.0, 512);
            viewtest::play (p, loud);

            ModuleView view (p, c.module);
            view.setSize (124, 54);
            for (int skin : { 0, 1 })
            {
                lnf.setSkin (skin);
                const auto image = test::render (view);
                const auto& pal = currentPalette();
                const int lit = viewtest::count (image, c.bar, pal.entry (9), 40) + viewtest::count (image, c.bar, pal.entry (10), 40);
                if (on)
                    EXPECT_GT (lit, 20) << "module " << c.module << " skin " << skin;
                else
                    EXPECT_EQ (lit, 0) << "module " << c.module << " skin " << skin;
                test::saveShot (image, "probe-gr-" + juce::String (c.module) + (on ? "-on-" : "-off-") + juce::String (skin));
            }
        }
}

// drawGrMeter: the value text, the bar length (12 dB full scale) and its colour (second accent
// above 7.2 dB).
TEST (ViewPixels, GainReductionMeterLengthAndColour)
{
    test::ScopedLookAndFeel lnf (0);
    struct Case { float gr; int litColumns; int colour; };
    // The track is 100 - 68 - 4 = 28 px wide starting at x = 36.
    const Case cases[] = { { 0.0f, 0, 9 }, { 0.04f, 0, 9 }, { 3.0f, 7, 9 }, { 7.3f, 17, 10 }, { 15.0f, 28, 10 } };
    for (const auto& c : cases)
    {
        juce::Image image (juce::Image::ARGB, 100, 16, true);
        {
            juce::Graphics g (image);
            g.fillAll (currentPalette().entry (0));
            drawGrMeter (g, { 0.0f, 0.0f, 100.0f, 16.0f }, "GR", c.gr);
        }
        int columns = 0;
        for (int x = 34; x < 66; ++x)
            if (viewtest::near (image.getPixelAt (x, 8), currentPalette().entry (c.colour), 60))
                ++columns;
        EXPECT_NEAR (columns, c.litColumns, 1) << c.gr;
    }
}

// The lit half follows activeAbSlot in both skins.
TEST (ViewPixels, AbSwitchLightsTheActiveHalf)
{
    test::ScopedLookAndFeel lnf;
    TorvalProcessor p;
    AbSwitch ab (p);
    ab.setSize (72, 22);
    for (int skin : { 0, 1 })
    {
        lnf.setSkin (skin);
        for (int slot : { 0, 1, 0 })
        {
            p.selectAbSlot (slot);
            ASSERT_EQ (p.activeAbSlot, slot);
            const auto image = test::render (ab);
            const auto accent = currentPalette().entry (9);
            const int left = viewtest::count (image, { 0, 0, 36, 22 }, accent, 40);
            const int right = viewtest::count (image, { 36, 0, 36, 22 }, accent, 40);
            if (slot == 0)
                EXPECT_GT (left, right + 20) << "skin " << skin;
            else
                EXPECT_GT (right, left + 20) << "skin " << skin;
            test::saveShot (image, "probe-ab-" + juce::String (skin) + "-" + juce::String (slot));
        }
    }
}

// Page slots start at 0 x 0 and hosts lay editors out at any size: a view without room draws
// nothing, and tiny plots draw no curve computed from a zero width.
TEST (ViewPixels, ViewsWithoutRoomDrawNothing)
{
    test::ScopedLookAndFeel lnf;
    TorvalProcessor p;
    setParam (p, "lowGain", 6.0f);
    for (int i = 0; i < TorvalProcessor::scopeSize; ++i)
        p.scopeBuffers[1][i] = 0.5f * (float) std::sin (0.3 * i);

    Spectrum spectrum (p);
    spectrum.timerCallback();
    std::vector<std::unique_ptr<juce::Component>> views;
    for (int m = 0; m < 6; ++m)
        views.push_back (std::make_unique<ModuleView> (p, m));
    Loudness loudness (p);
    AbSwitch ab (p);

    std::vector<juce::Component*> all { &spectrum, &loudness, &ab };
    for (auto& v : views)
        all.push_back (v.get());

    for (auto* view : all)
    {
        // Painted without the clip a parent would give, so anything drawn outside shows.
        view->setSize (0, 0);
        juce::Image image (juce::Image::ARGB, 40, 40, true);
        {
            juce::Graphics g (image);
            view->paint (g);
        }
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 40; ++x)
                ASSERT_EQ (image.getPixelAt (x, y).getAlpha(), 0) << x << ", " << y;

        // Narrow and low sizes around the plots' own margins draw without trouble.
        for (const auto size : { juce::Point<int> (1, 1), { 15, 25 }, { 20, 30 }, { 0, 40 }, { 40, 0 }, { 16, 12 } })
        {
            view->setSize (size.x, size.y);
            test::render (*view);
        }
    }
}

// An out-of-range genre index draws the nearest genre's target, never reading past the table.
TEST (ViewPixels, GenreIndexOutsideTheTableIsClampedWhileDrawing)
{
    test::ScopedLookAndFeel lnf;
    TorvalProcessor p;
    chaintest::prepare (p, 48000.0, 512);
    viewtest::play (p, testsignals::pinkNoise (48000, 0.2f, 5));
    Spectrum s (p);
    s.setSize (624, 152);
    s.timerCallback();

    struct Case { int index, same; };
    for (const auto c : { Case { 6, 5 }, Case { 1000, 5 }, Case { -1, 0 }, Case { INT_MIN, 0 } })
    {
        p.genreIndex = c.index;
        const auto outside = test::render (s);
        p.genreIndex = c.same;
        const auto inside = test::render (s);
        ASSERT_GT (viewtest::count (inside, inside.getBounds(), currentPalette().entry (10), 60), 20) << "target drawn";
        int differing = 0;
        for (int y = 0; y < inside.getHeight(); ++y)
            for (int x = 0; x < inside.getWidth(); ++x)
                differing += inside.getPixelAt (x, y) != outside.getPixelAt (x, y) ? 1 : 0;
        EXPECT_EQ (differing, 0) << c.index;
    }
}

namespace
{
    // Accent pixels of a 124 x 54 module view and how far the farthest lies from a line y = f (x).
    template <typename Line>
    std::pair<int, float> accentAlong (const juce::Image& image, Line line)
    {
        const auto accent = currentPalette().entry (9);
        int n = 0;
        float worst = 0.0f;
        for (int y = 6; y < 48; ++y)
            for (int x = 8; x < 116; ++x)
                if (viewtest::near (image.getPixelAt (x, y), accent, 120))
                {
                    ++n;
                    worst = std::max (worst, std::abs ((float) y + 0.5f - line ((float) x + 0.5f)));
                }
        return { n, worst };
    }
}

// EQ off: a flat line on the centre; SATURATE off: the unity diagonal; on, they leave those lines.
TEST (ViewPixels, EqAndSaturateViewsFollowTheirSwitches)
{
    test::ScopedLookAndFeel lnf;
    for (int skin : { 0, 1 })
    {
        lnf.setSkin (skin);
        for (const bool on : { false, true })
        {
            TorvalProcessor p;
            setParam (p, "eqOn", on ? 1.0f : 0.0f);
            setParam (p, "lowGain", 9.0f);
            setParam (p, "satOn", on ? 1.0f : 0.0f);
            setParam (p, "satDrive", 18.0f);
            setParam (p, "satMix", 100.0f);

            ModuleView eq (p, 0), sat (p, 4);
            eq.setSize (124, 54);
            sat.setSize (124, 54);

            // Inner area 108 x 42 from (8, 6); the transfer box is 92.4 wide, centred.
            const auto flat = accentAlong (test::render (eq), [] (float) { return 6.0f + 21.0f; });
            const float s = 92.4f, left = 8.0f + (108.0f - s) / 2.0f;
            const auto unity = accentAlong (test::render (sat), [=] (float x) { return 48.0f - (x - left) / s * 42.0f; });

            EXPECT_GT (flat.first, 50) << skin;
            EXPECT_GT (unity.first, 50) << skin;
            if (on)
            {
                EXPECT_GT (flat.second, 6.0f) << "the low shelf lifts the curve, skin " << skin;
                EXPECT_GT (unity.second, 6.0f) << "the curve bends off the diagonal, skin " << skin;
            }
            else
            {
                EXPECT_LE (flat.second, 1.5f) << skin;
                EXPECT_LE (unity.second, 1.5f) << skin;
            }
        }
    }
}

// STEREO: before a second of analysis only the caption; with anti-correlated output the bar
// runs left of the centre in the second accent and the text reads the correlation.
TEST (ViewPixels, CorrelationViewShowsTheOutputsCorrelation)
{
    test::ScopedLookAndFeel lnf (0);
    const double rate = 48000.0;
    auto a = testsignals::whiteNoise (96000, 0.2f, 1), b = testsignals::whiteNoise (96000, 0.2f, 2);

    for (const bool enough : { false, true })
    {
        TorvalProcessor p;
        chaintest::setModules (p, {});
        chaintest::prepare (p, rate, 512);
        const int n = enough ? 96000 : 24000;
        juce::AudioBuffer<float> signal (2, n);
        for (int i = 0; i < n; ++i)
        {
            signal.setSample (0, i, a[(size_t) i]);
            signal.setSample (1, i, -0.5f * a[(size_t) i] + 0.8660254f * b[(size_t) i]); // correlation -0.5
        }
        chaintest::process (p, signal, 512);
        p.outputAnalysis.processPending (150.0f, 4000.0f);
        AnalysisSnapshot snapshot;
        p.outputAnalysis.getSnapshot (snapshot);

        ModuleView view (p, 3);
        view.setSize (124, 54);
        const auto image = test::render (view);
        test::saveShot (image, juce::String ("probe-correlation-") + (enough ? "measured" : "early"));

        // Track at y = 6 + 36/2 + 4 = 28, 6 high; centre x = 8 + 54 = 62.
        const auto& pal = currentPalette();
        const int leftBar = viewtest::count (image, { 10, 29, 50, 4 }, pal.entry (10), 40);
        const int rightBar = viewtest::count (image, { 64, 29, 50, 4 }, pal.entry (10), 40)
                           + viewtest::count (image, { 64, 29, 50, 4 }, pal.entry (9), 40);
        if (enough)
        {
            ASSERT_GT (snapshot.seconds, 1.0);
            EXPECT_NEAR (snapshot.correlation, -0.5, 0.05);
            // The bar reaches from the centre to 62 - 54 x 0.5 = 35, partly under the marker
            // (3 px) and the centre tick (1 px).
            EXPECT_NEAR (leftBar / 4, 24, 2);
            EXPECT_EQ (rightBar, 0);
        }
        else
        {
            ASSERT_LE (snapshot.seconds, 1.0);
            EXPECT_EQ (leftBar + rightBar, 0);
        }
    }
}
