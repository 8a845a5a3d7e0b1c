#pragma once

#include "processor/dsp/Biquad.h"

class TorvalProcessor;

namespace velm::torval::ui
{
    // The EQ's four filters designed once from the current parameter values, for drawing a
    // whole curve without redesigning them at every point.
    class EqCurve
    {
    public:
        explicit EqCurve (TorvalProcessor&);
        EqCurve() = default;

        // Magnitude in dB at hz; 0 while the EQ is off.
        double db (double hz) const;

        // Same designs: the same curve, so a drawing of it can be kept.
        bool operator== (const EqCurve&) const;
        bool operator!= (const EqCurve& other) const { return ! operator== (other); }

    private:
        bool on = false;
        double sampleRate = 48000.0;
        Biquad sections[4];
    };

    // Magnitude in dB at `hz` of the EQ's four filters at their current parameter values
    // (0 while the EQ is off).
    double eqResponseDb (TorvalProcessor& processor, double hz);
}
