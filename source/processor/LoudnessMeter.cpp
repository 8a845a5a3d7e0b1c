/*
 * Measures the loudness of a stereo signal. Each sample of both channels passes two filter stages,
 * and the squared outputs are summed with equal weight into 100 ms blocks. Each finished block is
 * stored in a ring, from which completeBlock() derives the momentary value (last four blocks) and
 * the short-term value (the whole ring). Momentary values above -70 LUFS go into a 0.1 LU
 * histogram that addGatingBlock() gates to give the integrated value. prepare() must run before
 * process(), since it sets the block length and the coefficients. Results are published through
 * atomics so another thread can read them.
 */
#include "LoudnessMeter.h"

#include <algorithm>
#include <cmath>

namespace
{
    // Transposed direct form II; the state update uses the unrounded output.
    inline double runStage (const LoudnessMeter::Coefficients& c, double& s1, double& s2, double x) noexcept
    {
        // The designs divide every coefficient by a0, so the recursion runs with an implied
        // leading coefficient of one and needs no division.
        const double y = c.b0 * x + s1;
        s1 = c.b1 * x - c.a1 * y + s2;
        s2 = c.b2 * x - c.a2 * y;
        return y;
    }

    inline float toLufs (double meanSquare) noexcept
    {
        return meanSquare > 0.0 ? (float) (10.0 * std::log10 (meanSquare) - 0.691) : -100.0f;
    }
}

LoudnessMeter::Coefficients LoudnessMeter::designPreFilter (double fs) noexcept
{
    constexpr double piF0 = 5284.078578647628; // pi x 1681.974450955533 Hz
    constexpr double q = 0.7071752369554196;
    constexpr double vh = 1.5848647011308556;
    constexpr double vb = 1.2587209302325617;

    // This is a prewarped bilinear design: k = tan(pi f0 / fs) places the stage's corner at f0 at
    // any sample rate.
    const double k = std::tan (piF0 / fs);
    const double a0 = 1.0 + k / q + k * k;

    Coefficients c;
    c.b0 = (vh + vb * k / q + k * k) / a0;
    c.b1 = 2.0 * (k * k - vh) / a0;
    c.b2 = (vh - vb * k / q + k * k) / a0;
    c.a1 = 2.0 * (k * k - 1.0) / a0;
    c.a2 = (1.0 - k / q + k * k) / a0;
    return c;
}

LoudnessMeter::Coefficients LoudnessMeter::designRlbFilter (double fs) noexcept
{
    constexpr double piF0 = 119.8061151453059; // pi x 38.13547087602444 Hz
    constexpr double q = 0.5003270373238773;

    const double k = std::tan (piF0 / fs);
    const double a0 = 1.0 + k / q + k * k;

    // The numerator is normalised by a0 as well; the assistant's loudness targets assume this.
    Coefficients c;
    // The numerator 1, -2, 1 sums to zero, so this stage passes no DC.
    c.b0 = 1.0 / a0;
    c.b1 = -2.0 / a0;
    c.b2 = 1.0 / a0;
    c.a1 = 2.0 * (k * k - 1.0) / a0;
    c.a2 = (1.0 - k / q + k * k) / a0;
    return c;
}

int LoudnessMeter::blockLengthFor (double fs) noexcept
{
    // At 44100 Hz this gives 4410 samples; the floor of 1 keeps completeBlock() from dividing by
    // zero at absurdly low rates.
    return std::max (1, (int) std::round (0.1 * fs));
}

void LoudnessMeter::prepare (double newSampleRate) noexcept
{
    sampleRate = newSampleRate;
    samplesPerBlock = blockLengthFor (sampleRate);
    preFilter = designPreFilter (sampleRate);
    rlbFilter = designRlbFilter (sampleRate);
    clear();
}

void LoudnessMeter::clear() noexcept
{
    preState = {};
    rlbState = {};
    blockSum = 0.0;
    blockFill = 0;
    blocksDone = 0;
    ringIndex = 0;
    blockPower.fill (0.0);
    gateCount.fill (0);
    gateEnergy.fill (0.0);

    integratedLufs.store (-100.0f);
    shortTermLufs.store (-100.0f);
    momentaryLufs.store (-100.0f);
}

