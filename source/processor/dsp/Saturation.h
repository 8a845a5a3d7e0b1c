#pragma once

#include "FastMath.h"

#include <algorithm>
#include <cmath>

// SATURATE's mixed soft clipper, x + mix (tanh (drive x) / drive - x), at the oversampled rate.
namespace saturation
{
    // Single-precision tanh without a library call, so that loops over it vectorise. Below 2 a
    // [7/6] Pade approximant (relative error under 1.2e-8); above, 1 - 2 / (e^2|x| + 1), where
    // the exponential's own error of about 1e-6 shrinks by e^2|x| before it reaches the result.
    inline float tanh (float x) noexcept
    {
        const float c = std::clamp (x, -2.0f, 2.0f);
        const float c2 = c * c;
        const float pade = c * (135135.0f + c2 * (17325.0f + c2 * (378.0f + c2)))
                         / (135135.0f + c2 * (62370.0f + c2 * (3150.0f + c2 * 28.0f)));

        // e^y for y = 2|x| in [4, 18]: y = n ln 2 + r with |r| <= ln 2 / 2, a Taylor series for e^r.
        const float y = 2.0f * std::clamp (std::abs (x), 2.0f, 9.0f);
        const int n = (int) (y * 1.44269504f + 0.5f);
        const float r = y - (float) n * 0.693147181f;
        const float er = 1.0f + r * (1.0f + r * (0.5f + r * (1.0f / 6.0f + r * (1.0f / 24.0f + r * (1.0f / 120.0f)))));
        const float far = 1.0f - 2.0f / (er * fastmath::fromBits ((n + 127) << 23) + 1.0f);

        return std::abs (x) < 2.0f ? pade : (x < 0.0f ? -far : far);
    }

    inline float shape (float x, float drive, float mix) noexcept
    {
        return x + mix * (saturation::tanh (drive * x) / drive - x);
    }

    // The whole run at one mix: the common case, written so that it vectorises.
    inline void process (float* samples, int n, float drive, float mix) noexcept
    {
        for (int i = 0; i < n; ++i)
            samples[i] = shape (samples[i], drive, mix);
    }
}
