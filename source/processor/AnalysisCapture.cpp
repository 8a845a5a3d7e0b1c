#include "AnalysisCapture.h"

#include <algorithm>
#include <cmath>

namespace
{
    // Eight fixed analysis bands, Hz; each includes its lower edge and excludes its upper edge.
    constexpr float bandLowerHz[AnalysisCapture::numBands] = { 20.0f, 60.0f, 150.0f, 400.0f, 1000.0f, 3000.0f, 6000.0f, 12000.0f };
    constexpr float bandUpperHz[AnalysisCapture::numBands] = { 60.0f, 150.0f, 400.0f, 1000.0f, 3000.0f, 6000.0f, 12000.0f, 20000.0f };

    constexpr float lowestAnalysedHz = 20.0f;
    constexpr float highestBandHz = 20000.0f;
    constexpr float sideMidSplitHz = 150.0f;

    // Frames quieter than this (mean power, about -55 dB) are treated as silence and not counted.
    constexpr double silenceMeanPower = 3.0e-6;

    // One-sided power normalisation of a 4096-point Hann window: divide by 4096 x 1536 / 2.
    constexpr double spectrumPowerDivisor = 3145728.0;

    template <typename Array>
    void zero (Array& a) noexcept { std::fill (std::begin (a), std::end (a), typename Array::value_type {}); }
}

AnalysisCapture::AnalysisCapture() = default;

//==============================================================================
int AnalysisCapture::histogramBin (float value) noexcept
{
    const float position = (value + 100.0f) * 2.0f;

    // Written so that NaN lands in the bottom bin instead of reaching the integer conversion.
    if (! (position > 0.0f))
        return 0;
    if (position >= (float) (histogramBins - 1))
        return histogramBins - 1;
    return (int) position;
}

float AnalysisCapture::histogramBinCentre (int bin) noexcept
{
    return -100.0f + 0.5f * ((float) bin + 0.5f);
}

float AnalysisCapture::percentile (const Histogram& histogram, float q) noexcept
{
    int64_t total = 0;
    for (auto count : histogram)
        total += count;

    if (total == 0)
        return -100.0f;

    const auto target = (int64_t) std::ceil ((double) total * (double) q);
    int64_t running = 0;

    for (int i = 0; i < histogramBins; ++i)
    {
        running += histogram[(size_t) i];
        if (running >= target)
            return histogramBinCentre (i);
    }

    return 10.0f;
}

//==============================================================================
void AnalysisCapture::prepare (double newSampleRate)
{
    const juce::ScopedLock sl (lock);

    sampleRate = newSampleRate;
    fifo.setTotalSize (fifoCapacity);
    fifoLeft.assign ((size_t) fifoCapacity, 0.0f);
    fifoRight.assign ((size_t) fifoCapacity, 0.0f);
    frameLeft.assign ((size_t) frameSize, 0.0f);
    frameRight.assign ((size_t) frameSize, 0.0f);
    midSpectrum.assign ((size_t) (2 * frameSize), 0.0f);
    sideSpectrum.assign ((size_t) (2 * frameSize), 0.0f);
    window.assign ((size_t) frameSize, 0.0f);

    // Periodic Hann: no second zero at the end, so overlapping frames sum flat.
    for (size_t i = 0; i < window.size(); ++i)
        window[i] = 0.5f - 0.5f * std::cos (2.0f * juce::MathConstants<float>::pi * (float) i / (float) frameSize);

    meter.prepare (sampleRate);
    reset();
}

void AnalysisCapture::push (const float* left, const float* right, int numSamples) noexcept
{
    // Before prepare() there is nowhere to write.
    if (numSamples <= 0 || fifoLeft.size() != (size_t) fifoCapacity)
        return;

    // A block that does not fit is dropped whole rather than split.
    if (fifo.getFreeSpace() < numSamples)
        return;

    int start1, size1, start2, size2;
    fifo.prepareToWrite (numSamples, start1, size1, start2, size2);

    std::copy (left, left + size1, fifoLeft.data() + start1);
    std::copy (right, right + size1, fifoRight.data() + start1);
    std::copy (left + size1, left + size1 + size2, fifoLeft.data() + start2);
    std::copy (right + size1, right + size1 + size2, fifoRight.data() + start2);

    fifo.finishedWrite (size1 + size2);
}

