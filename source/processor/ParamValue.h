#pragma once

#include <juce_core/juce_core.h>

// One parameter setting in the parameter's real units (a module power holds 1 or 0).
struct ParamValue
{
    juce::String id;
    float value = 0.0f;
};
