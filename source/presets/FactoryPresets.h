#pragma once

#include "processor/ParamValue.h"
#include <vector>

struct FactoryPreset
{
    juce::String name;
    juce::String category;
    int genre = 0;
    std::vector<ParamValue> values;   // only what the preset sets; an off module holds just its power at 0
};

// The factory presets in program order; built on the first call from any thread, never changed.
const std::vector<FactoryPreset>& getFactoryPresets();
