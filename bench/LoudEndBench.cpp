/*
 * Times the two final gain stages on their own, each fed two fixed channels of uniform noise in
 * ±2, so peaks run past full scale. The working copies are restored from the sources before every
 * call, so each call sees the same input, and the copy is timed along with it. TruePeakStage takes
 * one 512-sample block at the base rate. LookaheadLimiter takes the same block at four times that
 * length. Both report realtime_x in seconds of base-rate audio per second of CPU.
 */
#include <benchmark/benchmark.h>

#include "processor/dsp/LookaheadLimiter.h"
#include "processor/dsp/TruePeakStage.h"

#include <random>
#include <vector>

namespace
{
    std::vector<float> loudNoise (size_t n, unsigned seed)
    {
        std::mt19937 rng (seed);
        std::uniform_real_distribution<float> dist (-2.0f, 2.0f);
        std::vector<float> v (n);
        for (auto& x : v)
            x = dist (rng);
        return v;
    }

    // One 512-sample base-rate block; reports seconds of stereo audio per second of CPU.
    void BM_TruePeakStage (benchmark::State& state)
    {
        const double rate = (double) state.range (0);
        const int n = 512;
        TruePeakStage stage;
        stage.prepare (rate);
        stage.update (-1.0f, 100.0f);
        const auto sourceLeft = loudNoise ((size_t) n, 1), sourceRight = loudNoise ((size_t) n, 2);
        auto left = sourceLeft, right = sourceRight;

        for (auto _ : state)
        {
            // process receives raw pointers into these vectors, so they are refilled here rather
            // than reused after the previous call.
            left = sourceLeft;
            right = sourceRight;
            benchmark::DoNotOptimize (stage.process (left.data(), right.data(), n, true));
        }
        state.counters["realtime_x"] = benchmark::Counter ((double) n / rate * (double) state.iterations(),
                                                           benchmark::Counter::kIsRate);
    }

    // The same block at the 4x rate (2048 samples), as the limiter sees it.
    void BM_LookaheadLimiter (benchmark::State& state)
    {
        const double rate = (double) state.range (0);
        const int n = 4 * 512;
        LookaheadLimiter limiter;
        limiter.prepare (rate, 59.5f);
        limiter.update (-1.0f, 100.0f);
        const auto sourceLeft = loudNoise ((size_t) n, 3), sourceRight = loudNoise ((size_t) n, 4);
        auto left = sourceLeft, right = sourceRight;

        for (auto _ : state)
        {
            left = sourceLeft;
            right = sourceRight;
            benchmark::DoNotOptimize (limiter.process (left.data(), right.data(), n));
        }
        // The 2048 samples are divided by 4 to count base-rate samples: 512 / 44100 is about 11.6
        // ms of audio per iteration, the same as the true-peak benchmark.
        state.counters["realtime_x"] = benchmark::Counter ((double) (n / 4) / rate * (double) state.iterations(),
                                                           benchmark::Counter::kIsRate);
    }
}

BENCHMARK (BM_TruePeakStage)->Arg (44100)->Arg (96000)->Unit (benchmark::kMicrosecond);
BENCHMARK (BM_LookaheadLimiter)->Arg (44100)->Arg (96000)->Unit (benchmark::kMicrosecond);
