/*
 * Helpers for the chain tests. Modules and setModules switch the six stages on or off through
 * parameters, prepare sets up a stereo layout, process runs a buffer through in blocks, sine
 * builds test tones, and amplitudeAt reads one frequency's amplitude back out. CookbookSection
 * gives reference biquad responses to check measurements against. Tests set parameters and
 * modules, then call prepare, then process.
 */
#pragma once

#include <cmath>
#include <complex>

#include "processor/TorvalProcessor.h"
#include "support/ProcessorFixture.h"

namespace chaintest
{
    constexpr double pi = 3.14159265358979323846;

    // Every module off except the ones named; everything else at its default.
    struct Modules
    {
        bool eq = false, comp = false, mb = false, sat = false, stereo = false, lim = false;
    };

    // The pointer-to-member picks which flag to raise on a default Modules, so with (&Modules::eq)
    // turns on the EQ alone.
    inline Modules with (bool Modules::*module)
    {
        Modules m;
        m.*module = true;
        return m;
    }

    // All six switches are written on every call, so a stage switched on earlier does not stay on.
    inline void setModules (TorvalProcessor& p, Modules m)
    {
        setParam (p, "eqOn", m.eq ? 1.0f : 0.0f);
        setParam (p, "compOn", m.comp ? 1.0f : 0.0f);
        setParam (p, "mbOn", m.mb ? 1.0f : 0.0f);
        setParam (p, "satOn", m.sat ? 1.0f : 0.0f);
        setParam (p, "stereoOn", m.stereo ? 1.0f : 0.0f);
        setParam (p, "limOn", m.lim ? 1.0f : 0.0f);
    }

    inline void prepare (TorvalProcessor& p, double rate, int blockSize)
    {
        // The 2-in, 2-out layout and rate are set before prepareToPlay, so the processor prepares
        // for stereo at that rate.
        p.setPlayConfigDetails (2, 2, rate, blockSize);
        p.prepareToPlay (rate, blockSize);
    }

    // Runs a whole signal through the processor in place, in blocks of the given size.
    inline void process (TorvalProcessor& p, juce::AudioBuffer<float>& signal, int blockSize)
    {
        juce::MidiBuffer midi;
        for (int start = 0; start < signal.getNumSamples(); start += blockSize)
        {
            // The last block may be short: 1000 samples in blocks of 512 run as 512 and then 488.
            const int n = std::min (blockSize, signal.getNumSamples() - start);
            // The block points into signal's own channels at offset start, so processBlock
            // overwrites the signal in place.
            juce::AudioBuffer<float> block (signal.getArrayOfWritePointers(), signal.getNumChannels(), start, n);
            p.processBlock (block, midi);
        }
    }

    inline juce::AudioBuffer<float> sine (double frequency, double rate, int numSamples, float leftAmp, float rightAmp)
    {
        juce::AudioBuffer<float> b (2, numSamples);
        for (int i = 0; i < numSamples; ++i)
        {
            const auto s = (float) std::sin (2.0 * pi * frequency * i / rate);
            b.setSample (0, i, leftAmp * s);
            b.setSample (1, i, rightAmp * s);
        }
        return b;
    }

    // Amplitude of one frequency in x[0..n), by Hann-windowed correlation (many periods assumed).
    inline double amplitudeAt (const float* x, int n, double frequency, double rate)
    {
        std::complex<double> sum;
        double weights = 0.0;
        for (int i = 0; i < n; ++i)
        {
            // Hann weight. The n - 1 divisor makes the first and last weights zero, so n must be
            // above 1.
            const double w = 0.5 - 0.5 * std::cos (2.0 * pi * i / (n - 1));
            sum += w * (double) x[i] * std::polar (1.0, -2.0 * pi * frequency * i / rate);
            weights += w;
        }
        // Dividing by the summed weights removes the window's scaling. The factor 2 is needed
        // because a real sine splits its energy between +f and -f, so a 0.25 sine reads back as
        // about 0.25.
        return 2.0 * std::abs (sum) / weights;
    }

