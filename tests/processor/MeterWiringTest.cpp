/*
 * Drives a whole TorvalProcessor with a stereo sine and checks which signal reaches each loudness
 * meter and each analysis capture. play feeds host-sized blocks through processBlock and collects
 * what comes back. Meter readings are then compared with ReferenceLoudness run on the original
 * input or on that returned output.
 */
#include <gtest/gtest.h>

#include "processor/TorvalProcessor.h"
#include "support/ProcessorFixture.h"
#include "support/ReferenceLoudness.h"
#include "support/SineSegments.h"

#include <algorithm>
#include <vector>

namespace
{
    // Runs a stereo signal through processBlock in host blocks; returns what the host got back.
    std::vector<float> play (TorvalProcessor& p, const std::vector<float>& signal, int blockSize)
    {
        std::vector<float> out;
        juce::AudioBuffer<float> buffer (2, blockSize);
        juce::MidiBuffer midi;
        for (size_t pos = 0; pos < signal.size(); pos += (size_t) blockSize)
        {
            const int n = (int) std::min ((size_t) blockSize, signal.size() - pos);
            // Keeps the allocation, so a shorter last block reuses the same buffer; both channels
            // are filled with the same samples.
            buffer.setSize (2, n, false, false, true);
            for (int ch = 0; ch < 2; ++ch)
                buffer.copyFrom (ch, 0, signal.data() + pos, n);
            p.processBlock (buffer, midi);
            // Only channel 0 is returned; the reference later uses it for both channels.
            out.insert (out.end(), buffer.getReadPointer (0), buffer.getReadPointer (0) + n);
        }
        return out;
    }

    AnalysisSnapshot drained (AnalysisCapture& c)
    {
        // Processes whatever the capture has queued before reading a snapshot.
        c.processPending (150.0f, 4000.0f);
        AnalysisSnapshot s;
        c.getSnapshot (s);
        return s;
    }
}

// The input meter sees the raw input, the output meter and capture the processed output; the
// input capture is fed only while listening.
TEST (MeterWiring, MetersAndCapturesSeeTheirSignals)
{
    const double rate = 48000.0;
    const int blockSize = 512;
    TorvalProcessor p;
    p.setPlayConfigDetails (2, 2, rate, blockSize);
    p.prepareToPlay (rate, blockSize);
    // -6 dB input gain with levelMatch off keeps the output more than 3 LU below the input, which
    // the check below relies on.
    setParam (p, "inputGain", -6.0f); // the output must differ from the input
    setParam (p, "levelMatch", 0.0f);
    setParam (p, "bypass", 0.0f);

    const auto input = sineSegments (rate, 1000.0, { { 4.0, -20.0 } });
    const auto output = play (p, input, blockSize);

    ReferenceLoudness refIn ((unsigned long) rate), refOut ((unsigned long) rate);
    refIn.add (input.data(), input.data(), input.size());
    refOut.add (output.data(), output.data(), output.size());

    EXPECT_NEAR (p.inputMeter.integratedLufs.load(), refIn.integrated(), 0.1);
    EXPECT_NEAR (p.outputMeter.integratedLufs.load(), refOut.integrated(), 0.15);
    EXPECT_LT (p.outputMeter.integratedLufs.load(), p.inputMeter.integratedLufs.load() - 3.0f);

    // captureInput is still false, so the input capture has gathered nothing.
    EXPECT_EQ (drained (p.inputAnalysis).seconds, 0.0);
    const auto out = drained (p.outputAnalysis);
    EXPECT_NEAR (out.seconds, 4.0, 0.1);
    // Exact equality: the snapshot's integrated value must be the output meter's own number.
    EXPECT_EQ (out.integratedLufs, p.outputMeter.integratedLufs.load());

    p.captureInput = true;
    play (p, input, blockSize);
    const auto in = drained (p.inputAnalysis);
    EXPECT_NEAR (in.seconds, 4.0, 0.1);
    EXPECT_NEAR (in.integratedLufs, refIn.integrated(), 0.1);
}
