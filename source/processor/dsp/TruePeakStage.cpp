#include "TruePeakStage.h"

#include <juce_dsp/juce_dsp.h>

#include <algorithm>
#include <cmath>

namespace
{
    constexpr double pi = 3.14159265358979323846;

    // Modified Bessel function of order 0 by its power series, 30 terms.
    double besselI0 (double y)
    {
        double sum = 1.0, term = 1.0;
        for (int k = 1; k < 30; ++k)
        {
            const double f = y / (2.0 * k);
            term *= f * f;
            sum += term;
        }
        return sum;
    }

    using Lanes = juce::dsp::SIMDRegister<float>;
    constexpr int laneCount = (int) Lanes::SIMDNumElements;
    constexpr int registersPerTap = TruePeakStage::numPhases / laneCount;
    static_assert (TruePeakStage::numPhases % laneCount == 0, "phases must fill whole registers");

    // Dot products of one channel's last 64 samples with every phase. Walking the taps outside
    // and the phases across the lanes keeps each phase's sum in tap order, with no reduction.
    inline void interpolate (const float* history, const float* table, float* out) noexcept
    {
        Lanes acc[registersPerTap];
        for (auto& a : acc)
            a = Lanes (0.0f);

        for (int m = 0; m < TruePeakStage::numTaps; ++m)
        {
            const auto x = Lanes::expand (history[m]);
            const float* row = table + m * TruePeakStage::numPhases;
            for (int k = 0; k < registersPerTap; ++k)
                acc[k] += x * Lanes::fromRawArray (row + k * laneCount);
        }

        for (int k = 0; k < registersPerTap; ++k)
            acc[k].copyToRawArray (out + k * laneCount);
    }

    inline float largestMagnitude (const float* values, float start) noexcept
    {
        float peak = start;
        for (int p = 1; p < TruePeakStage::numPhases; ++p)
        {
            const float v = std::abs (values[p]);
            peak = v > peak ? v : peak;
        }
        return peak;
    }
}

int TruePeakStage::prepare (double newSampleRate)
{
    sampleRate = newSampleRate;
    window = std::max (4, (int) std::lround (0.0005 * sampleRate));

    const double windowNorm = 427.56411572180474; // I0(8)
    for (int p = 0; p < numPhases; ++p)
    {
        const double frac = p * 0.0625;
        double h[numTaps];
        double sum = 0.0;

        for (int j = 0; j < numTaps; ++j)
        {
            const double x = (j - 31) - frac;
            const double sinc = std::abs (x) < 1e-12 ? 1.0 : std::sin (pi * x) / (pi * x);
            const double s = x / 32.5;
            const double kaiser = std::abs (s) >= 1.0 ? 0.0 : besselI0 (8.0 * std::sqrt (1.0 - s * s)) / windowNorm;
            h[j] = sinc * kaiser;
            sum += h[j];
        }

        // Each phase passes a constant unchanged.
        for (int j = 0; j < numTaps; ++j)
            coefficients[(size_t) (j * numPhases + p)] = (float) (h[j] / sum);
    }

    historyLeft.assign (2 * numTaps, 0.0f);
    historyRight.assign (2 * numTaps, 0.0f);
    delayLeft.assign ((size_t) window - 1, 0.0f);
    delayRight.assign ((size_t) window - 1, 0.0f);
    gainRing.assign ((size_t) window, 1.0f);
    smoothRing.assign ((size_t) window, 1.0f);
    peakRing.assign ((size_t) window, 0.0f);
    historyPos = delayPos = ringPos = 0;
    gain = 1.0;

    return window + 31;
}

void TruePeakStage::update (float ceilingDb, float releaseMs) noexcept
{
    // The 64-tap detector under-reads overshoot close to Nyquist (saturation and sharp attacks put
    // ringing there), so it aims a little below the ceiling to keep the real true peak under it.
    threshold = std::pow (10.0f, (ceilingDb - detectorMarginDb) * 0.05f);
    releaseCoeff = (float) std::exp (-1.0 / ((double) std::max (releaseMs, 1.0f) * 0.001 * sampleRate));
}

float TruePeakStage::process (float* left, float* right, int n, bool limiterOn) noexcept
{
    if (historyLeft.empty())
        return 0.0f;

    const float* table = coefficients.data();
    const int delayLength = window - 1;
    float estimate = 0.0f;

    for (int i = 0; i < n; ++i)
    {
        const auto hp = (size_t) historyPos;
        historyLeft[hp] = historyLeft[hp + numTaps] = left[i];
        historyRight[hp] = historyRight[hp + numTaps] = right[i];

        const float cL = historyLeft[hp + 32];
        const float cR = historyRight[hp + 32];

        alignas (64) float yL[numPhases];
        alignas (64) float yR[numPhases];
        interpolate (historyLeft.data() + hp + 1, table, yL);
        interpolate (historyRight.data() + hp + 1, table, yR);

        historyPos = historyPos + 1 == numTaps ? 0 : historyPos + 1;

        // Phase 0 is the centre sample itself.
        float peak = largestMagnitude (yL, std::abs (cL));
        peak = largestMagnitude (yR, std::max (peak, std::abs (cR)));

        // A NaN peak fails the comparison and asks for no reduction, so the gain state stays finite.
        const float required = (limiterOn && peak > threshold) ? threshold / peak : 1.0f;

        const auto rp = (size_t) ringPos;
        gainRing[rp] = required;
        float minimum = 1.0f;
        for (const float g : gainRing)
            minimum = std::min (minimum, g);

        if (gain > (double) minimum)
            gain = minimum;
        else
            gain = minimum + (gain - minimum) * (double) releaseCoeff;

        smoothRing[rp] = (float) gain;
        float total = 0.0f;
        for (const float g : smoothRing)
            total += g;
        const float average = std::min (total / (float) window, 1.0f);

        const int oldest = ringPos + 1 == window ? 0 : ringPos + 1;
        const float outputPeak = peakRing[(size_t) oldest] * average;
        estimate = outputPeak > estimate ? outputPeak : estimate;
        peakRing[rp] = peak;
        ringPos = oldest;

        const auto dp = (size_t) delayPos;
        left[i] = delayLeft[dp] * average;
        right[i] = delayRight[dp] * average;
        delayLeft[dp] = cL;
        delayRight[dp] = cR;
        delayPos = delayPos + 1 == delayLength ? 0 : delayPos + 1;
    }

    return estimate;
}
