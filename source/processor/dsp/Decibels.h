#pragma once

#include <algorithm>
#include <cmath>

// Level conversions shared by the chain and its stages.
namespace decibels
{
    inline float toGain (float db) noexcept { return std::pow (10.0f, db * 0.05f); }

    // Floored at -180 dB, so silence reads as a finite level.
    inline float fromGain (float gain) noexcept { return 20.0f * std::log10 (std::max (1.0e-9f, gain)); }
}
