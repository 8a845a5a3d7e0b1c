#pragma once

#include <cmath>
#include <vector>

// A continuous sine whose peak level steps through segments, as in the EBU loudness test signals.
// A level at or below -200 dBFS is digital silence.
struct SineSegment
{
    double seconds;
    double dbfs;
};

inline std::vector<float> sineSegments (double sampleRate, double frequency, const std::vector<SineSegment>& segments)
{
    std::vector<float> out;
    double phase = 0.0;
    const double step = 2.0 * 3.14159265358979323846 * frequency / sampleRate;

    for (const auto& s : segments)
    {
        const auto n = (size_t) std::llround (s.seconds * sampleRate);
        const double amplitude = s.dbfs <= -200.0 ? 0.0 : std::pow (10.0, s.dbfs / 20.0);
        for (size_t i = 0; i < n; ++i)
        {
            out.push_back ((float) (amplitude * std::sin (phase)));
            phase += step;
        }
    }

    return out;
}
