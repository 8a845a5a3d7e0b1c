/*
 * Builds stereo test material from the testsignals generators and measures its plain sample peak.
 */
#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include "TestSignals.h"

#include <algorithm>

namespace testsignals
{
    // Song-like stereo material: pink noise with drum hits on top, different in the two channels.
    inline juce::AudioBuffer<float> song (int numSamples, double rate, uint32_t seed)
    {
        const auto n = (size_t) numSamples;
        // Each layer takes its own seed, seed to seed + 3, so the channels come from separate
        // sequences: pink noise at 0.06 under drums at 0.35 and 0.3.
        const auto bedL = pinkNoise (n, 0.06f, seed), bedR = pinkNoise (n, 0.06f, seed + 1);
        const auto hitsL = drums (n, rate, 0.35f, seed + 2), hitsR = drums (n, rate, 0.3f, seed + 3);
        juce::AudioBuffer<float> b (2, numSamples);
        for (int i = 0; i < numSamples; ++i)
        {
            b.setSample (0, i, bedL[(size_t) i] + hitsL[(size_t) i]);
            b.setSample (1, i, bedR[(size_t) i] + hitsR[(size_t) i]);
        }
        return b;
    }

    inline float stereoPeak (const juce::AudioBuffer<float>& b, int start, int length)
    {
        // Largest absolute sample in either channel over the range, without interpolation.
        return std::max (b.getMagnitude (0, start, length), b.getMagnitude (1, start, length));
    }
}
