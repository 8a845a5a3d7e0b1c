#pragma once

#include "processor/ParamValue.h"
#include <vector>

// A named setting of one module only, applied through TorvalProcessor::applyModuleValues.
struct ModuleTemplate
{
    juce::String name;
    int module = 0;                   // velm::torval::Module index
    std::vector<ParamValue> values;   // power first; an Off template holds only the power at 0
};

// The factory templates grouped by module in module order; a template's menu id is its position plus one.
const std::vector<ModuleTemplate>& getModuleTemplates();
