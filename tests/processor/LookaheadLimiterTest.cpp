#include <gtest/gtest.h>

#include "support/TestSignals.h"

#include "processor/dsp/LookaheadLimiter.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

namespace
{
    constexpr float oversamplerLatency = 59.5f;

    // Runs the limiter over a whole stereo signal in chunks of varying length, as the frame does.
    float runInChunks (LookaheadLimiter& limiter, std::vector<float>& left, std::vector<float>& right, unsigned seed)
    {
        std::mt19937 rng (seed);
        std::uniform_int_distribution<int> chunk (1, 2048);
        float lowest = 1.0f;
        for (size_t pos = 0; pos < left.size();)
        {
            const int n = (int) std::min<size_t> ((size_t) chunk (rng), left.size() - pos);
            lowest = std::min (lowest, limiter.process (left.data() + pos, right.data() + pos, n));
            pos += (size_t) n;
        }
        return lowest;
    }

}

TEST (LookaheadLimiter, LatencyIsOversamplerPlusRoundedUpLookahead)
{
    struct Case { double rate; int total; };
    // Whole base-rate samples: ceil (1.5 ms) + 60, the oversampler's half sample absorbed by the look-ahead.
    const Case cases[] = { { 44100.0, 67 + 60 }, { 48000.0, 72 + 60 }, { 88200.0, 133 + 60 },
                           { 96000.0, 144 + 60 }, { 192000.0, 288 + 60 }, { 8000.0, 12 + 60 } };

    for (const auto& c : cases)
    {
        LookaheadLimiter limiter;
        EXPECT_EQ (limiter.prepare (c.rate, oversamplerLatency), c.total) << c.rate;
        const int lookahead = 4 * (c.total - 60) + 2; // oversampled samples
        EXPECT_EQ (limiter.getDelay(), lookahead) << c.rate;
        EXPECT_EQ (limiter.getWindow(), lookahead + 1) << c.rate;
    }

    // A whole-sample oversampler latency leaves the look-ahead at exactly 1.5 ms rounded up.
    LookaheadLimiter limiter;
    EXPECT_EQ (limiter.prepare (48000.0, 60.0f), 72 + 60);
    EXPECT_EQ (limiter.getDelay(), 4 * 72);
}

TEST (LookaheadLimiter, NoSampleLeavesAboveTheThresholdAfterTheLookahead)
{
    struct Case { double rate; float ceilingDb; float releaseMs; float amplitude; };
    const Case cases[] = { { 44100.0, -1.0f, 100.0f, 4.0f }, { 48000.0, -3.0f, 10.0f, 16.0f },
                           { 96000.0, 0.0f, 500.0f, 2.0f }, { 8000.0, -0.5f, 1.0f, 8.0f } };

    for (const auto& c : cases)
    {
        LookaheadLimiter limiter;
        limiter.prepare (c.rate, oversamplerLatency);
        limiter.update (c.ceilingDb, c.releaseMs);
        const float threshold = std::pow (10.0f, c.ceilingDb * 0.05f);

        // Noise with sudden isolated spikes and a loud burst: the hardest case for a look-ahead.
        const size_t n = 200000;
        auto left = testsignals::whiteNoise (n, c.amplitude * 0.3f, 1);
        auto right = testsignals::whiteNoise (n, c.amplitude * 0.3f, 2);
        for (size_t i = 5000; i < n; i += 7919)
            left[i] = (i % 2 == 0 ? c.amplitude : -c.amplitude);
        for (size_t i = 100000; i < 110000; ++i)
            right[i] *= 3.0f;
        const auto inLeft = left, inRight = right;

        const float lowest = runInChunks (limiter, left, right, 7);

        float worst = 0.0f;
        for (size_t i = 0; i < n; ++i)
            worst = std::max ({ worst, std::abs (left[i]), std::abs (right[i]) });
        EXPECT_LE (worst, threshold * (1.0f + 1e-5f)) << c.rate;
        EXPECT_GT (worst, threshold * 0.9f) << c.rate; // it limits, it does not mute
        EXPECT_LE (lowest, threshold / c.amplitude + 1e-5f) << c.rate; // reported down to the loudest spike's gain

        // Each output sample is its input from exactly `delay` samples earlier, turned down, never up or flipped.
        const auto d = (size_t) limiter.getDelay();
        for (size_t i = d; i < n; i += 13)
        {
            if (std::abs (inLeft[i - d]) > 1e-3f)
            {
                const float g = left[i] / inLeft[i - d];
                ASSERT_GE (g, 0.0f) << i;
                ASSERT_LE (g, 1.0f + 1e-6f) << i;
            }
        }
    }
}

