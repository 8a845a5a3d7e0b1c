#include <gtest/gtest.h>

#include "ViewTestSupport.h"
#include "assistant/AssistantTestSupport.h"
#include "support/TestSignals.h"
#include "ui/views/TonalBalance.h"

using namespace velm::torval::ui;

namespace
{
    juce::Image drawBalance (TonalBalance& view, const AnalysisSnapshot& s, bool capturing, int genre)
    {
        juce::Image image (juce::Image::ARGB, view.getWidth(), view.getHeight(), true);
        juce::Graphics g (image);
        g.fillAll (currentPalette().entry (0));
        view.draw (g, s, capturing, genre);
        return image;
    }

    // How much of a pixel a translucent fill covers, from the pixel with and without the fill.
    float coverage (juce::Colour pixel, juce::Colour background, juce::Colour full)
    {
        const int channels[3][3] = { { pixel.getRed(), background.getRed(), full.getRed() },
                                     { pixel.getGreen(), background.getGreen(), full.getGreen() },
                                     { pixel.getBlue(), background.getBlue(), full.getBlue() } };
        int best = 0;
        for (int c = 1; c < 3; ++c)
            if (std::abs (channels[c][2] - channels[c][1]) > std::abs (channels[best][2] - channels[best][1]))
                best = c;
        const auto& ch = channels[best];
        return ch[2] == ch[1] ? 0.0f : juce::jlimit (0.0f, 1.0f, (float) (ch[0] - ch[1]) / (float) (ch[2] - ch[1]));
    }

    // The top (or bottom) edge of a bar in a pixel column, to a fraction of a pixel: the full
    // rows, plus the coverage of the partly covered row beyond them.
    struct Edge { float top, bottom; };
    Edge barEdges (const juce::Image& withBar, const juce::Image& without, int x, juce::Colour fill, juce::Range<int> rows)
    {
        float top = -1.0f, bottom = -1.0f;
        for (int y = rows.getStart(); y < rows.getEnd(); ++y)
        {
            const auto bg = without.getPixelAt (x, y);
            const float c = coverage (withBar.getPixelAt (x, y), bg, bg.overlaidWith (fill));
            if (c > 0.02f && top < 0.0f)
                top = (float) y + 1.0f - c;
            if (c > 0.02f)
                bottom = (float) y + c;
        }
        return { top, bottom };
    }
}

TEST (TonalBalance, ValueTextKeepsTheSignOfWhatItShows)
{
    const std::pair<float, const char*> cases[] = {
        { 9.0f, "+9.0" }, { 3.0f, "+3.0" }, { 0.0f, "+0.0" }, { -0.04f, "-0.0" }, { -2.96f, "-3.0" }, { -12.0f, "-12.0" },
    };
    for (const auto& [d, text] : cases)
        EXPECT_EQ (balanceValueText (d), text) << d;
}