void AnalysisCapture::processPending (float newLowSplitHz, float newHighSplitHz)
{
    const juce::ScopedLock sl (lock);
    // Filter and FFT tails after silence would otherwise turn the drain slow.
    const juce::ScopedNoDenormals noDenormals;

    lowSplitHz = newLowSplitHz;
    highSplitHz = newHighSplitHz;

    if (frameLeft.empty())
        return;

    int start1, size1, start2, size2;
    fifo.prepareToRead (fifo.getNumReady(), start1, size1, start2, size2);

    if (size1 > 0)
        drainPiece (start1, size1);
    if (size2 > 0)
        drainPiece (start2, size2);

    fifo.finishedRead (size1 + size2);
}

void AnalysisCapture::drainPiece (int start, int numSamples)
{
    const float* left = fifoLeft.data() + start;
    const float* right = fifoRight.data() + start;

    // The meter takes the whole piece first, so every frame cut from it sees the short-term
    // loudness of the piece's end.
    meter.process (left, right, numSamples);

    for (int offset = 0; offset < numSamples;)
    {
        const int run = std::min (numSamples - offset, frameSize - frameFill);
        std::copy (left + offset, left + offset + run, frameLeft.data() + frameFill);
        std::copy (right + offset, right + offset + run, frameRight.data() + frameFill);
        frameFill += run;
        offset += run;

        if (frameFill == frameSize)
        {
            analyseFrame();
            std::copy (frameLeft.begin() + hopSize, frameLeft.end(), frameLeft.begin());
            std::copy (frameRight.begin() + hopSize, frameRight.end(), frameRight.begin());
            frameFill = hopSize;
        }
    }
}

void AnalysisCapture::analyseFrame()
{
    const float* left = frameLeft.data();
    const float* right = frameRight.data();

    // Time-domain statistics cover only the newest hop, so each sample counts once.
    double power = 0.0, lr = 0.0, ll = 0.0, rr = 0.0;
    float peak = 0.0f;

    for (int i = hopSize; i < frameSize; ++i)
    {
        const float l = left[i], r = right[i];
        power += (double) (0.5f * (l * l + r * r));
        peak = std::max (peak, std::max (std::abs (l), std::abs (r)));
        lr += (double) (l * r);
        ll += (double) (l * l);
        rr += (double) (r * r);
    }

    const double meanPower = power / hopSize;

    // Quiet frames are not counted; non-finite ones would poison every running sum.
    if (! (meanPower >= silenceMeanPower && std::isfinite (meanPower)))
        return;

    ++frames;
    sumLR += lr;
    sumLL += ll;
    sumRR += rr;

    peakHist[(size_t) histogramBin (20.0f * std::log10 (std::max (peak, 1.0e-9f)))] += 1;

    const float shortTerm = meter.shortTermLufs.load();
    if (shortTerm > -70.0f)
        shortTermHist[(size_t) histogramBin (shortTerm)] += 1;

    float* mid = midSpectrum.data();
    float* side = sideSpectrum.data();

    for (size_t j = 0; j < (size_t) frameSize; ++j)
    {
        const float l = left[j], r = right[j], w = window[j];
        mid[j] = (l + r) * 0.5f * w;
        side[j] = (l - r) * 0.5f * w;
    }

    std::fill (mid + frameSize, mid + 2 * frameSize, 0.0f);
    std::fill (side + frameSize, side + 2 * frameSize, 0.0f);
    fft.performFrequencyOnlyForwardTransform (mid, true);
    fft.performFrequencyOnlyForwardTransform (side, true);

    double splitPower[3] = {};
    size_t band = 0;

    for (int k = 1; k <= frameSize / 2; ++k)
    {
        const auto f = (float) (k * sampleRate / frameSize);

        if (f < lowestAnalysedHz)
            continue;

        const double m2 = (double) mid[k] * (double) mid[k];
        const double s2 = (double) side[k] * (double) side[k];
        const double binPower = (m2 + s2) / spectrumPowerDivisor;

        while (band < numBands - 1 && ! (bandUpperHz[band] > f))
            ++band;

        if (f < highestBandHz)
            bandPower[band] += binPower;

        if (f < sideMidSplitHz)
        {
            sideLow += s2;
            midLow += m2;
        }
        else
        {
            sideHigh += s2;
            midHigh += m2;
        }

        const int split = f < lowSplitHz ? 0 : (f < highSplitHz ? 1 : 2);
        splitPower[split] += binPower;
    }

    Histogram* splitHists[3] = { &lowBandHist, &midBandHist, &highBandHist };
    for (size_t j = 0; j < 3; ++j)
        (*splitHists[j])[(size_t) histogramBin (10.0f * std::log10 ((float) splitPower[j] + 1.0e-12f))] += 1;
}