TEST (LookaheadLimiter, LoneSpikeLeavesAtTheThresholdAndQuietSignalPassesDelayed)
{
    LookaheadLimiter limiter;
    limiter.prepare (48000.0, oversamplerLatency);
    limiter.update (0.0f, 100.0f);
    const auto d = (size_t) limiter.getDelay();

    const size_t n = 4 * d;
    std::vector<float> left (n, 0.25f), right (n, -0.25f);
    left[2 * d] = 2.0f;
    const auto inLeft = left;

    const float lowest = limiter.process (left.data(), right.data(), (int) n);

    EXPECT_NEAR (left[3 * d], 1.0f, 1e-6f);
    EXPECT_NEAR (lowest, 0.5f, 1e-6f);
    // Untouched before the spike enters the window; turned down gradually towards it, not in a step.
    for (size_t i = d; i < 2 * d; ++i)
    {
        EXPECT_FLOAT_EQ (left[i], inLeft[i - d]) << i;
        EXPECT_FLOAT_EQ (right[i], -0.25f) << i;
    }
    EXPECT_LT (left[3 * d - 1], left[2 * d + 1]);
    EXPECT_GT (left[2 * d + d / 2], 0.25f * 0.5f);
}

TEST (LookaheadLimiter, PassThroughOnlyDelaysAndGainStateResumesFrozen)
{
    LookaheadLimiter limiter;
    limiter.prepare (44100.0, oversamplerLatency);
    limiter.update (-1.0f, 500.0f);
    const auto d = (size_t) limiter.getDelay();

    // Drive it into deep reduction.
    std::vector<float> left (4 * d, 4.0f), right (4 * d, 4.0f);
    limiter.process (left.data(), right.data(), (int) left.size());

    // Off: a loud signal comes through unreduced, just delayed.
    auto offLeft = testsignals::whiteNoise (3 * d, 3.0f, 4), offRight = testsignals::whiteNoise (3 * d, 3.0f, 5);
    const auto inLeft = offLeft, inRight = offRight;
    limiter.passThrough (offLeft.data(), offRight.data(), (int) offLeft.size());
    for (size_t i = d; i < offLeft.size(); ++i)
    {
        ASSERT_EQ (offLeft[i], inLeft[i - d]) << i;
        ASSERT_EQ (offRight[i], inRight[i - d]) << i;
    }

    // On again with a quiet signal: the frozen reduction is still applied at first.
    std::vector<float> quietLeft (2 * d, 0.1f), quietRight (2 * d, 0.1f);
    const float lowest = limiter.process (quietLeft.data(), quietRight.data(), (int) quietLeft.size());
    EXPECT_LT (lowest, 0.25f);
}

TEST (LookaheadLimiter, RecoversFromNonFiniteInput)
{
    LookaheadLimiter limiter;
    limiter.prepare (48000.0, oversamplerLatency);
    limiter.update (-1.0f, 50.0f);
    const auto d = (size_t) limiter.getDelay();

    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    std::vector<float> bad { 0.5f, nan, inf, -inf, 0.5f, nan };
    std::vector<float> badRight { inf, 0.2f, nan, 0.1f, -inf, 0.3f };
    limiter.process (bad.data(), badRight.data(), (int) bad.size());
    limiter.passThrough (badRight.data(), bad.data(), (int) bad.size());

    // After the release (50 ms at 192 kHz) the gain is back to unity and the output is the input, delayed.
    const size_t n = 192000;
    std::vector<float> left (n), right (n);
    for (size_t i = 0; i < n; ++i)
        left[i] = right[i] = 0.5f * std::sin (0.001f * (float) i);
    const auto in = left;
    limiter.process (left.data(), right.data(), (int) n);

    for (size_t i = 2 * d; i < n; ++i)
        ASSERT_TRUE (std::isfinite (left[i]) && std::isfinite (right[i])) << i;
    for (size_t i = n - 1000; i < n; ++i)
        ASSERT_NEAR (left[i], in[i - d], 1e-4f) << i;
}

