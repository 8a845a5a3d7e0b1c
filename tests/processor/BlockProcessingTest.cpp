/*
 * Checks TorvalProcessor's audio path end to end through processBlock. The output must be
 * bit-identical however the host slices the audio, and it must stay finite and free of denormals
 * under random automation and under non-finite input. It must also follow fixed rules for channel
 * counts, unprepared calls, bypass, latency, input-gain ramps and level matching. Each test builds
 * its own processor and sets parameters and modules through the chaintest helpers before prepare.
 * Material comes from a seeded generator, so runs repeat exactly, and the meters and counters the
 * processor publishes as atomics are read afterwards to check the side paths.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <cstring>
#include <limits>

#include "ChainTestSupport.h"

using namespace chaintest;

namespace
{
    // Music-like test material: two tones, a bass line with a side component, and noise.
    juce::AudioBuffer<float> material (double rate, int numSamples, int seed = 1)
    {
        juce::AudioBuffer<float> b (2, numSamples);
        // Seeded, so the same seed gives the same noise on every run.
        juce::Random rng (seed);
        for (int i = 0; i < numSamples; ++i)
        {
            const double t = i / rate;
            // Slow 0.7 Hz envelope between 0.2 and 1.0, so the dynamics stages keep moving.
            const double env = 0.6 + 0.4 * std::sin (2.0 * pi * 0.7 * t);
            const double common = env * (0.3 * std::sin (2.0 * pi * 220.0 * t) + 0.2 * std::sin (2.0 * pi * 3100.0 * t));
            // The 55 Hz bass goes in at +0.35 left and -0.175 right, giving it both a mid and a
            // side part; each channel adds its own noise of at most 0.05, so left peaks reach
            // about 0.5 + 0.35 + 0.05 = 0.9.
            const double bass = 0.35 * std::sin (2.0 * pi * 55.0 * t);
            b.setSample (0, i, (float) (common + bass + 0.1 * (rng.nextFloat() - 0.5f)));
            b.setSample (1, i, (float) (common - 0.5 * bass + 0.1 * (rng.nextFloat() - 0.5f)));
        }
        return b;
    }

    // Processes in blocks whose sizes come from a list, cycling.
    void processInBlocks (TorvalProcessor& p, juce::AudioBuffer<float>& signal, const std::vector<int>& sizes)
    {
        juce::MidiBuffer midi;
        size_t k = 0;
        for (int start = 0; start < signal.getNumSamples();)
        {
            // Sizes cycle through the list, and the last block is cut to what remains.
            const int n = std::min (sizes[k++ % sizes.size()], signal.getNumSamples() - start);
            // The block refers to the signal's own memory at offset start, so processing writes
            // back in place.
            juce::AudioBuffer<float> block (signal.getArrayOfWritePointers(), 2, start, n);
            p.processBlock (block, midi);
            start += n;
        }
    }

    bool sameBits (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b)
    {
        // memcmp compares bit patterns, so even -0.0 against 0.0 counts as a difference; both
        // buffers need at least two channels and a's length.
        for (int ch = 0; ch < 2; ++ch)
            if (std::memcmp (a.getReadPointer (ch), b.getReadPointer (ch), sizeof (float) * (size_t) a.getNumSamples()) != 0)
            {
                // Only on a mismatch: find and report the first differing sample, then fail.
                for (int i = 0; i < a.getNumSamples(); ++i)
                    if (a.getSample (ch, i) != b.getSample (ch, i))
                    {
                        ADD_FAILURE() << "channel " << ch << " differs first at sample " << i;
                        break;
                    }
                return false;
            }
        return true;
    }
}

TEST (BlockProcessing, OutputDoesNotDependOnHowTheHostSlicesTheAudio)
{
    const double rate = 44100.0;
    const auto input = material (rate, (int) rate * 10);

    // A fresh processor per run, with the limiter and GLUE driven into heavy reduction, so any
    // state those stages carry across block edges is exercised.
    auto run = [&] (int prepared, const std::vector<int>& sizes)
    {
        TorvalProcessor p;
        setParam (p, "limGain", 9.0f);     // the limiter works hard
        setParam (p, "compThresh", -30.0f); // and so does GLUE
        setParam (p, "bassMono", 150.0f);
        prepare (p, rate, prepared);
        auto out = input;
        processInBlocks (p, out, sizes);
        return out;
    };

    // Prepared for 512 and fed 512 at a time is the reference; the magnitude check shows it is not
    // silent.
    const auto reference = run (512, { 512 });
    EXPECT_GT (reference.getMagnitude (0, 0, reference.getNumSamples()), 0.5f);

    EXPECT_TRUE (sameBits (run (64, { 64 }), reference)) << "64";
    EXPECT_TRUE (sameBits (run (4096, { 4096 }), reference)) << "4096";

    juce::Random rng (99);
    std::vector<int> randomSizes;
    // nextInt (1024) gives 0 to 1023, so sizes run 1 to 1024 and never exceed the 1024 announced
    // to prepare.
    for (int i = 0; i < 500; ++i)
        randomSizes.push_back (1 + rng.nextInt (1024));
    EXPECT_TRUE (sameBits (run (1024, randomSizes), reference)) << "random";

    // One block far longer than announced is worked through in chunks.
    EXPECT_TRUE (sameBits (run (512, { 512, 512, 5000, 300 }), reference)) << "oversized";
}

TEST (BlockProcessing, NoNanInfinityOrDenormalUnderRandomAutomation)
{
    const double rates[] = { 44100.0, 48000.0, 88200.0, 96000.0, 192000.0 };
    const int blockSizes[] = { 1, 7, 64, 333, 1024, 8192 };
    juce::Random rng (2024);

    for (const double rate : rates)
    {
        for (const int blockSize : blockSizes)
        {
            TorvalProcessor p;
            prepare (p, rate, blockSize);
            // Blocks under 64 samples get 0.25 s of audio, larger ones 1.5 s; the block size
            // doubles as the material's seed.
            const int total = (int) (rate * (blockSize < 64 ? 0.25 : 1.5));
            // The 1e-41 written below is itself denormal, under FLT_MIN, and lands every 997
            // samples on the channel given by the index's parity.
            auto signal = material (rate, total, blockSize);
            // A few tiny values among the material.
            for (int i = 0; i < total; i += 997)
                signal.setSample (i % 2, i, 1.0e-41f);

            juce::MidiBuffer midi;
            int bad = 0, firstBad = -1;
            // Blocks in about 50 ms, at least one: at 48000 Hz with 64-sample blocks 2400 / 64 =
            // 37, while 8192-sample blocks give 0 and so automate every block.
            const int automationEvery = std::max (1, (int) (rate * 0.05) / blockSize);
            for (int start = 0, block = 0; start < total; start += blockSize, ++block)
            {
                // Every parameter, bypass included, gets a new random normalised value; one
                // generator serves all runs, so each run's automation depends on the runs before
                // it.
                if (block % automationEvery == 0)
                    for (auto* param : p.getParameters())
                        param->setValueNotifyingHost (rng.nextFloat());

                const int n = std::min (blockSize, total - start);
                juce::AudioBuffer<float> view (signal.getArrayOfWritePointers(), 2, start, n);
                p.processBlock (view, midi);
                for (int ch = 0; ch < 2; ++ch)
                    for (int i = 0; i < n; ++i)
                    {
                        const float y = view.getSample (ch, i);
                        // Bad means NaN, infinite, or a nonzero magnitude under FLT_MIN, that is,
                        // denormal; only the first position is kept for the message.
                        if (! std::isfinite (y) || (y != 0.0f && std::abs (y) < FLT_MIN))
                            if (bad++ == 0)
                                firstBad = start + i;
                    }
            }
            EXPECT_EQ (bad, 0) << rate << " Hz, block " << blockSize << ", first at " << firstBad;
            EXPECT_TRUE (std::isfinite (p.maxTruePeakDb.load()));
            EXPECT_TRUE (std::isfinite (p.glueReductionDb.load()));
        }
    }
}

TEST (BlockProcessing, NonFiniteInputIsSilenceAndTheChainRecovers)
{
    const double rate = 48000.0;
    TorvalProcessor p;
    // With level match on, its loudness measurement also takes in the burst.
    setParam (p, "levelMatch", 1.0f);
    prepare (p, rate, 256);

    auto signal = material (rate, (int) rate * 2);
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    // 4800 samples (100 ms) from 0.5 s: the left channel cycles NaN, +inf and -inf, while the
    // right alternates a huge finite 1e38 and NaN.
    for (int i = 24000; i < 24000 + 4800; ++i)
    {
        signal.setSample (0, i, (i % 3 == 0) ? nan : (i % 3 == 1 ? inf : -inf));
        signal.setSample (1, i, (i % 2 == 0) ? 1.0e38f : nan);
    }

    process (p, signal, 256);
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < signal.getNumSamples(); ++i)
            ASSERT_TRUE (std::isfinite (signal.getSample (ch, i))) << ch << ", " << i;

    // Sound comes back after the burst.
    EXPECT_GT (signal.getMagnitude (0, 40000, 8000), 0.02f);
    // The published peak meters must stay finite as well.
    for (int ch = 0; ch < 2; ++ch)
    {
        EXPECT_TRUE (std::isfinite (p.inputPeakDb[ch].load()));
        EXPECT_TRUE (std::isfinite (p.outputPeakDb[ch].load()));
    }
}

TEST (BlockProcessing, ChannelRulesAndUnpreparedCalls)
{
    const double rate = 44100.0;
    juce::MidiBuffer midi;

    // Before prepareToPlay: untouched, nothing counted.
    {
        TorvalProcessor p;
        auto signal = material (rate, 512);
        const auto before = signal;
        p.processBlock (signal, midi);
        EXPECT_TRUE (sameBits (signal, before));
        // Neither the sample count nor the scope index moves.
        EXPECT_EQ (p.samplesProcessed.load(), 0);
        EXPECT_EQ (p.scopeWriteIndex.load(), 0);
    }

    TorvalProcessor p;
    prepare (p, rate, 512);

    // Mono: untouched, no meter or count moves.
    {
        juce::AudioBuffer<float> mono (1, 512);
        for (int i = 0; i < 512; ++i)
            mono.setSample (0, i, 0.5f * std::sin (0.1f * (float) i));
        const auto before = mono;
        p.processBlock (mono, midi);
        EXPECT_EQ (std::memcmp (mono.getReadPointer (0), before.getReadPointer (0), 512 * sizeof (float)), 0);
        EXPECT_EQ (p.samplesProcessed.load(), 0);
        // The input meter still reads -100, its value before any audio was handled.
        EXPECT_EQ (p.inputPeakDb[0].load(), -100.0f);
    }

    // Three channels: the first two are processed, the extra one is cleared.
    {
        juce::AudioBuffer<float> three (3, 700);
        auto stereo = material (rate, 700);
        // Channel 2 gets a copy of the left input, so silence there after processing shows it was
        // cleared.
        for (int ch = 0; ch < 3; ++ch)
            three.copyFrom (ch, 0, stereo, ch % 2, 0, 700);
        p.processBlock (three, midi);
        EXPECT_EQ (three.getMagnitude (2, 0, 700), 0.0f);
        // Only the stereo pair counts: 700 samples, and the scope index advances by the same 700.
        EXPECT_EQ (p.samplesProcessed.load(), 700);
        EXPECT_EQ (p.scopeWriteIndex.load(), 700);
        EXPECT_NEAR (p.inputPeakDb[0].load(), toDb (stereo.getMagnitude (0, 0, 700)), 1.0e-4);
        EXPECT_NEAR (p.inputPeakDb[1].load(), toDb (stereo.getMagnitude (1, 0, 700)), 1.0e-4);
        EXPECT_NEAR (p.outputPeakDb[0].load(), toDb (three.getMagnitude (0, 0, 700)), 1.0e-4);
        // scopeBuffers[0] holds the input's mid (L + R) / 2 per sample, scopeBuffers[1] the
        // output's, at the same index.
        for (int i : { 0, 350, 699 })
            EXPECT_FLOAT_EQ (p.scopeBuffers[0][i].load(), (stereo.getSample (0, i) + stereo.getSample (1, i)) * 0.5f);
        EXPECT_FLOAT_EQ (p.scopeBuffers[1][699].load(), (three.getSample (0, 699) + three.getSample (1, 699)) * 0.5f);
    }

    // An empty block publishes the reset accumulators.
    {
        // A zero-length block leaves the count at 700 and publishes freshly reset accumulators:
        // peaks near -180 dB and no gain reduction.
        juce::AudioBuffer<float> empty (2, 0);
        p.processBlock (empty, midi);
        EXPECT_EQ (p.samplesProcessed.load(), 700);
        EXPECT_NEAR (p.inputPeakDb[0].load(), -180.0f, 1.0e-3);
        EXPECT_NEAR (p.outputPeakDb[1].load(), -180.0f, 1.0e-3);
        EXPECT_EQ (p.limiterReductionDb.load(), 0.0f);
        EXPECT_EQ (p.glueReductionDb.load(), 0.0f);
    }

    // The spectrum index wraps.
    {
        auto signal = material (rate, 4096 * 2);
        // 8192 more samples bring the index back to 700, so the scope ring's length divides 8192.
        process (p, signal, 512);
        EXPECT_EQ (p.scopeWriteIndex.load(), 700);
    }
}

TEST (BlockProcessing, BypassIsTheInputDelayedByTheLatencyWhileMetersFollowTheProcessedPath)
{
    const double rate = 48000.0;
    // The latency at 48000 Hz, as in the table of LatencyFollowsTheRateOnly.
    const int latency = 187;

    // false goes through the plugin's bypass parameter, true through the host's bypass call.
    for (const bool hostBypass : { false, true })
    {
        TorvalProcessor p;
        setParam (p, "limGain", 12.0f);
        prepare (p, rate, 480);
        ASSERT_EQ (p.getLatencySamples(), latency);
        if (! hostBypass)
            setParam (p, "bypass", 1.0f); // after preparing, so that the fade runs

        const auto input = material (rate, 48000);
        auto output = input;
        juce::MidiBuffer midi;
        for (int start = 0; start < output.getNumSamples(); start += 480)
        {
            juce::AudioBuffer<float> block (output.getArrayOfWritePointers(), 2, start, 480);
            if (hostBypass)
                p.processBlockBypassed (block, midi);
            else
                p.processBlock (block, midi);
        }

        // The 20 ms fade (960 samples) starts at the first sample: exact from then on.
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 960; i < output.getNumSamples(); ++i)
                ASSERT_EQ (output.getSample (ch, i), input.getSample (ch, i - latency)) << hostBypass << ", " << ch << ", " << i;

        // With limGain at 12 these thresholds can only be met if the chain kept running behind the
        // bypassed output.
        EXPECT_GT (p.limiterReductionDb.load(), 1.0f) << hostBypass;
        EXPECT_GT (p.glueReductionDb.load(), 0.5f) << hostBypass;
        EXPECT_GT (p.maxTruePeakDb.load(), -3.0f) << hostBypass;
    }
}

TEST (BlockProcessing, LatencyFollowsTheRateOnly)
{
    const std::pair<double, int> table[] = {
        { 44100.0, 180 }, { 48000.0, 187 }, { 88200.0, 268 }, { 96000.0, 283 }, { 192000.0, 475 }, { 8000.0, 107 },
    };
    TorvalProcessor p;
    // 180 is the 44100 Hz value, reported before any rate is known.
    EXPECT_EQ (p.getLatencySamples(), 180); // before any prepareToPlay
    // One processor re-prepared at each rate and block size: the latency depends on the rate alone
    // and equals the static latencyForRate.
    for (const auto& [rate, latency] : table)
        for (const int block : { 1, 512, 3000 })
        {
            prepare (p, rate, block);
            EXPECT_EQ (p.getLatencySamples(), latency) << rate << " Hz, block " << block;
            EXPECT_EQ (TorvalProcessor::latencyForRate (rate), latency);
        }
}

TEST (BlockProcessing, LevelMatchTurnsTheLouderPathDown)
{
    const double rate = 48000.0;
    TorvalProcessor p;
    // A default Modules leaves the input gain as the only level change here, as the 10 dB check
    // below confirms.
    setModules (p, Modules {});
    setParam (p, "inputGain", 10.0f);
    setParam (p, "levelMatch", 1.0f);
    prepare (p, rate, 512);

    auto signal = material (rate, (int) rate * 6);
    const auto input = signal;
    process (p, signal, 512);

    // After the short-term window and the 300 ms glide, the processed path is back at the input's level.
    const int from = (int) rate * 4, length = (int) rate * 2;
    // Left channel only, from 4 s for 2 s, long after the match has settled.
    const double in = input.getRMSLevel (0, from, length), out = signal.getRMSLevel (0, from, length);
    EXPECT_NEAR (toDb (out / in), 0.0, 0.5);

    // Without it the processed path is 10 dB up.
    TorvalProcessor plain;
    setModules (plain, Modules {});
    setParam (plain, "inputGain", 10.0f);
    prepare (plain, rate, 512);
    auto louder = input;
    process (plain, louder, 512);
    EXPECT_NEAR (toDb (louder.getRMSLevel (0, from, length) / in), 10.0, 0.1);
}

TEST (BlockProcessing, InputGainRampsOverFiftyMilliseconds)
{
    const double rate = 48000.0;
    TorvalProcessor p;
    setModules (p, Modules {});
    prepare (p, rate, 512);

    // One second of constant 0.1 on both channels; the first pass lets the chain settle at 0 dB
    // before the gain changes.
    juce::AudioBuffer<float> dc (2, 48000);
    for (int ch = 0; ch < 2; ++ch)
        juce::FloatVectorOperations::fill (dc.getWritePointer (ch), 0.1f, 48000);

    auto first = dc;
    process (p, first, 512);
    setParam (p, "inputGain", 6.0f);
    auto second = dc;
    process (p, second, 512);

    // 2400 steps of the ramp, delayed by the latency.
    const int latency = p.getLatencySamples();
    // 6 dB is 10^(6/20) = 10^0.3, about 1.995, so the target is about 0.1995.
    const float target = 0.1f * std::pow (10.0f, 0.3f);
    // Halfway through the 2400 steps the value is halfway, about 0.1498, so the ramp is linear in
    // amplitude; 100 steps before its end it is still short, 100 after it has arrived.
    EXPECT_NEAR (second.getSample (0, latency + 1200), 0.1f + 0.5f * (target - 0.1f), 2.0e-4f);
    EXPECT_LT (second.getSample (0, latency + 2300), target - 1.0e-4f);
    EXPECT_NEAR (second.getSample (0, latency + 2500), target, 1.0e-4f);
}

TEST (BlockProcessing, LevelMatchLowersOnlyTheLouderPathByAtMostTwentyFourDecibels)
{
    // Gains made without the limiter: input gain, GLUE's make-up at ratio 1 and the three band gains
    // at ratio 1 (the crossover is flat), so the processed path is a known number of dB louder.
    struct Case
    {
        const char* name;
        // inputScale is a linear factor put on the material before processing; inputGainDb is the
        // inputGain parameter.
        float inputScale, inputGainDb;
        bool boost;        // +12 dB GLUE make-up and +12 dB in every band
        bool bypass;       // listen to the dry path
        double expectedDb; // output against the input, after the match has settled
    };
    // First: a 0.01 (-40 dB) input with 12 + 12 + 12 dB of gain is 36 dB louder, the match is
    // capped at 24 dB, and +12 remains. Second: -10 dB input gain with bypass on makes the dry
    // path the louder one, and that path is brought down. Third: a 1e-4 scale puts the input 80 dB
    // down, under the -70 LUFS floor, so the 12 dB gain stays.
    const Case cases[] = {
        { "processed 36 dB louder is matched by 24 dB only", 0.01f, 12.0f, true, false, 12.0 },
        { "dry path 10 dB louder is turned down instead", 1.0f, -10.0f, false, true, -10.0 },
        { "input below -70 LUFS is not matched", 1.0e-4f, 12.0f, false, false, 12.0 },
    };

    const double rate = 48000.0;
    for (const auto& c : cases)
    {
        TorvalProcessor p;
        Modules modules;
        // GLUE and the multiband stage are on only for the boost case.
        modules.comp = modules.mb = c.boost;
        setModules (p, modules);
        setParam (p, "inputGain", c.inputGainDb);
        if (c.boost)
        {
            // Ratio 1 leaves GLUE and the bands with gain alone, so their decibels simply add.
            setParam (p, "compRatio", 1.0f);
            setParam (p, "compMakeup", 12.0f);
            for (const char* id : { "mbLowRatio", "mbMidRatio", "mbHighRatio" })
                setParam (p, id, 1.0f);
            for (const char* id : { "mbLowGain", "mbMidGain", "mbHighGain" })
                setParam (p, id, 12.0f);
        }
        setParam (p, "bypass", c.bypass ? 1.0f : 0.0f);
        setParam (p, "levelMatch", 1.0f);
        prepare (p, rate, 512);

        auto signal = material (rate, (int) rate * 6);
        signal.applyGain (c.inputScale);
        const auto input = signal;
        process (p, signal, 512);

        // Past the 3 s short-term window and the 300 ms glide; the output lags by the latency.
        const int from = (int) rate * 4, length = (int) rate * 2, latency = p.getLatencySamples();
        // The input window is moved back by the latency so both windows cover the same audio; left
        // channel only.
        const double in = input.getRMSLevel (0, from - latency, length), out = signal.getRMSLevel (0, from, length);
        EXPECT_NEAR (toDb (out / in), c.expectedDb, 0.3) << c.name;
    }
}
