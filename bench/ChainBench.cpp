/*
 * Times TorvalProcessor::processBlock on 512-sample stereo blocks at the sample rate given as the
 * argument, in three variants that all go through processBlockAtRate: half-scale white noise,
 * silence, and noise with six module switches set to 0. Each reports realtime_x, the seconds of
 * audio processed per second of CPU.
 */
#include <benchmark/benchmark.h>

#include "processor/TorvalProcessor.h"

namespace
{
    // Whole chain, stereo, 512-sample blocks; reports seconds of audio per second of CPU.
    void processBlockAtRate (benchmark::State& state, bool silence, bool modulesOff = false)
    {
        const double rate = (double) state.range (0);
        const int blockSize = 512;

        TorvalProcessor p;
        // The switches are set before prepareToPlay, so the processor is prepared with those
        // modules already off.
        if (modulesOff)
            for (const char* id : { "eqOn", "compOn", "mbOn", "satOn", "stereoOn", "limOn" })
                p.apvts.getParameter (id)->setValueNotifyingHost (0.0f);
        p.setPlayConfigDetails (2, 2, rate, blockSize);
        p.prepareToPlay (rate, blockSize);

        juce::AudioBuffer<float> buffer (2, blockSize);
        juce::MidiBuffer midi;
        juce::Random rng (1);

        for (auto _ : state)
        {
            // The buffer is refilled on every iteration because processBlock writes its output
            // into the same buffer, and the refill is left out of the timing.
            state.PauseTiming();
            for (int ch = 0; ch < 2; ++ch)
                for (int i = 0; i < blockSize; ++i)
                    buffer.setSample (ch, i, silence ? 0.0f : (rng.nextFloat() * 2.0f - 1.0f) * 0.5f);
            state.ResumeTiming();

            p.processBlock (buffer, midi);
            benchmark::DoNotOptimize (buffer.getReadPointer (0));
        }

        // Each iteration stands for 512 / rate seconds of audio, for example about 10.7 ms at 48
        // kHz, so 1000 iterations per second of CPU reads as about 10.7.
        state.counters["realtime_x"] = benchmark::Counter ((double) blockSize / rate * (double) state.iterations(),
                                                           benchmark::Counter::kIsRate);
    }

    void BM_ProcessBlock (benchmark::State& state) { processBlockAtRate (state, false); }
    void BM_ProcessBlockSilence (benchmark::State& state) { processBlockAtRate (state, true); }
    // What always runs: the frame, the oversampling filters and the true-peak stage.
    void BM_ProcessBlockModulesOff (benchmark::State& state) { processBlockAtRate (state, false, true); }
}

BENCHMARK (BM_ProcessBlock)->Arg (44100)->Arg (48000)->Arg (96000)->Unit (benchmark::kMicrosecond);
BENCHMARK (BM_ProcessBlockSilence)->Arg (48000)->Unit (benchmark::kMicrosecond);
BENCHMARK (BM_ProcessBlockModulesOff)->Arg (48000)->Unit (benchmark::kMicrosecond);
