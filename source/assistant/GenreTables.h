#pragma once

#include <juce_core/juce_core.h>
#include <vector>

// A constant parameter setting: plain-text ID and a value in real units.
struct ParamLiteral
{
    const char* id;
    float value;
};

struct GenreProfile
{
    const char* name;
    const char* description;
    std::vector<ParamLiteral> settings;
};

// The 15 analysis targets of a genre: eight band levels, then loudness-range, stereo and bass-mono targets.
struct GenreTarget
{
    float values[15] {};
};

const std::vector<GenreProfile>& genreProfiles();
const std::vector<GenreTarget>& genreTargets();
