#include <gtest/gtest.h>

#include <vector>

#include "ChainTestSupport.h"
#include "processor/dsp/Biquad.h"
#include "processor/dsp/Compressor.h"
#include "processor/dsp/Crossover.h"
#include "processor/dsp/Saturation.h"

using namespace chaintest;

namespace
{
    // Gain in dB of a mono processor (any callable float -> float) at one frequency, measured
    // with a sine once the start transient is over.
    template <typename Fn>
    double measuredGainDb (Fn&& filter, double frequency, double rate)
    {
        const int settle = (int) (rate * 1.0), measure = (int) (rate * 0.5);
        std::vector<float> out ((size_t) measure);
        for (int i = 0; i < settle + measure; ++i)
        {
            const auto y = filter ((float) (0.25 * std::sin (2.0 * pi * frequency * i / rate)));
            if (i >= settle)
                out[(size_t) (i - settle)] = y;
        }
        return toDb (amplitudeAt (out.data(), measure, frequency, rate) / 0.25);
    }

    // Gain in dB of the processor's left channel at one frequency (the output is delayed by the
    // latency; the correlation does not care about the phase).
    double processorGainDb (TorvalProcessor& p, double frequency, double rate, float leftAmp = 0.1f, float rightAmp = 0.1f)
    {
        const int settle = (int) (rate * 0.5), measure = (int) (rate * 0.5);
        auto signal = sine (frequency, rate, settle + measure, leftAmp, rightAmp);
        process (p, signal, 512);
        return toDb (amplitudeAt (signal.getReadPointer (0, settle), measure, frequency, rate) / leftAmp);
    }
}

//==============================================================================
TEST (Biquad, DesignsMatchTheCookbookAtManyFrequencies)
{
    struct Case
    {
        const char* name;
        double rate;
        std::function<void (Biquad&)> design;
        CookbookSection model;
    };
    const Case cases[] = {
        { "bell +6 dB at 1 kHz, Q 0.7", 44100.0, [] (Biquad& b) { b.setPeaking (1000.0, 6.0, 0.7, 44100.0); },
          CookbookSection::peaking (1000.0, 6.0, 0.7, 44100.0) },
        { "bell -9 dB at 3 kHz, Q 2", 48000.0, [] (Biquad& b) { b.setPeaking (3000.0, -9.0, 2.0, 48000.0); },
          CookbookSection::peaking (3000.0, -9.0, 2.0, 48000.0) },
        { "low shelf +4 dB at 100 Hz", 48000.0, [] (Biquad& b) { b.setLowShelf (100.0, 4.0, 48000.0); },
          CookbookSection::lowShelf (100.0, 4.0, 48000.0) },
        { "high shelf -5 dB at 8 kHz", 96000.0, [] (Biquad& b) { b.setHighShelf (8000.0, -5.0, 96000.0); },
          CookbookSection::highShelf (8000.0, -5.0, 96000.0) },
        { "high-pass at 80 Hz", 44100.0, [] (Biquad& b) { b.setHighPass (80.0, 44100.0); },
          CookbookSection::highPass (80.0, 44100.0) },
        { "low-pass at 2 kHz", 88200.0, [] (Biquad& b) { b.setLowPass (2000.0, 88200.0); },
          CookbookSection::lowPass (2000.0, 88200.0) },
    };

    for (const auto& c : cases)
    {
        for (const double f : { 40.0, 100.0, 300.0, 1000.0, 3000.0, 8000.0, 15000.0 })
        {
            Biquad b;
            c.design (b);
            const double got = measuredGainDb ([&b] (float x) { return b.process (0, x); }, f, c.rate);
            EXPECT_NEAR (got, c.model.gainDb (f, c.rate), 0.02) << c.name << " at " << f << " Hz";
        }
    }
}

TEST (Biquad, ZeroGainTonesAreExactlyTransparentAndFrequenciesAreClamped)
{
    Biquad shelf, bell, high;
    shelf.setLowShelf (100.0, 0.0, 48000.0);
    bell.setPeaking (1000.0, 0.0, 0.7, 48000.0);
    high.setHighShelf (10000.0, 0.0, 48000.0);
    juce::Random rng (5);
    for (int i = 0; i < 2000; ++i)
    {
        const float x = rng.nextFloat() * 2.0f - 1.0f;
        ASSERT_EQ (high.process (1, bell.process (1, shelf.process (1, x))), x);
    }

    // 18 kHz at 22.05 kHz sits at 0.49 x the rate and stays stable.
    Biquad clamped, reference;
    clamped.setHighShelf (18000.0, 6.0, 22050.0);
    reference.setHighShelf (0.49 * 22050.0, 6.0, 22050.0);
    EXPECT_DOUBLE_EQ (clamped.b0, reference.b0);
    EXPECT_DOUBLE_EQ (clamped.a1, reference.a1);
}

