#pragma once

#include <juce_core/juce_core.h>
#include <vector>

// One proposed change of a parameter, in the parameter's real units.
struct ParamChange
{
    juce::String id;
    float from = 0.0f;
    float to = 0.0f;
};

// One assistant suggestion and the changes it would make.
struct Suggestion
{
    juce::String key;
    juce::String text;
    juce::String tip;
    float priority = 0.0f;
    std::vector<ParamChange> changes;
    bool auditioning = false;
};
