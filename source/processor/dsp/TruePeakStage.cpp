#include "TruePeakStage.h"
#include "Decibels.h"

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

    // Phase 16 - p is phase p mirrored in time, so with u = c[j][p], v = c[63 - j][p],
    // S = x[j] + x[63 - j] and D = x[j] - x[63 - j] the pair comes from one half-length pass:
    // y[p] = sum ((u + v) / 2) S + ((u - v) / 2) D and y[16 - p] = the same with the D part negated.
    constexpr int halfTaps = TruePeakStage::numTaps / 2;
    constexpr int foldedPhases = TruePeakStage::numPhases / 2; // phases 1..8 in lanes 0..7
    constexpr int registersPerFold = foldedPhases / laneCount;
    static_assert (foldedPhases % laneCount == 0, "folded phases must fill whole registers");

    // The largest magnitude of every phase but 0 (the centre sample itself) of both channels,
    // lanes walking the phases so no sum needs a horizontal reduction; the channels share the
    // table loads and give the adder independent chains.
    inline float interpolatedPeak (const float* historyL, const float* historyR, const float* even, const float* odd) noexcept
    {
        alignas (16) float sumL[halfTaps], diffL[halfTaps], sumR[halfTaps], diffR[halfTaps];
        for (int j = 0; j < halfTaps; ++j)
        {
            sumL[j] = historyL[j] + historyL[TruePeakStage::numTaps - 1 - j];
            diffL[j] = historyL[j] - historyL[TruePeakStage::numTaps - 1 - j];
            sumR[j] = historyR[j] + historyR[TruePeakStage::numTaps - 1 - j];
            diffR[j] = historyR[j] - historyR[TruePeakStage::numTaps - 1 - j];
        }

        Lanes evenL[registersPerFold], oddL[registersPerFold], evenR[registersPerFold], oddR[registersPerFold];
        for (int k = 0; k < registersPerFold; ++k)
            evenL[k] = oddL[k] = evenR[k] = oddR[k] = Lanes (0.0f);

        for (int j = 0; j < halfTaps; ++j)
        {
            const auto sL = Lanes::expand (sumL[j]), dL = Lanes::expand (diffL[j]);
            const auto sR = Lanes::expand (sumR[j]), dR = Lanes::expand (diffR[j]);
            for (int k = 0; k < registersPerFold; ++k)
            {
                const auto e = Lanes::fromRawArray (even + j * foldedPhases + k * laneCount);
                const auto o = Lanes::fromRawArray (odd + j * foldedPhases + k * laneCount);
                evenL[k] += sL * e;
                oddL[k] += dL * o;
                evenR[k] += sR * e;
                oddR[k] += dR * o;
            }
        }

        auto peak = Lanes (0.0f);
        for (int k = 0; k < registersPerFold; ++k)
        {
            peak = Lanes::max (peak, Lanes::max (Lanes::abs (evenL[k] + oddL[k]), Lanes::abs (evenL[k] - oddL[k])));
            peak = Lanes::max (peak, Lanes::max (Lanes::abs (evenR[k] + oddR[k]), Lanes::abs (evenR[k] - oddR[k])));
        }

        float largest = peak.get (0);
        for (size_t lane = 1; lane < (size_t) laneCount; ++lane)
            largest = std::max (largest, peak.get (lane));
        return largest;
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

    for (int j = 0; j < numTaps / 2; ++j)
    {
        for (int p = 1; p <= numPhases / 2; ++p)
        {
            const double u = coefficient (j, p), v = coefficient (numTaps - 1 - j, p);
            foldedEven[(size_t) (j * (numPhases / 2) + p - 1)] = (float) (0.5 * (u + v));
            foldedOdd[(size_t) (j * (numPhases / 2) + p - 1)] = (float) (0.5 * (u - v));
        }
    }

    historyLeft.assign (2 * numTaps, 0.0f);
    historyRight.assign (2 * numTaps, 0.0f);
    delayLeft.assign ((size_t) window - 1, 0.0f);
    delayRight.assign ((size_t) window - 1, 0.0f);
    // Padded with unity to whole groups of four, which never lowers the minimum.
    gainRing.assign ((size_t) ((window + 3) / 4 * 4), 1.0f);
    smoothRing.assign (gainRing.size(), 0.0f); // the padding adds nothing to the sum
    std::fill (smoothRing.begin(), smoothRing.begin() + window, 1.0f);
    peakRing.assign ((size_t) window, 0.0f);
    historyPos = delayPos = ringPos = 0;
    gain = 1.0;

    return window + 31;
}

void TruePeakStage::update (float ceilingDb, float releaseMs) noexcept
{
    // The 64-tap detector under-reads overshoot close to Nyquist (saturation and sharp attacks put
    // ringing there), so it aims a little below the ceiling to keep the real true peak under it.
    threshold = decibels::toGain (ceilingDb - detectorMarginDb);
    releaseCoeff = (float) std::exp (-1.0 / ((double) std::max (releaseMs, 1.0f) * 0.001 * sampleRate));
}

float TruePeakStage::process (float* left, float* right, int n, bool limiterOn) noexcept
{
    if (historyLeft.empty())
        return 0.0f;

    const float* even = foldedEven.data();
    const float* odd = foldedOdd.data();
    const int delayLength = window - 1;
    float estimate = 0.0f;

    for (int i = 0; i < n; ++i)
    {
        const auto hp = (size_t) historyPos;
        historyLeft[hp] = historyLeft[hp + numTaps] = left[i];
        historyRight[hp] = historyRight[hp + numTaps] = right[i];

        const float cL = historyLeft[hp + 32];
        const float cR = historyRight[hp + 32];

        // Phase 0 is the centre sample itself.
        const float peak = std::max (interpolatedPeak (historyLeft.data() + hp + 1, historyRight.data() + hp + 1, even, odd),
                                     std::max (std::abs (cL), std::abs (cR)));

        historyPos = historyPos + 1 == numTaps ? 0 : historyPos + 1;

        // A NaN peak fails the comparison and asks for no reduction, so the gain state stays finite.
        const float required = (limiterOn && peak > threshold) ? threshold / peak : 1.0f;

        const auto rp = (size_t) ringPos;
        gainRing[rp] = required;
        float m0 = 1.0f, m1 = 1.0f, m2 = 1.0f, m3 = 1.0f; // four chains: the minimum is exact in any order
        for (size_t j = 0; j < gainRing.size(); j += 4)
        {
            m0 = std::min (m0, gainRing[j]);
            m1 = std::min (m1, gainRing[j + 1]);
            m2 = std::min (m2, gainRing[j + 2]);
            m3 = std::min (m3, gainRing[j + 3]);
        }
        const float minimum = std::min (std::min (m0, m1), std::min (m2, m3));

        if (gain > (double) minimum)
            gain = minimum;
        else
            gain = minimum + (gain - minimum) * (double) releaseCoeff;

        // A fresh float sum over the whole window each sample: nothing accumulates, so the
        // average is exactly 1 again once every entry is back at unity.
        smoothRing[rp] = (float) gain;
        float s0 = 0.0f, s1 = 0.0f, s2 = 0.0f, s3 = 0.0f; // four chains, like the minimum
        for (size_t j = 0; j < smoothRing.size(); j += 4)
        {
            s0 += smoothRing[j];
            s1 += smoothRing[j + 1];
            s2 += smoothRing[j + 2];
            s3 += smoothRing[j + 3];
        }
        const float average = std::min (((s0 + s1) + (s2 + s3)) / (float) window, 1.0f);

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
