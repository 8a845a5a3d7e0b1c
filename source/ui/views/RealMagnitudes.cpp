/*
 * Computes the magnitude spectrum of a real frame of n samples. It packs sample pairs into n / 2
 * complex values, runs one half-size complex transform, and separates the even and odd parts with
 * precomputed twiddles W^k = e^(-2 pi i k / n).
 */
#include "RealMagnitudes.h"

#include <cmath>

namespace velm::torval::ui
{
    RealMagnitudes::RealMagnitudes (int order)
        : n (1 << order), half (order - 1),
          packed ((size_t) (n / 2)), transformed ((size_t) (n / 2)), twiddles ((size_t) (n / 2))
    {
        for (int k = 0; k < n / 2; ++k)
        {
            const double phase = -2.0 * juce::MathConstants<double>::pi * k / n;
            twiddles[(size_t) k] = { (float) std::cos (phase), (float) std::sin (phase) };
        }
    }

    void RealMagnitudes::perform (const float* in, float* out)
    {
        const int m = n / 2;
        for (int j = 0; j < m; ++j)
            packed[(size_t) j] = { in[2 * j], in[2 * j + 1] };

        half.perform (packed.data(), transformed.data(), false);

        // E (evens) = (Z[k] + conj Z[m - k]) / 2, O (odds) = (Z[k] - conj Z[m - k]) / 2i,
        // X[k] = E + W^k O.
        for (int k = 0; k < m; ++k)
        {
            const auto z = transformed[(size_t) k];
            // Masking by m - 1 maps k = 0 to bin 0 rather than bin m, which the half-size
            // transform does not have.
            const auto zc = std::conj (transformed[(size_t) ((m - k) & (m - 1))]);
            const auto even = 0.5f * (z + zc);
            const auto diff = 0.5f * (z - zc);
            // Division by i: (a + bi) / i is b - ai.
            const std::complex<float> odd (diff.imag(), -diff.real());
            const auto x = even + twiddles[(size_t) k] * odd;
            out[k] = std::sqrt (x.real() * x.real() + x.imag() * x.imag());
        }
    }
}
