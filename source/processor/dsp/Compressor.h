#pragma once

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
        // Below the knee's lower edge the gain computer yields 0; skipping the logarithm
        // there changes nothing (the knee curve itself is 0 at that edge).
        kneeStartLevel = std::pow (10.0f, (thresholdDb - 0.5f * kneeDb) * 0.05f);
    }

    // Gain computer and envelope (steps 1-5): returns the smoothed reduction in dB.
    float computeReduction (float left, float right) noexcept
    {
        const float p = std::max (std::abs (left), std::abs (right));
        float r = 0.0f;

        if (p > kneeStartLevel)
        {
            const float v = 20.0f * std::log10 (std::max (1.0e-9f, p));
            const float over = v - thresholdDb;
            const float slope = 1.0f - 1.0f / ratio;
            const float w = kneeDb;

            if (2.0f * over < -w)
                r = 0.0f;
            else if (2.0f * over > w)
                r = over * slope;
            else
                r = slope * (over + w * 0.5f) * (over + w * 0.5f) / (2.0f * w);
        }

        const float k = r > envelopeDb ? attackCoeff : releaseCoeff;
        envelopeDb = r + (envelopeDb - r) * k;
        maxReductionDb = std::max (maxReductionDb, envelopeDb);
        return envelopeDb;
    }

    // Step 6: the linear gain for a reduction, with the make-up gain.
    float gainFor (float reductionDb) const noexcept
    {
        const float db = makeupDb - reductionDb;
        return db == 0.0f ? 1.0f : std::exp (db * 0.115129255f); // 10^(dB / 20)
    }

    void reset (double newSampleRate) noexcept
    {
        sampleRate = newSampleRate;
        envelopeDb = 0.0f;
    }

private:
    float kneeStartLevel = 0.0f;
};
