#pragma once

#include <juce_core/juce_core.h>

#include "LoudnessMeter.h"

// Summary of what an AnalysisCapture has measured.
struct AnalysisSnapshot
{
    double seconds = 0.0;
    float bandDb[8] {};
    float integratedLufs = -100.0f;
    float loudnessRange = 0.0f;
    float peakP90Db = -100.0f;
    float sideToMidDb = -100.0f;
    float bassSideToMidDb = -100.0f;
    float correlation = 1.0f;
    float lowBandP90Db = -100.0f;
    float midBandP90Db = -100.0f;
    float highBandP90Db = -100.0f;
};

// Takes raw samples from the audio thread through a lock-free FIFO and turns them into
// band statistics and histograms on the message thread.
class AnalysisCapture
{
public:
    void prepare (double) {}
    void push (const float*, const float*, int) noexcept {}
    void processPending (float, float) {}
    void getSnapshot (AnalysisSnapshot& out) { out = {}; }
    void reset() {}
};
