#include "LookaheadLimiter.h"
#include "Decibels.h"

#include <algorithm>
#include <cmath>

int LookaheadLimiter::prepare (double sampleRate, float oversamplerLatency)
{
    const double los = (double) oversamplerLatency;
    const double lookaheadBase = std::ceil (sampleRate * 0.0015);

    // The oversampler's fractional latency is absorbed by the look-ahead so the whole path is a whole number of samples.
    const double total = std::ceil (los + lookaheadBase - 0.000001);
    const auto lookahead = (int) std::lround ((total - los) * 4.0);

    window = std::max (2, lookahead + 1);
    delay = window - 1;
    oversampledRate = 4.0 * sampleRate;

    minValues.assign ((size_t) window + 1, 1.0f);
    minIndices.assign ((size_t) window + 1, 0);
    head = tail = count = 0;
    sampleIndex = 0;

    averageRing.assign ((size_t) window, 1.0f);
    averageTotal = (double) window;
    averagePos = 0;

    delayLeft.assign ((size_t) delay, 0.0f);
    delayRight.assign ((size_t) delay, 0.0f);
    plainDelayLeft.assign ((size_t) delay, 0.0f);
    plainDelayRight.assign ((size_t) delay, 0.0f);
    delayPos = 0;

    fadeLength = std::max (1, (int) std::lround (fadeSeconds * oversampledRate));
    settle (false);
    limitedEnd = 0;

    gain = 1.0;
    return (int) total;
}

void LookaheadLimiter::update (float ceilingDb, float releaseMs) noexcept
{
    threshold = decibels::toGain (ceilingDb);
    releaseCoeff = (float) std::exp (-1.0 / ((double) std::max (releaseMs, 1.0f) * 0.001 * oversampledRate));
}

float LookaheadLimiter::nextGain (float l, float r) noexcept
{
    const int ringSize = window + 1;

    // A NaN peak fails the comparison and asks for no reduction, so the gain state never turns NaN.
    const float peak = std::max (std::abs (l), std::abs (r));
    const float required = peak > threshold ? threshold / peak : 1.0f;

    // Sliding minimum: a deque of rising gains in a fixed ring.
    while (count > 0)
    {
        const int newest = tail == 0 ? ringSize - 1 : tail - 1;
        if (minValues[(size_t) newest] < required)
            break;
        tail = newest;
        --count;
    }

    minValues[(size_t) tail] = required;
    minIndices[(size_t) tail] = sampleIndex;
    tail = tail + 1 == ringSize ? 0 : tail + 1;
    ++count;

    while (minIndices[(size_t) head] <= sampleIndex - window)
    {
        head = head + 1 == ringSize ? 0 : head + 1;
        --count;
    }

    ++sampleIndex;
    const double minimum = minValues[(size_t) head];

    if (gain > minimum)
        gain = minimum;
    else
        gain = minimum + (gain - minimum) * (double) releaseCoeff;
    const auto smoothed = (float) gain;

    // Running sum in double so it does not drift over hours of audio.
    averageTotal += (double) (smoothed - averageRing[(size_t) averagePos]);
    averageRing[(size_t) averagePos] = smoothed;
    averagePos = averagePos + 1 == window ? 0 : averagePos + 1;
    return (float) std::min (averageTotal / (double) window, 1.0);
}

float LookaheadLimiter::process (float* left, float* right, int n) noexcept
{
    if (delayLeft.empty())
        return 1.0f;

    float lowest = 1.0f;

    for (int i = 0; i < n; ++i)
    {
        const float l = left[i];
        const float r = right[i];
        const float average = nextGain (l, r);

        left[i] = delayLeft[(size_t) delayPos] * average;
        right[i] = delayRight[(size_t) delayPos] * average;
        delayLeft[(size_t) delayPos] = l;
        delayRight[(size_t) delayPos] = r;
        delayPos = delayPos + 1 == delay ? 0 : delayPos + 1;

        lowest = std::min (lowest, average);
    }

    limitedEnd = n;
    return lowest;
}

void LookaheadLimiter::passThrough (float* left, float* right, int n) noexcept
{
    limitedEnd = 0;
    if (delayLeft.empty())
        return;

    for (int i = 0; i < n; ++i)
    {
        const float l = left[i];
        const float r = right[i];
        left[i] = plainDelayLeft[(size_t) delayPos];
        right[i] = plainDelayRight[(size_t) delayPos];
        plainDelayLeft[(size_t) delayPos] = l;
        plainDelayRight[(size_t) delayPos] = r;
        delayPos = delayPos + 1 == delay ? 0 : delayPos + 1;
    }
}

//==============================================================================
void LookaheadLimiter::settle (bool on) noexcept
{
    target = on;
    fill = 0;
    fadePos = on ? fadeLength : 0;
}

bool LookaheadLimiter::isSettled (bool on) const noexcept
{
    return target == on && fill == 0 && fadePos == (on ? fadeLength : 0);
}

float LookaheadLimiter::processSwitching (float* left, float* right, const float* plainLeft, const float* plainRight,
                                          int n, bool on) noexcept
{
    limitedEnd = 0;
    if (delayLeft.empty())
        return 1.0f;

    if (on != target)
    {
        // From rest, the incoming path's line holds stale samples and must fill first; in the
        // middle of a switch both lines are current and the fade just turns round.
        fill = isSettled (target) ? delay : 0;
        target = on;
    }

    float lowest = 1.0f;

    for (int i = 0; i < n; ++i)
    {
        if (isSettled (target))
        {
            // Whatever is left of the chunk is the settled state.
            if (target)
            {
                lowest = std::min (lowest, process (left + i, right + i, n - i));
                limitedEnd = n;
                return lowest;
            }

            const int end = limitedEnd;
            std::copy (plainLeft + i, plainLeft + n, left + i);
            std::copy (plainRight + i, plainRight + n, right + i);
            passThrough (left + i, right + i, n - i);
            limitedEnd = end;
            return lowest;
        }

        // Both paths run: the limiter on the driven samples, the plain line on the undriven ones.
        const float l = left[i];
        const float r = right[i];
        const float average = nextGain (l, r);
        lowest = std::min (lowest, average);

        const auto pos = (size_t) delayPos;
        const float limitedL = delayLeft[pos] * average, limitedR = delayRight[pos] * average;
        const float plainL = plainDelayLeft[pos], plainR = plainDelayRight[pos];
        delayLeft[pos] = l;
        delayRight[pos] = r;
        plainDelayLeft[pos] = plainLeft[i];
        plainDelayRight[pos] = plainRight[i];
        delayPos = delayPos + 1 == delay ? 0 : delayPos + 1;

        if (fill > 0)
            --fill;
        else
            fadePos += target ? 1 : -1;

        // A linear crossfade of two aligned signals never leaves above the louder of them.
        const float g = (float) fadePos / (float) fadeLength; // exactly 0 and 1 at the ends
        left[i] = g * limitedL + (1.0f - g) * plainL;
        right[i] = g * limitedR + (1.0f - g) * plainR;

        if (fadePos > 0)
            limitedEnd = i + 1;
    }

    return lowest;
}
