#pragma once

#include <juce_core/juce_core.h>
#include <vector>

namespace velm::torval
{
    // The six modules of the chain; the value is the module index used wherever a module travels as a number.
    enum Module : int
    {
        eq = 0,
        glue = 1,
        multiband = 2,
        stereo = 3,
        saturate = 4,
        limiter = 5
    };

    constexpr int numModules = 6;
}

// Module names by module index (also the template folder names and the RESET rows' names).
inline constexpr const char* moduleNames[velm::torval::numModules] = { "EQ", "GLUE", "MULTIBAND", "STEREO", "SATURATE", "LIMITER" };

// The module's parameter IDs, power first. Takes 0-5 only; callers check the index.
const juce::StringArray& moduleParamIds (int module);

struct ResetGroup
{
    const char* name;
    const char* description;
    juce::StringArray paramIds;
};

// The nine RESET groups; together they cover every parameter once.
const std::vector<ResetGroup>& resetGroupTable();

// The genre's name, or an empty string for an index outside the genre table.
juce::String genreName (int index);
