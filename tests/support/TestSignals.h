#pragma once

#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

// Deterministic test signals, one channel each.
namespace testsignals
{
    constexpr double pi = 3.14159265358979323846;

    // Pink noise (Paul Kellett's refined filter on white noise), scaled so its RMS is `rms`.
    // Uniform white noise in [-amplitude, amplitude].
    inline std::vector<float> whiteNoise (size_t n, float amplitude, unsigned seed)
    {
        std::mt19937 rng (seed);
        std::uniform_real_distribution<float> dist (-amplitude, amplitude);
        std::vector<float> v (n);
        for (auto& x : v)
            x = dist (rng);
        return v;
    }

    inline std::vector<float> pinkNoise (size_t n, float rms, uint32_t seed)
    {
        std::mt19937 rng (seed);
        std::normal_distribution<double> white (0.0, 1.0);
        double b0 = 0, b1 = 0, b2 = 0, b3 = 0, b4 = 0, b5 = 0, b6 = 0;
        std::vector<double> raw (n);
        double sumSquares = 0.0;
        for (auto& x : raw)
        {
            const double w = white (rng);
            b0 = 0.99886 * b0 + w * 0.0555179;
            b1 = 0.99332 * b1 + w * 0.0750759;
            b2 = 0.96900 * b2 + w * 0.1538520;
            b3 = 0.86650 * b3 + w * 0.3104856;
            b4 = 0.55000 * b4 + w * 0.5329522;
            b5 = -0.7616 * b5 - w * 0.0168980;
            x = b0 + b1 + b2 + b3 + b4 + b5 + b6 + w * 0.5362;
            b6 = w * 0.115926;
            sumSquares += x * x;
        }
        const double scale = (double) rms / std::sqrt (sumSquares / (double) std::max<size_t> (1, n));
        std::vector<float> out (n);
        for (size_t i = 0; i < n; ++i)
            out[i] = (float) (raw[i] * scale);
        return out;
    }

    // Drum-like hits: a kick (falling-pitch sine, instant attack) and a snare (noise burst)
    // alternating every `spacing` samples, each starting at full `peak` on its first sample.
    inline std::vector<float> drums (size_t n, double sampleRate, float peak, uint32_t seed)
    {
        std::mt19937 rng (seed);
        std::uniform_real_distribution<double> white (-1.0, 1.0);
        std::vector<float> out (n, 0.0f);
        const auto spacing = (size_t) (0.25 * sampleRate);
        bool kick = true;
        for (size_t start = spacing / 4; start < n; start += spacing, kick = ! kick)
        {
            double phase = pi * 0.5; // starts at its crest: a sharp edge
            for (size_t i = start; i < std::min (n, start + spacing); ++i)
            {
                const double t = (double) (i - start) / sampleRate;
                double v;
                if (kick)
                {
                    phase += 2.0 * pi * (50.0 + 150.0 * std::exp (-t * 30.0)) / sampleRate;
                    v = std::sin (phase) * std::exp (-t * 12.0);
                }
                else
                {
                    v = (i == start ? 1.0 : white (rng)) * std::exp (-t * 25.0);
                }
                out[i] += (float) ((double) peak * v);
            }
        }
        return out;
    }

    // A sine at a quarter of the rate whose samples fall 45 degrees off its crests, so every sample
    // misses the peak by 3 dB. A raised-cosine fade-in keeps its start free of overshoot.
    inline std::vector<float> quarterRateSine (size_t n, float amplitude, size_t fadeIn = 4096)
    {
        std::vector<float> out (n);
        for (size_t i = 0; i < n; ++i)
        {
            const double fade = i < fadeIn ? 0.5 - 0.5 * std::cos (pi * (double) i / (double) fadeIn) : 1.0;
            out[i] = (float) ((double) amplitude * fade * std::sin (pi * 0.5 * (double) i + pi * 0.25));
        }
        return out;
    }
}