TEST (Crossover, LinkwitzRileyPairsSumFlatAndSplitAtMinusSixDb)
{
    const double rate = 48000.0, split = 1000.0;
    CrossoverFilter lowPass, highPass, allpass;
    lowPass.setLowPass (split, rate);
    highPass.setHighPass (split, rate);
    allpass.setAllpass (split, rate);

    for (const double f : { 50.0, 300.0, 1000.0, 3000.0, 12000.0 })
    {
        CrossoverFilter lp = lowPass, hp = highPass, ap = allpass;
        const double sum = measuredGainDb ([&] (float x) { return lp.tick (x, 0) + hp.tick (x, 0); }, f, rate);
        EXPECT_NEAR (sum, 0.0, 0.001) << f;
        const double all = measuredGainDb ([&] (float x) { return ap.tick (x, 1); }, f, rate);
        EXPECT_NEAR (all, 0.0, 0.001) << f;
    }

    // Each side of a fourth-order Linkwitz-Riley split is the square of a Butterworth section.
    CrossoverFilter lp = lowPass;
    EXPECT_NEAR (measuredGainDb ([&] (float x) { return lp.tick (x, 0); }, split, rate),
                 2.0 * CookbookSection::lowPass (split, rate).gainDb (split, rate), 0.01);
    EXPECT_NEAR (measuredGainDb ([&] (float x) { return lp.tick (x, 0); }, split, rate), -6.02, 0.01);
}

TEST (Crossover, ThreeBandSplitSumsToAnAllpassAndEqualsThePathsRunInTurn)
{
    const double rate = 44100.0;
    CrossoverFilter paths[5];
    paths[0].setLowPass (150.0, rate);
    paths[1].setHighPass (150.0, rate);
    paths[2].setLowPass (4000.0, rate);
    paths[3].setHighPass (4000.0, rate);
    paths[4].setAllpass (4000.0, rate);

    for (const double f : { 40.0, 150.0, 700.0, 4000.0, 15000.0 })
    {
        CrossoverFilter x[5] = { paths[0], paths[1], paths[2], paths[3], paths[4] };
        const double sum = measuredGainDb ([&x] (float s)
        {
            float low, mid, high;
            splitThreeBands (x, 1, &s, &low, &mid, &high, 1);
            return low + mid + high;
        }, f, rate);
        EXPECT_NEAR (sum, 0.0, 0.001) << f;
    }

    // Run in chunks of 100 it gives what each path run over the whole signal in turn gives.
    const int n = 1000;
    std::vector<float> in ((size_t) n), low ((size_t) n), mid ((size_t) n), high ((size_t) n);
    juce::Random rng (4);
    for (auto& v : in)
        v = rng.nextFloat() - 0.5f;
    CrossoverFilter x[5] = { paths[0], paths[1], paths[2], paths[3], paths[4] };
    for (int start = 0; start < n; start += 100)
        splitThreeBands (x, 0, in.data() + start, low.data() + start, mid.data() + start, high.data() + start, 100);

    CrossoverFilter y[5] = { paths[0], paths[1], paths[2], paths[3], paths[4] };
    for (int i = 0; i < n; ++i)
    {
        const float h = y[1].tick (in[(size_t) i], 0);
        ASSERT_EQ (low[(size_t) i], y[4].tick (y[0].tick (in[(size_t) i], 0), 0)) << i;
        ASSERT_EQ (mid[(size_t) i], y[2].tick (h, 0)) << i;
        ASSERT_EQ (high[(size_t) i], y[3].tick (h, 0)) << i;
    }
}

//==============================================================================
namespace
{
    // Settled reduction of a compressor fed a constant level (a DC input is its own peak).
    float settledReductionDb (float levelDb, float thresholdDb, float ratio)
    {
        Compressor c;
        c.reset (48000.0);
        c.setParameters (thresholdDb, ratio, 0.0f, 1.0f, 10.0f);
        const float x = std::pow (10.0f, levelDb / 20.0f);
        float r = 0.0f;
        for (int i = 0; i < 48000; ++i)
            r = c.computeReduction (x, -0.5f * x);
        return r;
    }
}

