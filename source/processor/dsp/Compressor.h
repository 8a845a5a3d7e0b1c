#pragma once

#include "Decibels.h"
#include "FastMath.h"

#include <algorithm>
#include <cmath>

// Stereo-linked peak compressor with a soft knee; the envelope smooths the gain
// reduction in dB after the gain computer. Serves GLUE and the three bands.
struct Compressor
{
    float thresholdDb = 0.0f;
    float ratio = 1.0f;
    float kneeDb = 6.0f;
    float makeupDb = 0.0f;
    float attackCoeff = 0.0f;
    float releaseCoeff = 0.0f;
    float envelopeDb = 0.0f;
    double sampleRate = 44100.0;
    float maxReductionDb = 0.0f;

    static float timeCoefficient (float milliseconds, float minimumMs, double rate) noexcept
    {
        return (float) std::exp (-1.0 / ((double) std::max (milliseconds, minimumMs) * 0.001 * rate));
    }

    void setParameters (float thresholdDbIn, float ratioIn, float makeupDbIn, float attackMs, float releaseMs) noexcept
    {
        thresholdDb = thresholdDbIn;
        ratio = std::max (ratioIn, 1.0f);
        makeupDb = makeupDbIn;
        attackCoeff = timeCoefficient (attackMs, 0.01f, sampleRate);
        releaseCoeff = timeCoefficient (releaseMs, 1.0f, sampleRate);
        // Below the knee's lower edge the gain computer yields exactly 0 (the knee curve
        // itself is 0 at that edge), whatever the rounding of the logarithm.
        kneeStartLevel = decibels::toGain (thresholdDb - 0.5f * kneeDb);
    }

    // Gain computer: the static reduction in dB for one sample pair.
    float targetReduction (float left, float right) const noexcept
    {
        const float p = std::max (std::abs (left), std::abs (right));
        const float v = 20.0f * fastmath::log10 (p); // used only above the knee's lower edge
        const float over = v - thresholdDb;
        const float slope = 1.0f - 1.0f / ratio;
        const float w = kneeDb;

        // Every branch worked out, then one picked by masks, so that loops over it vectorise.
        const float above = over * slope;
        const float kneeOver = over + w * 0.5f;
        const float inKnee = slope * (kneeOver * kneeOver) / (2.0f * w);
        const float r = fastmath::select (2.0f * over > w, above, inKnee);
        return fastmath::select ((2.0f * over < -w) | ! (p > kneeStartLevel), 0.0f, r);
    }

    // Envelope: smooths one target reduction.
    float follow (float r) noexcept
    {
        const float k = r > envelopeDb ? attackCoeff : releaseCoeff;
        envelopeDb = r + (envelopeDb - r) * k;
        maxReductionDb = std::max (maxReductionDb, envelopeDb);
        return envelopeDb;
    }

    // Gain computer and envelope: returns the smoothed reduction in dB.
    float computeReduction (float left, float right) noexcept
    {
        return follow (targetReduction (left, right));
    }

    // The linear gain for a reduction, with the make-up gain.
    float gainFor (float reductionDb) const noexcept
    {
        return fastmath::exp ((makeupDb - reductionDb) * 0.115129255f); // 10^(dB / 20), exactly 1 at 0 dB
    }

    // gainFor (computeReduction (left[i], right[i])) for a run of samples. Only the envelope is a
    // recursion; the gain computer and the gains run as separate loops, which vectorise.
    void computeGains (const float* left, const float* right, float* gains, int n) noexcept
    {
        for (int i = 0; i < n; ++i)
            gains[i] = targetReduction (left[i], right[i]);
        float envelope = envelopeDb, largest = maxReductionDb; // locals: the gains cannot alias them
        for (int i = 0; i < n; ++i)
        {
            const float r = gains[i];
            const float k = r > envelope ? attackCoeff : releaseCoeff;
            envelope = r + (envelope - r) * k;
            largest = std::max (largest, envelope);
            gains[i] = envelope;
        }
        envelopeDb = envelope;
        maxReductionDb = largest;
        for (int i = 0; i < n; ++i)
            gains[i] = gainFor (gains[i]);
    }

    void reset (double newSampleRate) noexcept
    {
        sampleRate = newSampleRate;
        envelopeDb = 0.0f;
    }

private:
    float kneeStartLevel = 0.0f;
};
