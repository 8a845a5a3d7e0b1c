/*
 * Tests a stereo stage that delays audio by a lookahead, estimates inter-sample peaks through a
 * polyphase interpolator and, when its limiter flag is set, holds them under the ceiling given to
 * update. Each test prepares a fresh stage, streams blocks through process, which works in place
 * and returns the largest estimate of the block, then checks the output against the input shifted
 * by the delay prepare returned, or against libebur128's true-peak meter.
 */
#include <gtest/gtest.h>

#include "processor/dsp/TruePeakStage.h"
#include "support/ReferenceTruePeak.h"
#include "support/TestSignals.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

namespace
{
    constexpr double pi = 3.14159265358979323846;

    // Feeds the buffers in blocks of chunk samples with a shorter last block, so state must carry
    // across block edges; 20000 samples in chunks of 333 are 60 full blocks and one of 20. Returns
    // the largest estimate any block reported.
    float runInChunks (TruePeakStage& stage, std::vector<float>& left, std::vector<float>& right, bool limiterOn, int chunk = 512)
    {
        float estimate = 0.0f;
        for (size_t pos = 0; pos < left.size(); pos += (size_t) chunk)
        {
            const int n = (int) std::min<size_t> ((size_t) chunk, left.size() - pos);
            estimate = std::max (estimate, stage.process (left.data() + pos, right.data() + pos, n, limiterOn));
        }
        return estimate;
    }

    const double rates[] = { 44100.0, 48000.0, 88200.0, 96000.0, 192000.0, 8000.0 };
}

TEST (TruePeakStage, DelayIsWindowPlusHalfTheInterpolator)
{
    struct Case { double rate; int window; };
    // In these cases the window is the rate divided by 2000, rounded down, but never under 4:
    // 44100 gives 22, and 4000 still gives 4. prepare must return the window plus 31, so 44100
    // expects a delay of 53.
    const Case cases[] = { { 44100.0, 22 }, { 48000.0, 24 }, { 88200.0, 44 }, { 96000.0, 48 },
                           { 192000.0, 96 }, { 8000.0, 4 }, { 4000.0, 4 } };
    for (const auto& c : cases)
    {
        TruePeakStage stage;
        EXPECT_EQ (stage.prepare (c.rate), c.window + 31) << c.rate;
        EXPECT_EQ (stage.getWindow(), c.window) << c.rate;
    }
}

TEST (TruePeakStage, EveryPhasePassesDcAndPhaseZeroIsTheCentreTap)
{
    TruePeakStage stage;
    stage.prepare (48000.0);
    // Each phase must sum to one so a constant interpolates to itself at any fractional position.
    for (int p = 0; p < TruePeakStage::numPhases; ++p)
    {
        double sum = 0.0;
        for (int t = 0; t < TruePeakStage::numTaps; ++t)
            sum += stage.coefficient (t, p);
        EXPECT_NEAR (sum, 1.0, 1e-6) << p;
    }
    // Phase zero falls exactly on a sample, so only tap 31 may be non-zero, and it must be one.
    for (int t = 0; t < TruePeakStage::numTaps; ++t)
        EXPECT_NEAR (stage.coefficient (t, 0), t == 31 ? 1.0f : 0.0f, 1e-6f) << t;

    // Half a sample between taps 31 and 32 the interpolator is symmetric, as a band-limited midpoint must be.
    for (int t = 0; t < TruePeakStage::numTaps; ++t)
        EXPECT_NEAR (stage.coefficient (t, 8), stage.coefficient (63 - t, 8), 1e-6f) << t;

    // A constant reads as its own level once the history is full, and leaves unchanged.
    std::vector<float> left (400, 0.3f), right (400, -0.6f);
    runInChunks (stage, left, right, true); // the step onto the constant rings; settle past it
    left.assign (400, 0.3f);
    right.assign (400, -0.6f);
    // With the history full of constants the estimate is the larger magnitude, 0.6 from the right
    // channel.
    const float estimate = runInChunks (stage, left, right, true);
    EXPECT_NEAR (estimate, 0.6f, 1e-5f);
    EXPECT_NEAR (left.back(), 0.3f, 1e-6f);
    EXPECT_NEAR (right.back(), -0.6f, 1e-6f);
}

TEST (TruePeakStage, SignalBelowTheCeilingPassesUnchangedApartFromItsDelay)
{
    for (const double rate : rates)
    {
        TruePeakStage stage;
        const auto delay = (size_t) stage.prepare (rate);
        // Noise within ±0.3 stays well under a -1 dB ceiling, so the limiter must never act.
        stage.update (-1.0f, 100.0f);

        std::mt19937 rng (11);
        std::uniform_real_distribution<float> dist (-0.3f, 0.3f);
        std::vector<float> left (20000), right (20000);
        for (size_t i = 0; i < left.size(); ++i)
        {
            left[i] = dist (rng);
            right[i] = dist (rng);
        }
        const auto inLeft = left, inRight = right;
        runInChunks (stage, left, right, true, 333);

        // The first delay samples come from an empty history and must be exact zeros; after them
        // each sample must be bit-identical to the input delay samples earlier, so no gain or
        // rounding touches a signal below the ceiling.
        for (size_t i = 0; i < delay; ++i)
            ASSERT_EQ (left[i], 0.0f) << rate;
        for (size_t i = delay; i < left.size(); ++i)
        {
            ASSERT_EQ (left[i], inLeft[i - delay]) << rate << " " << i;
            ASSERT_EQ (right[i], inRight[i - delay]) << rate << " " << i;
        }
    }
}