TEST (Compressor, StaticCurveFollowsTheSoftKneeCharacteristic)
{
    // Textbook soft-knee curve (Giannoulis, Massberg, Reiss 2012) with a 6 dB knee.
    auto expected = [] (float level, float threshold, float ratio)
    {
        const float over = level - threshold, w = 6.0f;
        if (2.0f * over < -w)
            return 0.0f;
        if (2.0f * over > w)
            return over - over / ratio;
        return (1.0f - 1.0f / ratio) * (over + w / 2) * (over + w / 2) / (2 * w);
    };

    struct Case { float level, threshold, ratio; };
    const Case cases[] = {
        { -40.0f, -20.0f, 4.0f }, { -23.0f, -20.0f, 4.0f }, { -20.0f, -20.0f, 4.0f }, { -17.0f, -20.0f, 4.0f },
        { -10.0f, -20.0f, 4.0f }, { 0.0f, -18.0f, 2.0f }, { -6.0f, -30.0f, 10.0f }, { -3.0f, -12.0f, 1.0f },
    };
    for (const auto& c : cases)
        EXPECT_NEAR (settledReductionDb (c.level, c.threshold, c.ratio), expected (c.level, c.threshold, c.ratio), 1.0e-3)
            << c.level << " dB into " << c.threshold << " dB, " << c.ratio << ":1";

    // The knee meets the straight line without a step.
    EXPECT_NEAR (settledReductionDb (-17.0f, -20.0f, 4.0f), 3.0f * 0.75f, 1.0e-3);
}

TEST (Compressor, AttackAndReleaseAreOnePoleTimesOnTheReduction)
{
    Compressor c;
    c.reset (48000.0);
    c.setParameters (-20.0f, 1000.0f, 0.0f, 10.0f, 100.0f);
    const float loud = 1.0f; // 20 dB over: target reduction just under 20 dB

    int samples = 0;
    while (c.computeReduction (loud, loud) < 0.632f * 19.98f)
        ++samples;
    EXPECT_NEAR (samples, 480, 3); // 10 ms

    for (int i = 0; i < 48000; ++i)
        c.computeReduction (loud, loud);
    const float held = c.envelopeDb;
    samples = 0;
    while (c.computeReduction (0.0f, 0.0f) > held * 0.368f)
        ++samples;
    EXPECT_NEAR (samples, 4800, 5); // 100 ms
    EXPECT_NEAR (c.maxReductionDb, held, 1.0e-4);

    // Ratio 1 never reduces; the make-up gain still applies.
    Compressor unity;
    unity.setParameters (-40.0f, 1.0f, 6.0f, 1.0f, 10.0f);
    EXPECT_EQ (unity.computeReduction (1.0f, 1.0f), 0.0f);
    EXPECT_NEAR (toDb (unity.gainFor (0.0f)), 6.0, 1.0e-4);
}

//==============================================================================
// Through the processor: the stages wired in the chain, everything else off.

TEST (ChainResponse, EqBellAndLowCutReadAsDesigned)
{
    const double rate = 48000.0;
    TorvalProcessor p;
    setModules (p, with (&Modules::eq));
    setParam (p, "midGain", 6.0f);
    prepare (p, rate, 512);

    // The bell reads +6 dB at its centre; elsewhere the EQ follows the cookbook model of its four
    // sections (the oversampling filters are flat to far better than the tolerance).
    EXPECT_NEAR (processorGainDb (p, 1000.0, rate), 6.0, 0.02);
    const auto lowCut = CookbookSection::highPass (20.0, rate);
    const auto bell = CookbookSection::peaking (1000.0, 6.0, 0.7, rate);
    for (const double f : { 60.0, 250.0, 2500.0, 9000.0 })
        EXPECT_NEAR (processorGainDb (p, f, rate), lowCut.gainDb (f, rate) + bell.gainDb (f, rate), 0.03) << f;

    // The low cut is 3 dB down at its frequency and falls 12 dB per octave below.
    setParam (p, "midGain", 0.0f);
    setParam (p, "lowCut", 100.0f);
    processorGainDb (p, 100.0, rate); // let the bell's change settle
    EXPECT_NEAR (processorGainDb (p, 100.0, rate), -3.01, 0.03);
    const auto cut = CookbookSection::highPass (100.0, rate);
    EXPECT_NEAR (processorGainDb (p, 50.0, rate), cut.gainDb (50.0, rate), 0.03);
    EXPECT_NEAR (processorGainDb (p, 25.0, rate) - processorGainDb (p, 50.0, rate), -12.0, 0.5);
}

TEST (ChainResponse, NeutralMultibandIsFlat)
{
    const double rate = 44100.0;
    TorvalProcessor off, on;
    setModules (off, Modules {});
    setModules (on, with (&Modules::mb));
    for (const char* id : { "mbLowRatio", "mbMidRatio", "mbHighRatio" })
        setParam (on, id, 1.0f);
    prepare (off, rate, 512);
    prepare (on, rate, 512);

    // Around and between both splits (150 Hz and 4 kHz by default).
    for (const double f : { 40.0, 150.0, 700.0, 4000.0, 12000.0 })
        EXPECT_NEAR (processorGainDb (on, f, rate, 0.5f, 0.5f), processorGainDb (off, f, rate, 0.5f, 0.5f), 0.01) << f;
    EXPECT_EQ (on.bandReductionDb[0].load(), 0.0f);
    EXPECT_EQ (on.bandReductionDb[2].load(), 0.0f);
}

