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

    // Delay only, through the plain path's own line, gain state frozen (used while the limiter is off).
    void passThrough (float* left, float* right, int n) noexcept;

    // Switching. The limited path (driven samples, limited) and the plain path (undriven samples,
    // only delayed) have delay lines of their own, so a switch crossfades between two aligned
    // signals: first the incoming path's line fills, then a linear fade runs. The driven samples
    // in the line always leave limited, and the fade never rises above the louder path.

    // Takes `on` as the settled state, without a fade (after prepare).
    void settle (bool on) noexcept;

    // True when nothing is switching and the limiter stands at `on`: process() or passThrough()
    // then give exactly what the switching call would.
    bool isSettled (bool on) const noexcept;

    // One oversampled chunk while switching towards `on`: left and right carry the driven
    // samples in and the result out, plainLeft and plainRight the same samples without the drive.
    // Returns the lowest limiter gain.
    float processSwitching (float* left, float* right, const float* plainLeft, const float* plainRight,
                            int n, bool on) noexcept;

    // The number of samples of the last chunk up to the last one that carried any of the
    // limited path (0: none did).
    int getLimitedEnd() const noexcept { return limitedEnd; }

    static constexpr double fadeSeconds = 0.02;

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
    std::vector<float> plainDelayLeft, plainDelayRight;
    int delayPos = 0;

    bool target = false;  // the state switched to
    int fill = 0;         // samples the incoming path's line still needs before it is heard
    int fadePos = 0;      // 0 = plain path only, fadeLength = limited path only
    int fadeLength = 1;
    int limitedEnd = 0;

    float nextGain (float left, float right) noexcept;
};
