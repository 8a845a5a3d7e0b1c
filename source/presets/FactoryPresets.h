#pragma once

#include "processor/ParamValue.h"
#include <vector>

struct FactoryPreset
{
    juce::String name;
    juce::String category;
    int genre = 0;
    std::vector<ParamValue> values;
};

// The factory presets in program order; built once, never changed.
const std::vector<FactoryPreset>& factoryPresets();