TEST (ChainResponse, WidthZeroIsMonoAndFullWidthIsTransparent)
{
    const double rate = 48000.0;
    juce::Random rng (11);
    juce::AudioBuffer<float> input (2, 24000);
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < input.getNumSamples(); ++i)
            input.setSample (ch, i, (rng.nextFloat() - 0.5f) * (ch == 0 ? 0.8f : 0.3f));

    TorvalProcessor mono, full, off;
    setModules (mono, with (&Modules::stereo));
    setParam (mono, "width", 0.0f);
    setModules (full, with (&Modules::stereo));
    setModules (off, Modules {});
    for (auto* p : { &mono, &full, &off })
        prepare (*p, rate, 512);

    auto a = input, b = input, c = input;
    process (mono, a, 512);
    process (full, b, 512);
    process (off, c, 512);

    float worst = 0.0f;
    for (int i = 0; i < input.getNumSamples(); ++i)
    {
        ASSERT_EQ (a.getSample (0, i), a.getSample (1, i)) << i;
        for (int ch = 0; ch < 2; ++ch)
            worst = std::max (worst, std::abs (b.getSample (ch, i) - c.getSample (ch, i)));
    }
    EXPECT_LT (worst, 1.0e-6f);
    EXPECT_GT (c.getMagnitude (0, 0, c.getNumSamples()), 0.1f);
}

TEST (ChainResponse, BassMonoRemovesLowSideAndKeepsLowMid)
{
    const double rate = 44100.0;
    TorvalProcessor p;
    setModules (p, with (&Modules::stereo));
    setParam (p, "bassMono", 120.0f);
    prepare (p, rate, 512);

    // A pure side signal at 40 Hz: a fourth-order Linkwitz-Riley high-pass at 120 Hz removes ~38 dB.
    const double side = processorGainDb (p, 40.0, rate, 0.3f, -0.3f);
    EXPECT_LT (side, -30.0);
    EXPECT_NEAR (side, 2.0 * CookbookSection::highPass (120.0, rate).gainDb (40.0, rate), 0.2);

    // The same tone in mid passes untouched (the EQ and its low cut are off).
    EXPECT_NEAR (processorGainDb (p, 40.0, rate, 0.3f, 0.3f), 0.0, 0.01);
    // Side content above the corner stays.
    EXPECT_NEAR (processorGainDb (p, 1000.0, rate, 0.3f, -0.3f), 0.0, 0.05);
}

//==============================================================================
TEST (Saturation, TanhIsAccurateToSinglePrecisionAndTheMixBlends)
{
    double worst = 0.0;
    for (int i = -400000; i <= 400000; ++i)
    {
        const float x = (float) i * 5.0e-5f;
        const double exact = std::tanh ((double) x);
        const double got = saturation::tanh (x);
        if (x != 0.0f)
            worst = std::max (worst, std::abs (got - exact) / std::abs (exact));
        else
            ASSERT_EQ (got, 0.0);
    }
    EXPECT_LT (worst, 4.0e-7); // a few units in the last place
    for (const float x : { 25.0f, -60.0f, 1.0e6f, -3.0e7f })
        EXPECT_NEAR (saturation::tanh (x), x > 0 ? 1.0f : -1.0f, 1.0e-7f) << x;

    // Mix 0 leaves the sample alone; drive 1 at full mix is tanh; the level stays under 1 / drive.
    for (const float x : { -0.9f, -0.01f, 0.3f, 1.7f })
    {
        EXPECT_EQ (saturation::shape (x, 4.0f, 0.0f), x);
        EXPECT_NEAR (saturation::shape (x, 1.0f, 1.0f), std::tanh (x), 1.0e-6f);
        EXPECT_LE (std::abs (saturation::shape (8.0f * x, 2.0f, 1.0f)), 0.5f);
    }

    // The whole-run form gives what the per-sample form gives.
    float run[37], single[37];
    for (int i = 0; i < 37; ++i)
        run[i] = single[i] = std::sin ((float) i * 0.37f) * 1.5f;
    saturation::process (run, 37, 2.5f, 0.6f);
    for (int i = 0; i < 37; ++i)
        EXPECT_EQ (run[i], saturation::shape (single[i], 2.5f, 0.6f)) << i;
}
