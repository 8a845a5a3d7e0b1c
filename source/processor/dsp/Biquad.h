/*
 * A second-order filter section in transposed direct form II that keeps separate memory for
 * channels 0 and 1, with coefficient designs from the Audio EQ Cookbook formulas. Each design
 * setter rewrites only the five normalised coefficients and leaves the memory alone, so a section
 * can be retuned mid-stream without clearing it. BiquadRunner copies one channel's memory and the
 * coefficients into locals for a run of samples, and store() writes only the memory back.
 */
#pragma once

#include <algorithm>
#include <cmath>

// One second-order section, transposed direct form II, double precision, two channels.
// Coefficients are stored divided by a0. A new section passes its input unchanged.
struct Biquad
{
    // The defaults give y = x with no feedback, so an untuned section passes audio through.
    double b0 = 1.0, b1 = 0.0, b2 = 0.0, a1 = 0.0, a2 = 0.0;
    // Indexed by channel, so ch must be 0 or 1 in every call that takes one.
    double s1[2] {}, s2[2] {};

    // Runs in double and rounds to float only on return: y = b0·x + s1, then s1 takes b1·x − a1·y
    // + s2 and s2 takes b2·x − a2·y for the next sample.
    float process (int ch, float input) noexcept
    {
        const double x = (double) input;
        const double y = b0 * x + s1[ch];
        s1[ch] = b1 * x - a1 * y + s2[ch];
        s2[ch] = b2 * x - a2 * y;
        return (float) y;
    }

    // Clears only the memory; the coefficients stay as set.
    void reset() noexcept
    {
        s1[0] = s1[1] = s2[0] = s2[1] = 0.0;
    }

    // na0 must be nonzero; in the designs below it is 1 + alpha or a shelf term built on k.
    void setCoefficients (double nb0, double nb1, double nb2, double na0, double na1, double na2) noexcept
    {
        b0 = nb0 / na0;
        b1 = nb1 / na0;
        b2 = nb2 / na0;
        a1 = na1 / na0;
        a2 = na2 / na0;
    }

    // Audio EQ Cookbook designs. Frequencies are clamped to [5, 0.49 x rate]; gains in dB.
    struct Angle
    {
        double c, s;
    };

    static Angle angleFor (double frequency, double sampleRate) noexcept
    {
        // The upper clamp keeps w0 below π. For example, 30000 Hz at 48000 Hz becomes 23520 Hz, so
        // w0 ≈ 0.98π. std::clamp also needs 5 ≤ 0.49 × rate, which means a rate of at least about
        // 10.2 Hz.
        const double f = std::clamp (frequency, 5.0, 0.49 * sampleRate);
        const double w0 = 2.0 * 3.14159265358979323846 * f / sampleRate;
        return { std::cos (w0), std::sin (w0) };
    }

    void setHighPass (double frequency, double sampleRate) noexcept
    {
        const auto [c, s] = angleFor (frequency, sampleRate);
        // Dividing by about √2 equals sin(w0)/(2Q) with Q ≈ 0.707, which gives a Butterworth
        // response. Two such sections in series give a fourth-order slope.
        const double alpha = s / 1.4142;
        setCoefficients ((1.0 + c) / 2.0, -(1.0 + c), (1.0 + c) / 2.0, 1.0 + alpha, -2.0 * c, 1.0 - alpha);
    }

    void setLowPass (double frequency, double sampleRate) noexcept
    {
        const auto [c, s] = angleFor (frequency, sampleRate);
        const double alpha = s / 1.41421356;
        setCoefficients ((1.0 - c) / 2.0, 1.0 - c, (1.0 - c) / 2.0, 1.0 + alpha, -2.0 * c, 1.0 - alpha);
    }

    void setPeaking (double frequency, double gainDb, double q, double sampleRate) noexcept
    {
        const auto [c, s] = angleFor (frequency, sampleRate);
        // A is the square root of the linear gain. At +6 dB, A ≈ 1.41 and the centre gain is A² ≈
        // 2. At 0 dB, A = 1, numerator and denominator match, and the section passes input
        // unchanged.
        const double A = std::pow (10.0, gainDb / 40.0);
        const double alpha = s / (2.0 * q);
        setCoefficients (1.0 + alpha * A, -2.0 * c, 1.0 - alpha * A, 1.0 + alpha / A, -2.0 * c, 1.0 - alpha / A);
    }

    void setLowShelf (double frequency, double gainDb, double sampleRate) noexcept
    {
        const auto [c, s] = angleFor (frequency, sampleRate);
        const double A = std::pow (10.0, gainDb / 40.0);
        const double alpha = s / 1.4142;
        // With this alpha the shelf slope is 1. At 0 dB, A = 1, so b0 = a0 = 2 + k, b1 = a1 = −4c
        // and b2 = a2 = 2 − k, which makes the section an identity.
        const double k = 2.0 * std::sqrt (A) * alpha;
        setCoefficients (A * ((A + 1.0) - (A - 1.0) * c + k),
                         2.0 * A * ((A - 1.0) - (A + 1.0) * c),
                         A * ((A + 1.0) - (A - 1.0) * c - k),
                         (A + 1.0) + (A - 1.0) * c + k,
                         -2.0 * ((A - 1.0) + (A + 1.0) * c),
                         (A + 1.0) + (A - 1.0) * c - k);
    }

    void setHighShelf (double frequency, double gainDb, double sampleRate) noexcept
    {
        const auto [c, s] = angleFor (frequency, sampleRate);
        const double A = std::pow (10.0, gainDb / 40.0);
        const double alpha = s / 1.4142;
        const double k = 2.0 * std::sqrt (A) * alpha;
        setCoefficients (A * ((A + 1.0) + (A - 1.0) * c + k),
                         -2.0 * A * ((A - 1.0) + (A + 1.0) * c),
                         A * ((A + 1.0) + (A - 1.0) * c - k),
                         (A + 1.0) - (A - 1.0) * c + k,
                         2.0 * ((A - 1.0) - (A + 1.0) * c),
                         (A + 1.0) - (A - 1.0) * c - k);
    }
};

// One section's coefficients and one channel's memory held in locals for a run of samples;
// computes exactly what Biquad::process does. store() hands the memory back.
struct BiquadRunner
{
    // Coefficients are copied once per run; changing the source Biquad during a run has no effect
    // on it.
    double b0, b1, b2, a1, a2, s1, s2;

    BiquadRunner (const Biquad& q, int ch) noexcept
        : b0 (q.b0), b1 (q.b1), b2 (q.b2), a1 (q.a1), a2 (q.a2), s1 (q.s1[ch]), s2 (q.s2[ch]) {}

    float process (float input) noexcept
    {
        const double x = (double) input;
        const double y = b0 * x + s1;
        s1 = b1 * x - a1 * y + s2;
        s2 = b2 * x - a2 * y;
        return (float) y;
    }

    // Writes back only s1 and s2. Skipping this call would make the next run start from the old
    // memory.
    void store (Biquad& q, int ch) const noexcept
    {
        q.s1[ch] = s1;
        q.s2[ch] = s2;
    }
};