TEST (LookaheadLimiter, ReleaseReturnsAllTheWayToUnity)
{
    // With a slow release the per-sample step falls below float resolution near unity;
    // the gain must still get back to exactly 1, or the meter shows reduction forever.
    for (const float releaseMs : { 10.0f, 100.0f, 500.0f })
    {
        LookaheadLimiter limiter;
        limiter.prepare (44100.0, oversamplerLatency);
        limiter.update (-1.0f, releaseMs);

        std::vector<float> left (2000, 2.0f), right (2000, 2.0f);
        limiter.process (left.data(), right.data(), (int) left.size());

        const auto quietLength = (size_t) (176400.0 * releaseMs * 0.001 * 40.0); // 40 time constants
        std::vector<float> quietLeft (quietLength, 0.1f), quietRight (quietLength, 0.1f);
        limiter.process (quietLeft.data(), quietRight.data(), (int) quietLength);

        std::vector<float> tailLeft (1000, 0.1f), tailRight (1000, 0.1f);
        EXPECT_EQ (limiter.process (tailLeft.data(), tailRight.data(), 1000), 1.0f) << releaseMs;
        EXPECT_EQ (tailLeft.back(), 0.1f) << releaseMs;
    }
}

TEST (LookaheadLimiter, SwitchingFadesBetweenAlignedPathsWithoutLettingDrivenSamplesOut)
{
    for (const bool turnOn : { false, true })
    {
        SCOPED_TRACE (turnOn ? "on" : "off");
        LookaheadLimiter limiter;
        limiter.prepare (44100.0, oversamplerLatency);
        limiter.update (-1.0f, 100.0f);
        limiter.settle (! turnOn);
        const auto d = (size_t) limiter.getDelay();
        const float threshold = limiter.getThreshold();

        // Noise four times over the threshold when driven, half the threshold without the drive.
        const size_t n = 8 * d + 20000;
        const auto plainLeft = testsignals::whiteNoise (n, 0.5f * threshold, 6);
        const auto plainRight = testsignals::whiteNoise (n, 0.5f * threshold, 7);
        std::vector<float> left (n), right (n);
        for (size_t i = 0; i < n; ++i)
        {
            left[i] = 8.0f * plainLeft[i];
            right[i] = 8.0f * plainRight[i];
        }

        // Settled in the old state first, then the switch, in chunks of varying length.
        const size_t switchAt = 4 * d;
        if (turnOn)
        {
            std::copy (plainLeft.begin(), plainLeft.begin() + (long) switchAt, left.begin()); // off: no drive
            std::copy (plainRight.begin(), plainRight.begin() + (long) switchAt, right.begin());
            limiter.passThrough (left.data(), right.data(), (int) switchAt);
        }
        else
            limiter.process (left.data(), right.data(), (int) switchAt);
        ASSERT_FALSE (limiter.isSettled (turnOn));

        std::mt19937 rng (3);
        std::uniform_int_distribution<int> chunk (1, 700);
        for (size_t pos = switchAt; pos < n;)
        {
            const int m = (int) std::min<size_t> ((size_t) chunk (rng), n - pos);
            limiter.processSwitching (left.data() + pos, right.data() + pos, plainLeft.data() + pos, plainRight.data() + pos,
                                      m, turnOn);
            pos += (size_t) m;
        }
        EXPECT_TRUE (limiter.isSettled (turnOn));

        // Never above the louder path: the threshold (limited) or half of it (plain).
        for (size_t i = switchAt; i < n; ++i)
        {
            ASSERT_LE (std::abs (left[i]), threshold * 1.0001f) << i;
            ASSERT_LE (std::abs (right[i]), threshold * 1.0001f) << i;
        }

        // Settled off, the output is the plain signal, exactly delayed.
        if (! turnOn)
        {
            for (size_t i = n - 1000; i < n; ++i)
                ASSERT_EQ (left[i], plainLeft[i - d]) << i;
        }
    }
}
