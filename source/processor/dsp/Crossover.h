#pragma once

#include "Biquad.h"

// One crossover path: a fourth-order Linkwitz-Riley low-pass or high-pass (a then b), or,
// as an allpass, the low-pass pair plus the high-pass pair (c then d) on the same input.
struct CrossoverFilter
{
    Biquad a, b, c, d;
    bool allpass = false;

    float tick (float x, int channel) noexcept
    {
        const float y1 = b.process (channel, a.process (channel, x));
        if (! allpass)
            return y1;
        const float y2 = d.process (channel, c.process (channel, x));
        return y1 + y2;
    }

    void setLowPass (double frequency, double sampleRate) noexcept
    {
        a.setLowPass (frequency, sampleRate);
        b = withState (a, b);
        allpass = false;
    }

    void setHighPass (double frequency, double sampleRate) noexcept
    {
        a.setHighPass (frequency, sampleRate);
        b = withState (a, b);
        allpass = false;
    }

    void setAllpass (double frequency, double sampleRate) noexcept
    {
        a.setLowPass (frequency, sampleRate);
        b = withState (a, b);
        c.setHighPass (frequency, sampleRate);
        d = withState (c, d);
        allpass = true;
    }

    void reset() noexcept
    {
        a.reset();
        b.reset();
        c.reset();
        d.reset();
    }

private:
    // The coefficients of `from` with the filter memory of `keep`.
    static Biquad withState (const Biquad& from, const Biquad& keep) noexcept
    {
        Biquad result = from;
        for (int ch = 0; ch < 2; ++ch)
        {
            result.s1[ch] = keep.s1[ch];
            result.s2[ch] = keep.s2[ch];
        }
        return result;
    }
};

// The three bands of one channel over a run of samples, from the five paths in the order lower
// low-pass, lower high-pass, upper low-pass, upper high-pass, upper allpass: h = the lower
// high-pass; low = the lower low-pass through the upper allpass, so that all three bands carry
// the same phase; mid and high = the upper split of h. One loop for all twelve sections, so that
// their recursions overlap; the result equals running each path over the whole run in turn.
inline void splitThreeBands (CrossoverFilter (&x)[5], int ch, const float* in, float* low, float* mid, float* high, int n) noexcept
{
    BiquadRunner lowLpA (x[0].a, ch), lowLpB (x[0].b, ch), lowHpA (x[1].a, ch), lowHpB (x[1].b, ch);
    BiquadRunner upLpA (x[2].a, ch), upLpB (x[2].b, ch), upHpA (x[3].a, ch), upHpB (x[3].b, ch);
    BiquadRunner apA (x[4].a, ch), apB (x[4].b, ch), apC (x[4].c, ch), apD (x[4].d, ch);

    for (int i = 0; i < n; ++i)
    {
        const float s = in[i];
        const float h = lowHpB.process (lowHpA.process (s));
        const float l = lowLpB.process (lowLpA.process (s));
        const float l1 = apB.process (apA.process (l));
        const float l2 = apD.process (apC.process (l));
        low[i] = l1 + l2;
        mid[i] = upLpB.process (upLpA.process (h));
        high[i] = upHpB.process (upHpA.process (h));
    }

    lowLpA.store (x[0].a, ch);
    lowLpB.store (x[0].b, ch);
    lowHpA.store (x[1].a, ch);
    lowHpB.store (x[1].b, ch);
    upLpA.store (x[2].a, ch);
    upLpB.store (x[2].b, ch);
    upHpA.store (x[3].a, ch);
    upHpB.store (x[3].b, ch);
    apA.store (x[4].a, ch);
    apB.store (x[4].b, ch);
    apC.store (x[4].c, ch);
    apD.store (x[4].d, ch);
}
