#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Linked-stereo peak limiter with look-ahead, run at the oversampled rate.
// The gain for each delayed sample is the moving average of the smoothed
// minimum required gain over one sample more than the delay, so no sample
// leaves above the threshold while the limiter stays on.
class LookaheadLimiter
{
public:
    // Sizes and clears everything; returns the whole number of base-rate
    // samples of oversampler plus look-ahead delay.
    int prepare (double sampleRate, float oversamplerLatency);

    void update (float ceilingDb, float releaseMs) noexcept;

    // Limits the oversampled chunk in place; returns the lowest gain applied.
    float process (float* left, float* right, int n) noexcept;

    // Delay only, gain state frozen (used while the limiter is switched off).
    void passThrough (float* left, float* right, int n) noexcept;

    int getWindow() const noexcept { return window; }
    int getDelay() const noexcept { return delay; }
    float getThreshold() const noexcept { return threshold; }

private:
    double oversampledRate = 0.0;
    int window = 2;
    int delay = 1;
    float threshold = 1.0f;
    float releaseCoeff = 0.0f;
    double gain = 1.0; // double: a float release stalls short of unity when the coefficient is near 1

    std::vector<float> minValues;
    std::vector<int64_t> minIndices;
    int head = 0, tail = 0, count = 0;
    int64_t sampleIndex = 0;

    std::vector<float> averageRing;
    double averageTotal = 0.0;
    int averagePos = 0;

    std::vector<float> delayLeft, delayRight;
    int delayPos = 0;
};
