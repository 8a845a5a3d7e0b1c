#pragma once

class TorvalProcessor;

namespace velm::torval::ui
{
    // Magnitude in dB at `hz` of the EQ's four filters at their current parameter values
    // (0 while the EQ is off).
    double eqResponseDb (TorvalProcessor& processor, double hz);
}
