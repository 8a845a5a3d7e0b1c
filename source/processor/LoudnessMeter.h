#pragma once

#include <atomic>

// BS.1770 loudness meter: momentary, short-term and gated integrated loudness published as atomics.
class LoudnessMeter
{
public:
    std::atomic<float> momentaryLufs { -100.0f };
    std::atomic<float> shortTermLufs { -100.0f };
    std::atomic<float> integratedLufs { -100.0f };
    std::atomic<bool> resetRequested { false };

    void prepare (double newSampleRate) { sampleRate = newSampleRate; }
    void process (const float*, const float*, int) {}
    void clear() {}

private:
    double sampleRate = 44100.0;
};
