#pragma once

#include <complex>
#include <juce_dsp/juce_dsp.h>
#include <vector>

namespace velm::torval::ui
{
    // Magnitudes of the lower half of the spectrum of a real frame, from one complex transform
    // of half the frame's size: the even and odd samples ride as real and imaginary parts and
    // are split apart afterwards. Half the work of transforming the frame as complex numbers.
    class RealMagnitudes
    {
    public:
        explicit RealMagnitudes (int order);

        int size() const noexcept { return n; }

        // in: n samples; out: n / 2 magnitudes, bins 0 to n / 2 - 1.
        void perform (const float* in, float* out);

    private:
        int n;
        juce::dsp::FFT half;
        std::vector<std::complex<float>> packed, transformed, twiddles;
    };
}
