/*
 * Interleaves both channels and runs a fresh true-peak-only state over them.
 */
#pragma once

#include <ebur128.h>

#include <algorithm>
#include <cmath>
#include <vector>

// True peak of a stereo signal as libebur128 measures it, in dBTP (the larger of both channels).
inline double referenceTruePeakDb (const std::vector<float>& left, const std::vector<float>& right, unsigned long sampleRate)
{
    // Only frames both channels have are measured.
    const size_t frames = std::min (left.size(), right.size());
    std::vector<float> interleaved (frames * 2);
    for (size_t i = 0; i < frames; ++i)
    {
        interleaved[2 * i] = left[i];
        interleaved[2 * i + 1] = right[i];
    }

    ebur128_state* state = ebur128_init (2, sampleRate, EBUR128_MODE_TRUE_PEAK);
    // A failed init reads as 1000 dB, far above any real peak.
    if (state == nullptr)
        return 1000.0;

    ebur128_add_frames_float (state, interleaved.data(), frames);
    double peakLeft = 0.0, peakRight = 0.0;
    ebur128_true_peak (state, 0, &peakLeft);
    ebur128_true_peak (state, 1, &peakRight);
    ebur128_destroy (&state);
    // The 1e-12 floor turns silence into -240 dB instead of the log of zero.
    return 20.0 * std::log10 (std::max (1e-12, std::max (peakLeft, peakRight)));
}
