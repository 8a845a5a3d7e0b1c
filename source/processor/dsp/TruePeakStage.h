#pragma once

#include <array>
#include <cstddef>
#include <vector>

// Base-rate true-peak limiter: detects inter-sample peaks by 16x windowed-sinc
// interpolation and holds the delayed centre samples under the threshold.
// Also returns the output's true-peak estimate per chunk.
class TruePeakStage
{
public:
    static constexpr int numTaps = 64;
    static constexpr int numPhases = 16;
    static constexpr float detectorMarginDb = 0.2f;

    // Sizes and clears everything; returns the stage's delay (W + 31).
    int prepare (double sampleRate);

    void update (float ceilingDb, float releaseMs) noexcept;

    // Processes the chunk in place; returns its output true-peak estimate (linear).
    float process (float* left, float* right, int n, bool limiterOn) noexcept;

    int getWindow() const noexcept { return window; }
    float getThreshold() const noexcept { return threshold; }

    // Interpolation table, tap by tap: all phases of tap 0, then of tap 1, ...
    float coefficient (int tap, int phase) const noexcept { return coefficients[(std::size_t) (tap * numPhases + phase)]; }

private:
    double sampleRate = 44100.0;
    int window = 4;
    float threshold = 1.0f;
    float releaseCoeff = 0.0f;
    double gain = 1.0; // double: a float release stalls short of unity when the coefficient is near 1

    // Tap by tap, so one history sample feeds all 16 phases in one straight vector step.
    alignas (64) std::array<float, numTaps * numPhases> coefficients {};

    // The table folded about its centre tap for phases 1..8, tap by tap (see interpolate()).
    alignas (64) std::array<float, numTaps * numPhases / 4> foldedEven {}, foldedOdd {};

    std::vector<float> historyLeft, historyRight;
    std::vector<float> delayLeft, delayRight;
    std::vector<float> gainRing, smoothRing, peakRing;
    int historyPos = 0;
    int delayPos = 0;
    int ringPos = 0;
};
