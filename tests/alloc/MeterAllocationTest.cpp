/*
 * Feeds a LoudnessMeter and an AnalysisCapture 1000 blocks of 480 random samples at 48 kHz. It
 * keeps two totals: the audio-thread calls (process and push), and the capture's processPending
 * drain. Both must stay at zero.
 */
#include <gtest/gtest.h>

#include "AllocationCounter.h"
#include "processor/AnalysisCapture.h"
#include "processor/LoudnessMeter.h"

#include <vector>

// The meters and the capture's push run on the audio thread; the drain promises no allocation too.
TEST (AudioThread, MetersAndCaptureNeverAllocate)
{
    const int blockSize = 480;
    std::vector<float> left (blockSize), right (blockSize);
    juce::Random rng (3);

    LoudnessMeter meter;
    meter.prepare (48000.0);
    AnalysisCapture capture;
    capture.prepare (48000.0);

    long audioThread = 0, drain = 0;

    for (int block = 0; block < 1000; ++block)
    {
        for (int i = 0; i < blockSize; ++i)
        {
            left[(size_t) i] = rng.nextFloat() * 2.0f - 1.0f;
            right[(size_t) i] = rng.nextFloat() - 0.5f;
        }

        {
            alloc::Scope scope;
            // Set on blocks 299, 599 and 899, so the meter's reset happens inside the counted
            // process call.
            if (block % 300 == 299)
                meter.resetRequested = true;
            meter.process (left.data(), right.data(), blockSize);
            capture.push (left.data(), right.data(), blockSize);
            audioThread += scope.allocations();
        }

        if (block % 5 == 4)
        {
            alloc::Scope scope;
            // Runs every fifth block, that is every 2400 samples or 50 ms of audio, in its own
            // scope.
            capture.processPending (150.0f, 4000.0f);
            drain += scope.allocations();
        }
    }

    EXPECT_EQ (audioThread, 0);
    EXPECT_EQ (drain, 0);
}
