#pragma once

#include <vector>

// The dry path of the delay-compensated bypass: two rings of one common length and one
// write index. Sized in prepareToPlay; the audio thread only reads and writes.
struct DryDelay
{
    std::vector<float> left, right;
    int writeIndex = 0;

    void prepare (int length)
    {
        const auto size = (size_t) (length < 1 ? 1 : length);
        left.assign (size, 0.0f);
        right.assign (size, 0.0f);
        writeIndex = 0;
    }

    int length() const noexcept { return (int) left.size(); }

    // Returns the sample written `length` calls ago (left, right) and stores the new one.
    void exchange (float& l, float& r) noexcept
    {
        const float dl = left[(size_t) writeIndex];
        const float dr = right[(size_t) writeIndex];
        left[(size_t) writeIndex] = l;
        right[(size_t) writeIndex] = r;
        if (++writeIndex == (int) left.size())
            writeIndex = 0;
        l = dl;
        r = dr;
    }
};
