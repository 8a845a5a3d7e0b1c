#include "Spectrum.h"

#include <cmath>

#include "processor/TorvalProcessor.h"

namespace velm::torval::ui
{
    namespace
    {
        double sliceEdgeHz (int edge) { return 20.0 * std::pow (1000.0, (double) edge / Spectrum::numPoints); }
    }

    Spectrum::Spectrum (TorvalProcessor& p)
        : processor (p),
          fft (fftOrder),
          window ((size_t) fftSize),
          fftData ((size_t) (2 * fftSize), 0.0f)
    {
        double sum = 0.0;
        for (int n = 0; n < fftSize; ++n)
        {
            window[(size_t) n] = (float) (0.5 - 0.5 * std::cos (2.0 * juce::MathConstants<double>::pi * n / (fftSize - 1)));
            sum += window[(size_t) n];
        }
        // Normalised so a full-scale sine on a bin centre reads 2 x 1024 in its bin.
        const auto scale = (float) (fftSize / sum);
        for (auto& w : window)
            w *= scale;

        for (auto& row : levelsDb)
            std::fill (std::begin (row), std::end (row), -120.0f);

        setInterceptsMouseClicks (false, false);
        startTimer (33);
    }

    Spectrum::~Spectrum()
    {
        stopTimer();
    }

    double Spectrum::pointCentreHz (int point)
    {
        return 20.0 * std::pow (1000.0, (point + 0.5) / numPoints);
    }

    void Spectrum::timerCallback()
    {
        analyseChannel (0);
        analyseChannel (1);
        repaint();
    }

    void Spectrum::analyseChannel (int which)
    {
        if (which < 0 || which > 1)
            return;

        // The ring is read without a lock. Masking keeps every read inside the ring whatever the
        // index holds; (w - size + j) mod size is (w + j) mod size for a power-of-two size.
        const int w = processor.scopeWriteIndex.load();
        const auto& ring = processor.scopeBuffers[which];
        constexpr int mask = TorvalProcessor::scopeSize - 1;
        static_assert (TorvalProcessor::scopeSize == fftSize, "one ring fills one FFT frame");

        for (int j = 0; j < fftSize; ++j)
            fftData[(size_t) j] = ring[(int) (((unsigned) w + (unsigned) j) & (unsigned) mask)].load (std::memory_order_relaxed) * window[(size_t) j];
        std::fill (fftData.begin() + fftSize, fftData.end(), 0.0f);

        fft.performFrequencyOnlyForwardTransform (fftData.data());

        const double fs = processor.getSampleRate() > 0.0 ? processor.getSampleRate() : 48000.0;
        auto* row = levelsDb[which];

        for (int i = 0; i < numPoints; ++i)
        {
            const double fLo = sliceEdgeHz (i), fHi = sliceEdgeHz (i + 1);
            const int lo = juce::jlimit (1, fftSize / 2 - 1, (int) std::floor (fLo * fftSize / fs));
            const int hi = (int) std::ceil (fHi * fftSize / fs);
            const int end = hi <= lo ? lo + 1 : std::min (hi, fftSize / 2);

            float peak = 0.0f;
            for (int k = lo; k < end; ++k)
                peak = std::max (peak, fftData[(size_t) k]);

            const float ratio = peak / 1024.0f;
            const float level = ratio > 0.0f ? std::max (-140.0f, 20.0f * std::log10 (ratio)) : -140.0f;
            // +3 dB per octave about 1 kHz, so pink noise reads flat.
            const auto v = level + (float) (10.0 * std::log10 (pointCentreHz (i) / 1000.0));

            row[i] = v > row[i] ? v : std::max (row[i] - 1.2f, v);
        }
    }

    void Spectrum::paint (juce::Graphics&)
    {
    }
}
