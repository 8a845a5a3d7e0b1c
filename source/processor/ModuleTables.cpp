/*
 * Builds the shared lookup tables: each module's parameter IDs, the RESET groups made from those
 * lists, and genre names taken from genreProfiles. Each table is a function-local static built on
 * first call and returned by reference, so every caller sees the same instance.
 */
#include "ModuleTables.h"
#include "assistant/GenreTables.h"

const juce::StringArray& moduleParamIds (int module)
{
    // Rows follow the Module enum order, and each row starts with its module's power switch.
    static const juce::StringArray lists[velm::torval::numModules] = {
        { "eqOn", "lowCut", "lowFreq", "lowGain", "midFreq", "midGain", "midQ", "highFreq", "highGain" },
        { "compOn", "compThresh", "compRatio", "compAttack", "compRelease", "compMakeup" },
        { "mbOn", "xoLow", "xoHigh", "mbLowThresh", "mbLowRatio", "mbLowGain", "mbMidThresh", "mbMidRatio",
          "mbMidGain", "mbHighThresh", "mbHighRatio", "mbHighGain", "mbAttack", "mbRelease" },
        { "stereoOn", "width", "bassMono" },
        { "satOn", "satDrive", "satMix" },
        { "limOn", "limGain", "limCeiling", "limRelease", "targetLufs" },
    };
    return lists[module];
}

const std::vector<ResetGroup>& resetGroupTable()
{
    using namespace velm::torval;

    // Groups copy their ID lists from moduleParamIds, except INPUT, LIMITER, TARGET and MONITOR,
    // which list IDs directly; LIMITER leaves targetLufs to TARGET.
    static const std::vector<ResetGroup> table {
        { "INPUT", "INPUT: the input gain back to 0 dB", { "inputGain" } },
        { "EQ", "EQ: low cut, low, mid, high back to flat (and on)", moduleParamIds (Module::eq) },
        { "GLUE", "GLUE: threshold, ratio, attack, release, makeup (and on)", moduleParamIds (Module::glue) },
        { "MULTIBAND", "MULTIBAND: the crossovers and the three bands (and on)", moduleParamIds (Module::multiband) },
        { "STEREO", "STEREO: width 100 %, bass mono off (and on)", moduleParamIds (Module::stereo) },
        { "SATURATE", "SATURATE: drive and mix (and on)", moduleParamIds (Module::saturate) },
        // The loudness target has a tick of its own, so the limiter group leaves it alone.
        { "LIMITER", "LIMITER: gain, ceiling, release (and on); the TARGET is its own tick",
          { "limOn", "limGain", "limCeiling", "limRelease" } },
        { "TARGET", "TARGET: the loudness you deliver at back to -14 LUFS", { "targetLufs" } },
        { "MONITOR", "MONITOR: BYPASS and LEVEL MATCH let go", { "bypass", "levelMatch" } },
    };
    return table;
}

juce::String genreName (int index)
{
    const auto& profiles = genreProfiles();
    if (index < 0 || (size_t) index >= profiles.size())
        return {};

    // A profile with a null name also gives an empty string.
    const auto* name = profiles[(size_t) index].name;
    return name != nullptr ? juce::String (name) : juce::String();
}