TEST (TruePeakStage, ReadsAndHoldsInterSamplePeaksAgainstTheReferenceMeter)
{
    struct Case { double rate; float amplitude; bool limiterOn; };
    const Case cases[] = { { 44100.0, 1.0f, true }, { 48000.0, 0.95f, true }, { 96000.0, 1.2f, true },
                           { 48000.0, 1.0f, false }, { 44100.0, 0.5f, true } };

    for (const auto& c : cases)
    {
        TruePeakStage stage;
        stage.prepare (c.rate);
        stage.update (-1.0f, 100.0f);
        // -1 dB as a linear gain, about 0.891: amplitudes 0.95, 1.0 and 1.2 lie above it, 0.5
        // below.
        const float ceiling = std::pow (10.0f, -0.05f);

        const size_t n = (size_t) (c.rate * 0.5);
        auto left = testsignals::quarterRateSine (n, c.amplitude);
        auto right = left;

        // libebur128's interpolator reads this tone slightly high; take its error from the ideal tone.
        const double amplitudeDb = 20.0 * std::log10 ((double) c.amplitude);
        // The reference's own error on the unprocessed tone is subtracted from the later reading,
        // and must stay under 0.15 dB for that correction to mean anything.
        const double referenceBias = referenceTruePeakDb (left, right, (unsigned long) c.rate) - amplitudeDb;
        ASSERT_LT (std::abs (referenceBias), 0.15) << c.rate;

        const float estimate = runInChunks (stage, left, right, c.limiterOn);
        const double measured = referenceTruePeakDb (left, right, (unsigned long) c.rate) - referenceBias;

        // The 48000 Hz case with the limiter off and the 44100 Hz case at 0.5 take this branch.
        if (! c.limiterOn || c.amplitude < ceiling)
        {
            // The crest lies between the samples: read it, 3 dB above the sample peak.
            EXPECT_NEAR (20.0 * std::log10 (estimate), amplitudeDb, 0.02) << c.rate;
            EXPECT_NEAR (measured, amplitudeDb, 0.02) << c.rate;
        }
        else
        {
            // Limited cases must land at the ceiling, at most 0.02 dB over -1 dBTP and 0.2 dB
            // under it.
            EXPECT_LE (measured, -1.0 + 0.02) << c.rate << " " << c.amplitude;
            EXPECT_GE (measured, -1.0 - 0.2) << c.rate << " " << c.amplitude;
            EXPECT_LE (20.0 * std::log10 (estimate), -1.0 + 0.02) << c.rate;
        }
    }
}

TEST (TruePeakStage, HoldsPinkNoiseBurstsAtTheCeilingBetweenSamples)
{
    for (const float releaseMs : { 20.0f, 100.0f, 500.0f })
    {
        TruePeakStage stage;
        stage.prepare (44100.0);
        stage.update (-2.0f, releaseMs);

        // Bursts a few dB over the ceiling, as the oversampled limiter hands them on.
        auto left = testsignals::pinkNoise (88200, 0.25f, 5);
        auto right = testsignals::pinkNoise (88200, 0.25f, 6);
        for (size_t i = 0; i < left.size(); ++i)
        {
            // Samples go in runs of 3000: every third run keeps full level and the other two drop
            // to 0.4, leaving gaps for the release to recover in.
            const float envelope = (i / 3000) % 3 == 0 ? 1.0f : 0.4f;
            left[i] *= envelope;
            right[i] *= envelope;
        }
        // The input must exceed 0 dBTP, or the test would pass without limiting.
        ASSERT_GT (referenceTruePeakDb (left, right, 44100), 0.0);

        runInChunks (stage, left, right, true, 100);
        EXPECT_LE (referenceTruePeakDb (left, right, 44100), -2.0 + 0.1) << releaseMs;
    }
}

TEST (TruePeakStage, SlowReleaseReturnsAllTheWayToUnity)
{
    TruePeakStage stage;
    stage.prepare (44100.0);
    stage.update (-1.0f, 500.0f);

    std::vector<float> loud (500, 2.0f), loudRight (500, 2.0f);
    stage.process (loud.data(), loudRight.data(), (int) loud.size(), true);

    std::vector<float> quiet (44100 * 20, 0.1f), quietRight (44100 * 20, 0.1f); // 40 time constants
    stage.process (quiet.data(), quietRight.data(), (int) quiet.size(), true);
    // Exact equality: any reduction left after 20 seconds would alter the sample, so the gain must
    // return to exactly one.
    EXPECT_EQ (quiet.back(), 0.1f);
}

TEST (TruePeakStage, RecoversFromNonFiniteInput)
{
    TruePeakStage stage;
    const auto delay = (size_t) stage.prepare (48000.0);
    stage.update (-1.0f, 20.0f);

    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    std::vector<float> badLeft { 0.5f, nan, inf, -inf, 0.5f, nan };
    std::vector<float> badRight { inf, 0.2f, nan, 0.1f, -inf, 0.3f };
    stage.process (badLeft.data(), badRight.data(), (int) badLeft.size(), true);

    std::vector<float> left (48000, 0.25f), right (48000, -0.25f);
    const float estimate = stage.process (left.data(), right.data(), (int) left.size(), true);
    EXPECT_TRUE (std::isfinite (estimate));
    // Only from 64 plus the delay samples on must every output be finite.
    for (size_t i = 64 + delay; i < left.size(); ++i)
        ASSERT_TRUE (std::isfinite (left[i]) && std::isfinite (right[i])) << i;
    EXPECT_NEAR (left.back(), 0.25f, 1e-5f);

    std::vector<float> more (4800, 0.25f), moreRight (4800, -0.25f);
    // A later block must read the constant's 0.25, so no non-finite value stays in the peak
    // estimate.
    EXPECT_NEAR (stage.process (more.data(), moreRight.data(), (int) more.size(), true), 0.25f, 1e-5f);
}
