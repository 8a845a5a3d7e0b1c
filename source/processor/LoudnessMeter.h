#pragma once

#include <array>
#include <atomic>
#include <cstdint>

// BS.1770 loudness meter: momentary, short-term and gated integrated loudness published as atomics.
// All storage lives inside the object; process() neither allocates nor locks, so the meter can run on
// the audio thread. One owner thread calls prepare/process/clear; any thread may read the values or
// raise resetRequested.
class LoudnessMeter
{
public:
    // One biquad stage, a0 normalised to 1.
    struct Coefficients
    {
        double b0 = 1.0, b1 = 0.0, b2 = 0.0, a1 = 0.0, a2 = 0.0;
    };

    static Coefficients designPreFilter (double fs) noexcept;
    static Coefficients designRlbFilter (double fs) noexcept;
    static int blockLengthFor (double fs) noexcept;

    std::atomic<float> momentaryLufs { -100.0f };
    std::atomic<float> shortTermLufs { -100.0f };
    std::atomic<float> integratedLufs { -100.0f };
    std::atomic<bool> resetRequested { false };

    void prepare (double newSampleRate) noexcept;
    void process (const float* left, const float* right, int numSamples) noexcept;
    void clear() noexcept;

private:
    static constexpr int ringSize = 30;
    static constexpr int gateBins = 800;

    struct State
    {
        double s1 = 0.0, s2 = 0.0;
    };

    void completeBlock() noexcept;
    void addGatingBlock (float blockLufs, double power) noexcept;

    double sampleRate = 44100.0;
    Coefficients preFilter;
    std::array<State, 2> preState {};
    Coefficients rlbFilter;
    std::array<State, 2> rlbState {};
    double blockSum = 0.0;
    int blockFill = 0;
    int samplesPerBlock = 4410;
    int blocksDone = 0;
    int ringIndex = 0;
    std::array<double, ringSize> blockPower {};
    std::array<int64_t, gateBins> gateCount {};
    std::array<double, gateBins> gateEnergy {};
};