void LoudnessMeter::process (const float* left, const float* right, int numSamples) noexcept
{
    // A reset asked for from another thread is carried out here, on the processing thread, before
    // any new sample touches the state.
    if (resetRequested.exchange (false))
        clear();

    const float* channels[2] = { left, right };

    for (int i = 0; i < numSamples; ++i)
    {
        double sum = 0.0;

        for (size_t ch = 0; ch < 2; ++ch)
        {
            // Each stage's output is rounded to single precision before it moves on.
            const auto pre = (float) runStage (preFilter, preState[ch].s1, preState[ch].s2, (double) channels[ch][i]);
            const auto z = (float) runStage (rlbFilter, rlbState[ch].s1, rlbState[ch].s2, (double) pre);
            sum += (double) z * (double) z;
        }

        blockSum += sum;

        if (++blockFill >= samplesPerBlock)
            completeBlock();
    }
}

void LoudnessMeter::completeBlock() noexcept
{
    blockPower[(size_t) ringIndex] = blockSum / samplesPerBlock;
    ringIndex = (ringIndex + 1) % ringSize;
    blockSum = 0.0;
    blockFill = 0;
    ++blocksDone;

    // ringIndex has already moved past the block just written, so age 0 is that block. For
    // example, with ringIndex now 3, age 0 reads slot 2 and age 1 reads slot 1.
    auto recent = [this] (int age) { return blockPower[(size_t) ((ringIndex - 1 - age + ringSize) % ringSize)]; };

    if (blocksDone >= 4)
    {
        const double power = 0.25 * (recent (0) + recent (1) + recent (2) + recent (3));

        if (power > 0.0)
        {
            const auto lufs = toLufs (power);
            momentaryLufs.store (lufs);

            if (lufs > -70.0f)
                addGatingBlock (lufs, power);
        }
        else
        {
            momentaryLufs.store (-100.0f);
        }
    }

    // Until the ring has filled, the short-term value averages only the blocks seen so far, so it
    // appears after the first block instead of waiting for a full window.
    const int count = std::min (blocksDone, ringSize);
    double sum = 0.0;
    for (int age = 0; age < count; ++age)
        sum += recent (age);

    shortTermLufs.store (toLufs (sum / count));
}

void LoudnessMeter::addGatingBlock (float blockLufs, double power) noexcept
{
    // Each bin is 0.1 LU wide from -70 LUFS; for example, -23.45 LUFS gives (46.55 × 10) = 465.
    const int bin = std::clamp ((int) ((blockLufs + 70.0f) * 10.0f), 0, gateBins - 1);
    gateCount[(size_t) bin] += 1;
    // Each bin keeps the exact power sum of its blocks, so only the gate decision uses the bin
    // centre; the gated mean itself carries no rounding from the bins.
    gateEnergy[(size_t) bin] += power;

    int64_t total = 0;
    double energy = 0.0;
    // All bins are summed again on every block, so the integrated value always reflects the whole
    // history since clear().
    for (size_t k = 0; k < (size_t) gateBins; ++k)
    {
        total += gateCount[k];
        energy += gateEnergy[k];
    }

    if (total == 0)
        return;

    const double mean = energy / (double) total;
    const float threshold = toLufs (mean) - 10.0f; // -110 for no energy

    int64_t gatedTotal = 0;
    double gatedEnergy = 0.0;
    for (size_t k = 0; k < (size_t) gateBins; ++k)
    {
        const float centre = ((float) k + 0.5f) * 0.1f - 70.0f;
        if (centre >= threshold)
        {
            gatedTotal += gateCount[k];
            gatedEnergy += gateEnergy[k];
        }
    }

    if (gatedTotal > 0)
        integratedLufs.store (toLufs (gatedEnergy / (double) gatedTotal));
}
