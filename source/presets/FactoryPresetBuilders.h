#pragma once

#include "processor/ParamValue.h"
#include <initializer_list>
#include <vector>

// One multiband band: threshold (dB), ratio (x:1), make-up gain (dB).
struct BandValues
{
    float thresh = 0.0f;
    float ratio = 1.0f;
    float gain = 0.0f;
};

// Each builder returns one module's list: its power entry 1 first, then its arguments in order.
// They check nothing; the callers' values are fixed data that lies on every parameter's grid.
std::vector<ParamValue> eqValues (float lowCut, float lowFreq, float lowGain, float midFreq,
                                  float midGain, float midQ, float highFreq, float highGain);
std::vector<ParamValue> glueValues (float thresh, float ratio, float attack, float release, float makeup);
std::vector<ParamValue> multibandValues (float xoLow, float xoHigh, BandValues low, BandValues mid,
                                         BandValues high, float attack, float release);
std::vector<ParamValue> saturateValues (float drive, float mix);
std::vector<ParamValue> stereoValues (float width, float bassMono);
std::vector<ParamValue> limiterValues (float gain, float ceiling, float release, float targetLufs);

// One {id, 0} entry per power ID, in the given order.
std::vector<ParamValue> offValues (std::initializer_list<const char*> powerIds);

// Concatenates module lists in the given order.
std::vector<ParamValue> joinValues (std::initializer_list<std::vector<ParamValue>> parts);
