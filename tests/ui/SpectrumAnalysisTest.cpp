#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "processor/ChainTestSupport.h"
#include "ui/views/Spectrum.h"

using velm::torval::ui::Spectrum;

namespace
{
    constexpr int ringSize = TorvalProcessor::scopeSize;

    void fillRing (TorvalProcessor& p, int which, double frequency, double rate, float amplitude)
    {
        for (int i = 0; i < ringSize; ++i)
            p.scopeBuffers[which][i] = (float) (amplitude * std::sin (2.0 * chaintest::pi * frequency * i / rate));
    }

    // The display point whose slice holds a frequency.
    int pointOf (double hz) { return (int) std::floor (160.0 * std::log (hz / 20.0) / std::log (1000.0)); }

    double tiltDb (int point) { return 10.0 * std::log10 (Spectrum::pointCentreHz (point) / 1000.0); }
}

// With the window scaled to sum to N, a full-scale sine on a bin centre has a bin magnitude of
// N/2 = 2 x 1024: +6.02 dB before the +3 dB/octave tilt, from the first tick.
TEST (SpectrumAnalysis, FullScaleSineOnABinCentreReadsSixDbPlusTheTilt)
{
    struct Case { double rate; int bin; };
    const Case cases[] = { { 0.0, 85 }, { 44100.0, 93 }, { 96000.0, 11 } };
    for (const auto& c : cases)
    {
        TorvalProcessor p;
        if (c.rate > 0.0)
            p.setPlayConfigDetails (2, 2, c.rate, 512);
        const double rate = c.rate > 0.0 ? c.rate : 48000.0; // no rate yet: 48 kHz
        const double hz = c.bin * rate / ringSize;
        fillRing (p, 1, hz, rate, 1.0f);
        p.scopeWriteIndex = 1234;

        Spectrum s (p);
        s.analyseChannel (1);
        const int point = pointOf (hz);
        EXPECT_NEAR (s.levelDb (1, point), 20.0 * std::log10 (2.0) + tiltDb (point), 0.05) << c.rate;
        EXPECT_LT (s.levelDb (0, point), -119.0f) << "the input row is not touched";
    }
}

TEST (SpectrumAnalysis, LevelsRiseAtOnceAndFallOnePointTwoDbPerTick)
{
    TorvalProcessor p;
    fillRing (p, 0, 85 * 48000.0 / ringSize, 48000.0, 0.5f);
    Spectrum s (p);
    const int point = pointOf (85 * 48000.0 / ringSize);
    s.timerCallback();
    const float loud = s.levelDb (0, point);
    EXPECT_NEAR (loud, 0.0 + tiltDb (point), 0.05);

    for (auto& v : p.scopeBuffers[0])
        v = 0.0f;
    for (int tick = 1; tick <= 5; ++tick)
    {
        s.timerCallback();
        EXPECT_NEAR (s.levelDb (0, point), loud - 1.2f * tick, 1.0e-4) << tick;
    }

    // Silence settles at -140 plus the tilt.
    for (int tick = 0; tick < 200; ++tick)
        s.analyseChannel (0);
    for (int i : { 0, 80, 159 })
        EXPECT_NEAR (s.levelDb (0, i), -140.0 + tiltDb (i), 1.0e-3) << i;
}

// A view on a hidden page skips its analysis; shown again, it shows the sound as it is now, not
// a curve still falling from what it showed before it was hidden.
TEST (SpectrumAnalysis, AViewOnAHiddenPageShowsTheSoundAsItIsWhenShownAgain)
{
    TorvalProcessor p;
    fillRing (p, 0, 85 * 48000.0 / ringSize, 48000.0, 0.5f);
    juce::Component window, page;
    window.addAndMakeVisible (page);
    Spectrum s (p);
    page.addAndMakeVisible (s);
    const int point = pointOf (85 * 48000.0 / ringSize);
    s.timerCallback();
    const float loud = s.levelDb (0, point);
    EXPECT_NEAR (loud, 0.0 + tiltDb (point), 0.05);

    page.setVisible (false);
    EXPECT_FALSE (s.isOnShownPage());
    fillRing (p, 0, 85 * 48000.0 / ringSize, 48000.0, 0.05f); // 20 dB quieter
    for (int tick = 0; tick < 3; ++tick)
        s.timerCallback();
    EXPECT_EQ (s.levelDb (0, point), loud) << "no analysis while hidden";

    page.setVisible (true);
    s.timerCallback();
    EXPECT_NEAR (s.levelDb (0, point), loud - 20.0f, 0.05) << "the quieter sound at once";

    // From there on the usual ballistics.
    for (auto& v : p.scopeBuffers[0])
        v = 0.0f;
    s.timerCallback();
    EXPECT_NEAR (s.levelDb (0, point), loud - 21.2f, 0.05);
}

// The write index is read without a lock; whatever it holds, the analysis reads only its own
// ring. A loud output ring sits right after the silent input ring and a loud input ring right
// before the silent output ring, so a read past either end would show up as a level.
TEST (SpectrumAnalysis, ReadsOnlyItsOwnRingWhateverTheWriteIndexHolds)
{
    for (const int index : { 0, 4095, 4096, 4096 + 100, 8191, -1, -100, -4096, INT_MAX, INT_MIN, INT_MIN + 7 })
    {
        TorvalProcessor p;
        for (int which : { 0, 1 })
        {
            fillRing (p, which, 1000.0, 48000.0, 1.0f);
            for (auto& v : p.scopeBuffers[1 - which])
                v = 0.0f;
            p.scopeWriteIndex = index;

            Spectrum s (p);
            s.analyseChannel (1 - which);
            s.analyseChannel (which);
            for (int i = 0; i < Spectrum::numPoints; ++i)
                ASSERT_LT (s.levelDb (1 - which, i), -119.0f) << "index " << index << " ring " << 1 - which << " point " << i;
            EXPECT_GT (s.levelDb (which, pointOf (1000.0)), -3.0f) << index;
        }
    }
}
