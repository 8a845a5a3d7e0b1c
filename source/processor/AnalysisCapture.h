#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include <juce_core/juce_core.h>
#include <juce_dsp/juce_dsp.h>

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
//
// push() is the audio thread's only entry point and never locks or allocates. Everything else runs
// under `lock`, normally on the message thread.
class AnalysisCapture
{
public:
    static constexpr int fifoCapacity = 262144;
    static constexpr int frameSize = 4096;
    static constexpr int hopSize = 2048;
    static constexpr int numBands = 8;
    static constexpr int histogramBins = 220;

    using Histogram = std::array<int64_t, histogramBins>;

    AnalysisCapture();

    void prepare (double newSampleRate);
    void push (const float* left, const float* right, int numSamples) noexcept;
    void processPending (float newLowSplitHz, float newHighSplitHz);
    void getSnapshot (AnalysisSnapshot& out);
    void reset();

    // Histogram helpers, shared by the analysis and the snapshot.
    static int histogramBin (float value) noexcept;
    static float histogramBinCentre (int bin) noexcept;
    static float percentile (const Histogram& histogram, float q) noexcept;

private:
    void drainPiece (int start, int numSamples);
    void analyseFrame();
    void clearStatistics() noexcept;

    juce::CriticalSection lock;
    double sampleRate = 44100.0;
    juce::AbstractFifo fifo { fifoCapacity };
    std::vector<float> fifoLeft, fifoRight;
    std::vector<float> frameLeft, frameRight;
    std::vector<float> midSpectrum, sideSpectrum;
    std::vector<float> window;
    juce::dsp::FFT fft { 12 };
    int frameFill = 0;
    float lowSplitHz = 150.0f;
    float highSplitHz = 4000.0f;
    int64_t frames = 0;
    std::array<double, numBands> bandPower {};
    double sideHigh = 0.0, midHigh = 0.0;
    double sideLow = 0.0, midLow = 0.0;
    double sumLR = 0.0, sumLL = 0.0, sumRR = 0.0;
    Histogram peakHist {};
    Histogram shortTermHist {};
    Histogram lowBandHist {}, midBandHist {}, highBandHist {};
    LoudnessMeter meter;

    JUCE_DECLARE_NON_COPYABLE (AnalysisCapture)
};
