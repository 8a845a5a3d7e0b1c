/*
 * Times the loudness meter alone and the analysis capture's drain, each over one second of
 * half-scale white noise per iteration at 44.1, 48 or 96 kHz. Both feed 512-sample blocks and
 * report audio_s, the seconds of audio handled per second of CPU.
 */
#include <benchmark/benchmark.h>

#include "processor/AnalysisCapture.h"
#include "processor/LoudnessMeter.h"

#include <algorithm>
#include <vector>

namespace
{
    std::vector<float> noiseBuffer (size_t n, juce::int64 seed)
    {
        juce::Random rng (seed);
        std::vector<float> v (n);
        for (auto& x : v)
            x = (rng.nextFloat() * 2.0f - 1.0f) * 0.5f;
        return v;
    }

    // One second of stereo audio per iteration, fed in 512-sample blocks as the audio thread does.
    void BM_LoudnessMeterProcess (benchmark::State& state)
    {
        const double rate = (double) state.range (0);
        const auto n = (size_t) rate;
        const auto left = noiseBuffer (n, 1), right = noiseBuffer (n, 2);

        LoudnessMeter meter;
        meter.prepare (rate);

        for (auto _ : state)
        {
            // Since n equals the rate, the last block is usually short: 44100 = 86 × 512 + 68
            // gives a final call of 68 samples, 48000 ends with 384 and 96000 with 256.
            for (size_t pos = 0; pos < n; pos += 512)
                meter.process (left.data() + pos, right.data() + pos, (int) std::min<size_t> (512, n - pos));
            // Reading the short-term value after each second keeps the metering work observable.
            benchmark::DoNotOptimize (meter.shortTermLufs.load());
        }

        // One iteration is one second of audio, so iterations per second of CPU is audio seconds
        // per CPU second.
        state.counters["audio_s"] = benchmark::Counter ((double) state.iterations(), benchmark::Counter::kIsRate);
    }

    // Draining one second of audio (meter, frames, FFTs, statistics); the push is not timed.
    void BM_AnalysisCaptureDrain (benchmark::State& state)
    {
        const double rate = (double) state.range (0);
        const auto n = (size_t) rate;
        const auto left = noiseBuffer (n, 3), right = noiseBuffer (n, 4);

        AnalysisCapture capture;
        capture.prepare (rate);

        for (auto _ : state)
        {
            state.PauseTiming();
            // Each iteration pushes a fresh second untimed, so only processPending's drain of that
            // second is measured.
            for (size_t pos = 0; pos < n; pos += 512)
                capture.push (left.data() + pos, right.data() + pos, (int) std::min<size_t> (512, n - pos));
            state.ResumeTiming();

            capture.processPending (150.0f, 4000.0f);
        }

        // The snapshot is taken once after the loop, outside the timed work, and only keeps the
        // results in use.
        AnalysisSnapshot s;
        capture.getSnapshot (s);
        benchmark::DoNotOptimize (s.seconds);
        state.counters["audio_s"] = benchmark::Counter ((double) state.iterations(), benchmark::Counter::kIsRate);
    }
}

BENCHMARK (BM_LoudnessMeterProcess)->Arg (44100)->Arg (48000)->Arg (96000)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_AnalysisCaptureDrain)->Arg (44100)->Arg (48000)->Arg (96000)->Unit (benchmark::kMillisecond);
