/*
 * Wraps one two-channel libebur128 state with momentary, short-term, integrated and range
 * measurement; audio is appended through add and read back at any point through the four queries.
 */
#pragma once

#include <ebur128.h>

#include <algorithm>
#include <vector>

// libebur128 measuring a stereo signal: the independent reference for loudness and loudness range.
class ReferenceLoudness
{
public:
    explicit ReferenceLoudness (unsigned long sampleRate)
        : state (ebur128_init (2, sampleRate, EBUR128_MODE_M | EBUR128_MODE_S | EBUR128_MODE_I | EBUR128_MODE_LRA))
    {
    }

    ~ReferenceLoudness() { ebur128_destroy (&state); }

    ReferenceLoudness (const ReferenceLoudness&) = delete;
    ReferenceLoudness& operator= (const ReferenceLoudness&) = delete;

    // False when ebur128_init failed, leaving the queries no state to read.
    bool valid() const { return state != nullptr; }

    void add (const float* left, const float* right, size_t frames)
    {
        // The interleave buffer is reused between calls, sized to two floats per frame.
        interleaved.resize (frames * 2);
        for (size_t i = 0; i < frames; ++i)
        {
            interleaved[2 * i] = left[i];
            interleaved[2 * i + 1] = right[i];
        }
        ebur128_add_frames_float (state, interleaved.data(), frames);
    }

    double momentary() const { return query (ebur128_loudness_momentary); }
    double shortTerm() const { return query (ebur128_loudness_shortterm); }
    double integrated() const { return query (ebur128_loudness_global); }
    double range() const { return query (ebur128_loudness_range); }

private:
    double query (int (*fn) (ebur128_state*, double*)) const
    {
        double value = 0.0;
        // A library error reads as 1000.0, far outside any real loudness level.
        return fn (state, &value) == EBUR128_SUCCESS ? value : 1000.0;
    }

    ebur128_state* state = nullptr;
    std::vector<float> interleaved;
};