// A known analysis against Weight's curve, band by band (deviations after the median: band 1 +9,
// band 2 +2, band 4 +3, band 6 -3, the rest 0). At 412 x 190 the chart runs from y 26 for 126
// pixels: zero line at y 89, 10.5 pixels per dB, so +3 dB stands from 57.5 to 89 and -3 dB hangs
// from 89 to 120.5; +9 dB is held at the chart's top (+6 dB, y 26).
TEST (TonalBalancePixels, BarsStandWhereTheirDecibelsSay)
{
    test::ScopedLookAndFeel lnf;
    for (int skin : { 0, 1 })
    {
        lnf.setSkin (skin);
        const auto& pal = currentPalette();
        TorvalProcessor p;
        TonalBalance view (p);
        view.setSize (412, 190);

        const int weight = 1;
        const auto measured = genreSnapshot (weight, { { 1, 9.0f }, { 2, 2.0f }, { 4, 3.0f }, { 6, -3.0f } });
        const auto flat = genreSnapshot (weight);
        const auto image = drawBalance (view, measured, false, weight);
        const auto reference = drawBalance (view, flat, false, weight); // every bar at zero height
        test::saveScaledShot (view, "tonal-balance-empty-" + juce::String (skin), 2.0f);
        test::saveShot (image, "tonal-balance-probe-" + juce::String (skin));

        const float zero = 26.0f + 126.0f / 2.0f, perDb = 63.0f / 6.0f;
        const auto warm = pal.entry (10, 0xd9), near = pal.entry (9, 0xd9);
        struct Bar { int band; float db; juce::Colour fill; };
        for (const auto& bar : { Bar { 4, 3.0f, warm }, Bar { 6, -3.0f, warm }, Bar { 1, 6.0f, warm }, Bar { 2, 2.0f, near } })
        {
            const int x = 12 + (int) (48.5f * ((float) bar.band + 0.5f));
            const auto edges = barEdges (image, reference, x, bar.fill, { 26, 26 + 126 }); // the chart's rows
            const float expectedTop = bar.db > 0 ? zero - bar.db * perDb : zero;
            const float expectedBottom = bar.db > 0 ? zero : zero - bar.db * perDb;
            EXPECT_NEAR (edges.top, expectedTop, 0.2f) << "skin " << skin << " band " << bar.band;
            EXPECT_NEAR (edges.bottom, expectedBottom, 0.2f) << "skin " << skin << " band " << bar.band;

            // Inside the bar: the band's colour over the box.
            const int y = (int) ((expectedTop + expectedBottom) / 2.0f);
            const auto bg = reference.getPixelAt (x, y);
            EXPECT_TRUE (test::near (image.getPixelAt (x, y), bg.overlaidWith (bar.fill), 3)) << "skin " << skin << " band " << bar.band;

            // The bar spans 56 % of its column, centred.
            int left = x, right = x;
            while (left > 0 && image.getPixelAt (left - 1, y) != reference.getPixelAt (left - 1, y)) --left;
            while (right < image.getWidth() - 1 && image.getPixelAt (right + 1, y) != reference.getPixelAt (right + 1, y)) ++right;
            EXPECT_NEAR ((float) (right - left + 1), 0.56f * 48.5f, 1.5f) << "skin " << skin << " band " << bar.band;
        }

        // The zero line, where no bar covers it.
        EXPECT_TRUE (test::near (image.getPixelAt (30, 89), pal.entry (6), 3)) << "skin " << skin;
        EXPECT_TRUE (test::near (reference.getPixelAt (30, 89), pal.entry (6), 3)) << "skin " << skin;
    }
}

// No bars until 2 s with some level have been analysed; the view shows the input while listening.
TEST (TonalBalancePixels, NoBarsWithoutEnoughAudioAndTheInputWhileListening)
{
    test::ScopedLookAndFeel lnf;
    TorvalProcessor p;
    TonalBalance view (p);
    view.setSize (412, 190);
    const auto& pal = currentPalette();
    const juce::Rectangle<int> chart (12, 26, 388, 126);
    const auto bars = [&] (const juce::Image& image)
    {
        const auto box = image.getPixelAt (6, 100); // inside the box, left of the chart
        return viewtest::count (image, chart, box.overlaidWith (pal.entry (10, 0xd9)), 12)
             + viewtest::count (image, chart, box.overlaidWith (pal.entry (9, 0xd9)), 12);
    };

    auto loudShort = genreSnapshot (0, { { 4, 5.0f } });
    loudShort.seconds = 1.9;
    auto longSilent = genreSnapshot (0, { { 4, 5.0f } });
    longSilent.integratedLufs = -70.0f;
    EXPECT_EQ (bars (drawBalance (view, loudShort, false, 0)), 0);
    EXPECT_EQ (bars (drawBalance (view, longSilent, false, 0)), 0);
    loudShort.seconds = 2.0;
    EXPECT_GT (bars (drawBalance (view, loudShort, false, 0)), 100);

    // Through the captures: three seconds of pink noise reach the input analysis only.
    p.inputAnalysis.prepare (48000.0);
    const auto noise = testsignals::pinkNoise (48000 * 3, 0.1f, 5);
    p.inputAnalysis.push (noise.data(), noise.data(), (int) noise.size());
    p.inputAnalysis.processPending (150.0f, 4000.0f);

    EXPECT_EQ (bars (test::render (view)), 0);
    p.captureInput = true;
    EXPECT_GT (bars (test::render (view)), 100);
}
