#include <gtest/gtest.h>

#include <cmath>

#include "ui/views/RealMagnitudes.h"

using velm::torval::ui::RealMagnitudes;

// The half-size transform gives the magnitudes JUCE's full-size transform of the same real frame
// gives, bin for bin: noise, a sine between bins, a bin-centre sine at the top bin, DC and silence.
TEST (RealMagnitudes, MatchTheFullSizeTransformOfTheSameFrame)
{
    constexpr int order = 12, n = 1 << order;
    juce::Random random (11);
    auto noise = [&random] (int) { return random.nextFloat() * 2.0f - 1.0f; };
    auto sine = [] (int i) { return (float) std::sin (2.0 * juce::MathConstants<double>::pi * 100.37 * i / n); };
    auto topBin = [] (int i) { return 0.25f * (float) std::cos (2.0 * juce::MathConstants<double>::pi * (n / 2 - 1) * i / n); };
    auto dc = [] (int) { return 0.5f; };
    auto silence = [] (int) { return 0.0f; };
    const std::function<float (int)> frames[] = { noise, sine, topBin, dc, silence };

    RealMagnitudes half (order);
    juce::dsp::FFT full (order);
    int frameIndex = 0;
    for (const auto& frame : frames)
    {
        std::vector<float> in ((size_t) n), out ((size_t) n / 2), reference ((size_t) (2 * n), 0.0f);
        for (int i = 0; i < n; ++i)
            in[(size_t) i] = reference[(size_t) i] = frame (i);

        half.perform (in.data(), out.data());
        full.performFrequencyOnlyForwardTransform (reference.data(), true);

        float largest = 0.0f;
        for (int k = 0; k < n / 2; ++k)
            largest = std::max (largest, reference[(size_t) k]);
        for (int k = 0; k < n / 2; ++k)
            ASSERT_NEAR (out[(size_t) k], reference[(size_t) k], 1.0e-5f * std::max (1.0f, largest)) << "frame " << frameIndex << " bin " << k;
        ++frameIndex;
    }
}