    inline double toDb (double gain) { return 20.0 * std::log10 (gain); }

    // Audio EQ Cookbook sections (R. Bristow-Johnson), evaluated on the unit circle.
    struct CookbookSection
    {
        double b0, b1, b2, a0, a1, a2;

        std::complex<double> at (double frequency, double rate) const
        {
            // z1 is e^(-jw), so the ratio below is H(z) evaluated at this frequency.
            const auto z1 = std::polar (1.0, -2.0 * pi * frequency / rate);
            const auto z2 = z1 * z1;
            return (b0 + b1 * z1 + b2 * z2) / (a0 + a1 * z1 + a2 * z2);
        }

        double gainDb (double frequency, double rate) const { return toDb (std::abs (at (frequency, rate))); }

        // The default q of 1/sqrt(2) is a Butterworth section, which reads -3.01 dB at f0.
        static CookbookSection highPass (double f0, double rate, double q = 1.0 / std::sqrt (2.0))
        {
            const double w0 = 2.0 * pi * f0 / rate, c = std::cos (w0), alpha = std::sin (w0) / (2.0 * q);
            return { (1 + c) / 2, -(1 + c), (1 + c) / 2, 1 + alpha, -2 * c, 1 - alpha };
        }

        static CookbookSection lowPass (double f0, double rate, double q = 1.0 / std::sqrt (2.0))
        {
            const double w0 = 2.0 * pi * f0 / rate, c = std::cos (w0), alpha = std::sin (w0) / (2.0 * q);
            return { (1 - c) / 2, 1 - c, (1 - c) / 2, 1 + alpha, -2 * c, 1 - alpha };
        }

        static CookbookSection peaking (double f0, double gainDb, double q, double rate)
        {
            // A is the square root of the linear gain. For +6 dB, A is about 1.41, and the centre
            // gain A squared is about 2.
            const double A = std::pow (10.0, gainDb / 40.0), w0 = 2.0 * pi * f0 / rate;
            const double c = std::cos (w0), alpha = std::sin (w0) / (2.0 * q);
            return { 1 + alpha * A, -2 * c, 1 - alpha * A, 1 + alpha / A, -2 * c, 1 - alpha / A };
        }

        // Shelf slope S = 1.
        static CookbookSection lowShelf (double f0, double gainDb, double rate)
        {
            const double A = std::pow (10.0, gainDb / 40.0), w0 = 2.0 * pi * f0 / rate;
            // With shelf slope 1 the cookbook's slope term reduces to sqrt(2). k is 2 sqrt(A)
            // alpha, shared by the numerator and the denominator.
            const double c = std::cos (w0), alpha = std::sin (w0) / 2.0 * std::sqrt (2.0), k = 2 * std::sqrt (A) * alpha;
            return { A * ((A + 1) - (A - 1) * c + k), 2 * A * ((A - 1) - (A + 1) * c), A * ((A + 1) - (A - 1) * c - k),
                     (A + 1) + (A - 1) * c + k, -2 * ((A - 1) + (A + 1) * c), (A + 1) + (A - 1) * c - k };
        }

        static CookbookSection highShelf (double f0, double gainDb, double rate)
        {
            const double A = std::pow (10.0, gainDb / 40.0), w0 = 2.0 * pi * f0 / rate;
            const double c = std::cos (w0), alpha = std::sin (w0) / 2.0 * std::sqrt (2.0), k = 2 * std::sqrt (A) * alpha;
            return { A * ((A + 1) + (A - 1) * c + k), -2 * A * ((A - 1) + (A + 1) * c), A * ((A + 1) + (A - 1) * c - k),
                     (A + 1) - (A - 1) * c + k, 2 * ((A - 1) - (A + 1) * c), (A + 1) - (A - 1) * c - k };
        }
    };
}
