#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>

// Single-precision exp and log10 without a library call and without branches, so that loops over
// them vectorise. Range reduction and polynomials after Cephes' expf and logf; exp stays within
// 1 ULP and log10 within 2 ULP of the standard library's functions (see the tests). Selects are integer
// masks: the compiler does not if-convert a float select that guards float arithmetic.
namespace fastmath
{
    inline float fromBits (std::int32_t bits) noexcept
    {
        float f;
        std::memcpy (&f, &bits, sizeof (f));
        return f;
    }

    inline std::int32_t toBits (float f) noexcept
    {
        std::int32_t bits;
        std::memcpy (&bits, &f, sizeof (bits));
        return bits;
    }

    // condition ? a : b with both already worked out, as a bit mask, which vectorises.
    inline float select (bool condition, float a, float b) noexcept
    {
        const std::int32_t mask = -(std::int32_t) condition;
        return fromBits ((toBits (a) & mask) | (toBits (b) & ~mask));
    }

    // e^x for |x| < 1e9; below -87 the result stays at about 1e-38, above 88 at about 2e38.
    inline float exp (float x) noexcept
    {
        constexpr float roundingBias = 12582912.0f; // 1.5 x 2^23: adding and removing it rounds to an integer
        const float n = (x * 1.44269504088896341f + roundingBias) - roundingBias;
        float r = x - n * 0.693359375f;
        r = r - n * -2.12194440e-4f;
        const float p = ((((((1.9875691500e-4f * r + 1.3981999507e-3f) * r + 8.3334519073e-3f) * r
                            + 4.1665795894e-2f) * r + 1.6666665459e-1f) * r + 5.0000001201e-1f) * (r * r)) + r + 1.0f;
        const std::int32_t k = std::clamp ((std::int32_t) n, -126, 127);
        return p * fromBits ((k + 127) << 23);
    }

    // Natural logarithm of a positive normal x (anything else gives a finite, meaningless value).
    inline float log (float x) noexcept
    {
        const std::int32_t bits = toBits (x);
        const std::int32_t mantissa = (bits & 0x007fffff) | 0x3f000000; // [0.5, 1)
        const std::int32_t low = ~((0x3f3504f2 - mantissa) >> 31);        // all ones below sqrt (0.5): doubled
        const float e = (float) (((bits >> 23) & 0xff) - 126 + low);
        const float f = fromBits (mantissa + (low & 0x00800000)) - 1.0f;
        const float z = f * f;
        float y = ((((((((7.0376836292e-2f * f - 1.1514610310e-1f) * f + 1.1676998740e-1f) * f - 1.2420140846e-1f) * f
                      + 1.4249322787e-1f) * f - 1.6668057665e-1f) * f + 2.0000714765e-1f) * f - 2.4999993993e-1f) * f
                   + 3.3333331174e-1f) * f * z;
        y += -2.12194440e-4f * e;
        y += -0.5f * z;
        return (f + y) + 0.693359375f * e;
    }

    inline float log10 (float x) noexcept
    {
        return log (x) * 0.434294481903251828f;
    }
}
