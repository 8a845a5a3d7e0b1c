/*
 * Checks the fast exp and log10 against the standard library across wide input ranges, measuring
 * error in units in the last place, and checks that exp stays finite and positive far outside its
 * range and that select picks by its condition.
 */
#include <gtest/gtest.h>

#include "processor/dsp/FastMath.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace
{
    // Distance in representable floats; both arguments finite.
    std::int64_t ulpDistance (float a, float b)
    {
        auto ordered = [] (float f)
        {
            const std::int64_t bits = fastmath::toBits (f);
            // Maps negative floats below zero in order: -0.0f has bits INT32_MIN and becomes 0,
            // like +0.0f, and the smallest negative denormal becomes -1.
            return bits < 0 ? (std::int64_t) INT32_MIN - bits : bits;
        };
        return std::llabs (ordered (a) - ordered (b));
    }

    // Every 97th float from `from` to `to` (positive, increasing), plus the end points.
    template <typename Check>
    void sweep (float from, float to, Check check)
    {
        // For positive floats the bit pattern rises with the value, so stepping the bits walks the
        // floats in order.
        for (std::int32_t bits = fastmath::toBits (from); bits <= fastmath::toBits (to); bits += 97)
            check (fastmath::fromBits (bits));
        // The stride may step past `to`, so the end point is checked on its own.
        check (to);
    }
}

TEST (FastMath, ExpIsWithinOneUlpOfTheLibrary)
{
    auto check = [] (float x) { ASSERT_LE (ulpDistance (fastmath::exp (x), std::exp (x)), 1) << x; };
    sweep (1.0e-30f, 88.0f, check);
    sweep (1.0e-30f, 87.0f, [&] (float x) { check (-x); });
    EXPECT_EQ (fastmath::exp (0.0f), 1.0f); // the compressors rely on unity gain at 0 dB
}

TEST (FastMath, Log10IsWithinTwoUlpOfTheLibrary)
{
    sweep (1.0e-9f, 1.0e9f, [] (float x) { ASSERT_LE (ulpDistance (fastmath::log10 (x), std::log10 (x)), 2) << x; });
    EXPECT_EQ (fastmath::log10 (1.0f), 0.0f);
}

TEST (FastMath, ExpStaysFiniteAndPositiveOutsideItsRange)
{
    for (const float x : { -1.0e6f, -200.0f, -87.5f, 88.5f, 200.0f, 1.0e6f })
    {
        const float y = fastmath::exp (x);
        EXPECT_TRUE (std::isfinite (y)) << x;
        EXPECT_GT (y, 0.0f) << x;
    }
}

TEST (FastMath, SelectPicksByCondition)
{
    EXPECT_EQ (fastmath::select (true, -2.5f, 7.0f), -2.5f);
    EXPECT_EQ (fastmath::select (false, -2.5f, 7.0f), 7.0f);
}
