/*
 * Designs the EQ's four biquads once from the raw parameters, then gives the combined magnitude at
 * any frequency in closed form, without running a filter. Equality compares the on flag, the
 * sample rate and every coefficient exactly, so a drawing is kept only while nothing in the
 * designs moved. eqResponseDb builds a new curve for each single value it returns.
 */
#include "EqResponse.h"

#include <cmath>

#include "processor/TorvalProcessor.h"

namespace velm::torval::ui
{
    EqCurve::EqCurve (TorvalProcessor& processor)
    {
        const auto& rp = *processor.rawParams;
        // The EQ counts as on from 0.5 up. When it is off, the sections keep their defaults, db()
        // returns 0 and any two off curves compare equal.
        on = rp.get (RawParams::eqOn) >= 0.5f;
        if (! on)
            return;

        // Falls back to 48 kHz while the processor reports no positive sample rate.
        sampleRate = processor.getSampleRate() > 0.0 ? processor.getSampleRate() : 48000.0;

        // The same designs the signal chain runs.
        sections[0].setHighPass (rp.get (RawParams::lowCut), sampleRate);
        sections[1].setLowShelf (rp.get (RawParams::lowFreq), rp.get (RawParams::lowGain), sampleRate);
        sections[2].setPeaking (rp.get (RawParams::midFreq), rp.get (RawParams::midGain), rp.get (RawParams::midQ), sampleRate);
        sections[3].setHighShelf (rp.get (RawParams::highFreq), rp.get (RawParams::highGain), sampleRate);
    }

    double EqCurve::db (double hz) const
    {
        if (! on)
            return 0.0;

        // |b0 + b1 z^-1 + b2 z^-2|^2 on the unit circle, for real coefficients.
        const double c1 = std::cos (2.0 * 3.14159265358979323846 * hz / sampleRate);
        // cos 2w = 2 cos^2 w - 1, which saves a second cosine call.
        const double c2 = 2.0 * c1 * c1 - 1.0;
        auto squared = [c1, c2] (double x0, double x1, double x2)
        {
            // Expanding |x0 + x1 e^-jw + x2 e^-2jw|^2 gives the squares plus 2(x0x1 + x1x2) cos w
            // + 2 x0x2 cos 2w; for (1, 0, 0) the result is 1.
            return x0 * x0 + x1 * x1 + x2 * x2 + 2.0 * (x0 * x1 + x1 * x2) * c1 + 2.0 * x0 * x2 * c2;
        };

        // Each section's magnitude is floored at 1e-9 before the four are summed in dB.
        double product = 1.0;
        for (const auto& s : sections)
        {
            const double numerator = squared (s.b0, s.b1, s.b2);
            // The denominator's leading coefficient is 1, as in the normalised biquad.
            const double denominator = squared (1.0, s.a1, s.a2);
            // Multiplying the squared ratios and taking 10 log10 once is the same as adding each
            // section's 20 log10 magnitude. With the floor, a section contributes no less than
            // -180 dB, so the log stays finite at a zero.
            product *= std::max (numerator / denominator, 1.0e-18);
        }
        return 10.0 * std::log10 (product);
    }

    bool EqCurve::operator== (const EqCurve& other) const
    {
        if (on != other.on)
            return false;
        if (! on)
            return true;
        if (sampleRate != other.sampleRate)
            return false;
        for (int i = 0; i < 4; ++i)
        {
            const auto& a = sections[i];
            const auto& b = other.sections[i];
            if (a.b0 != b.b0 || a.b1 != b.b1 || a.b2 != b.b2 || a.a1 != b.a1 || a.a2 != b.a2)
                return false;
        }
        return true;
    }

    double eqResponseDb (TorvalProcessor& processor, double hz)
    {
        // Each call redesigns all four filters; code that draws many points should keep one
        // EqCurve instead.
        return EqCurve (processor).db (hz);
    }
}