//==============================================================================
void AnalysisCapture::getSnapshot (AnalysisSnapshot& out)
{
    const juce::ScopedLock sl (lock);

    out = AnalysisSnapshot {};
    out.seconds = (double) hopSize * (double) frames / sampleRate;

    if (frames == 0)
        return;

    const auto nyquist = (float) (sampleRate / 2.0);

    for (size_t b = 0; b < (size_t) numBands; ++b)
    {
        // Level per octave; a band cut by the Nyquist frequency counts only its part below it.
        const auto meanPower = (float) (bandPower[b] / (double) frames);
        const float octaves = std::max (std::log2 (std::min (nyquist, bandUpperHz[b]) / bandLowerHz[b]), 0.1f);
        out.bandDb[b] = 10.0f * std::log10 (meanPower / octaves + 1.0e-20f);
    }

    out.integratedLufs = meter.integratedLufs.load();
    out.sideToMidDb = 10.0f * std::log10 ((float) ((sideHigh + 1.0e-20) / (midHigh + 1.0e-20)));
    out.bassSideToMidDb = 10.0f * std::log10 ((float) ((sideLow + 1.0e-20) / (midLow + 1.0e-20)));
    out.correlation = (float) (sumLR / std::sqrt (sumLL * sumRR + 1.0e-30));

    out.peakP90Db = percentile (peakHist, 0.9f);
    out.lowBandP90Db = percentile (lowBandHist, 0.9f);
    out.midBandP90Db = percentile (midBandHist, 0.9f);
    out.highBandP90Db = percentile (highBandHist, 0.9f);

    // Relative gate as EBU Tech 3342 sets it: 20 LU below the power mean of the short-term values
    // themselves. Gating against the integrated loudness instead would drop a quiet passage lying
    // just 20 LU down (a -40/-20 dB programme would read about 1.5 LU instead of 20).
    double shortTermEnergy = 0.0;
    int64_t shortTermCount = 0;
    for (int i = 0; i < histogramBins; ++i)
    {
        const auto count = shortTermHist[(size_t) i];
        shortTermEnergy += (double) count * std::pow (10.0, 0.1 * (double) histogramBinCentre (i));
        shortTermCount += count;
    }

    const float gate = shortTermCount > 0
                           ? std::max ((float) (10.0 * std::log10 (shortTermEnergy / (double) shortTermCount)) - 20.0f, -70.0f)
                           : -70.0f;
    Histogram gated = shortTermHist;
    for (int i = 0; i < histogramBins; ++i)
        if (histogramBinCentre (i) < gate)
            gated[(size_t) i] = 0;

    out.loudnessRange = percentile (gated, 0.95f) - percentile (gated, 0.1f);
}

void AnalysisCapture::reset()
{
    const juce::ScopedLock sl (lock);

    // Samples pushed after this point stay for the next drain.
    fifo.finishedRead (fifo.getNumReady());
    frameFill = 0;
    meter.clear();
    clearStatistics();
}

void AnalysisCapture::clearStatistics() noexcept
{
    frames = 0;
    zero (bandPower);
    sideHigh = midHigh = sideLow = midLow = 0.0;
    sumLR = sumLL = sumRR = 0.0;
    zero (peakHist);
    zero (shortTermHist);
    zero (lowBandHist);
    zero (midBandHist);
    zero (highBandHist);
}
