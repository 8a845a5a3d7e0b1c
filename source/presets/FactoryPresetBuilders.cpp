/*
 * Helpers that assemble the factory presets' parameter lists as pairs of parameter ID and value.
 * Each module helper maps its arguments onto fixed IDs. offValues switches modules off. joinValues
 * splices module lists into one preset row, which PresetCategory then stores in the table.
 */
#include "FactoryPresetBuilders.h"

std::vector<ParamValue> eqValues (float lowCut, float lowFreq, float lowGain, float midFreq,
                                  float midGain, float midQ, float highFreq, float highGain)
{
    // Returns nine entries: the power switch followed by the eight arguments.
    return { { "eqOn", 1.0f }, { "lowCut", lowCut }, { "lowFreq", lowFreq }, { "lowGain", lowGain },
             { "midFreq", midFreq }, { "midGain", midGain }, { "midQ", midQ },
             { "highFreq", highFreq }, { "highGain", highGain } };
}

std::vector<ParamValue> glueValues (float thresh, float ratio, float attack, float release, float makeup)
{
    return { { "compOn", 1.0f }, { "compThresh", thresh }, { "compRatio", ratio },
             { "compAttack", attack }, { "compRelease", release }, { "compMakeup", makeup } };
}

std::vector<ParamValue> multibandValues (float xoLow, float xoHigh, BandValues low, BandValues mid,
                                         BandValues high, float attack, float release)
{
    // Returns fourteen entries: the power switch, the two crossovers, three fields per band, and
    // one attack and one release shared by all three bands.
    return { { "mbOn", 1.0f }, { "xoLow", xoLow }, { "xoHigh", xoHigh },
             { "mbLowThresh", low.thresh }, { "mbLowRatio", low.ratio }, { "mbLowGain", low.gain },
             { "mbMidThresh", mid.thresh }, { "mbMidRatio", mid.ratio }, { "mbMidGain", mid.gain },
             { "mbHighThresh", high.thresh }, { "mbHighRatio", high.ratio }, { "mbHighGain", high.gain },
             { "mbAttack", attack }, { "mbRelease", release } };
}

std::vector<ParamValue> saturateValues (float drive, float mix)
{
    return { { "satOn", 1.0f }, { "satDrive", drive }, { "satMix", mix } };
}

std::vector<ParamValue> stereoValues (float width, float bassMono)
{
    return { { "stereoOn", 1.0f }, { "width", width }, { "bassMono", bassMono } };
}

std::vector<ParamValue> limiterValues (float gain, float ceiling, float release, float targetLufs)
{
    // targetLufs belongs to the limiter's list, so a preset that only switches the limiter off
    // through offValues does not set it.
    return { { "limOn", 1.0f }, { "limGain", gain }, { "limCeiling", ceiling },
             { "limRelease", release }, { "targetLufs", targetLufs } };
}

std::vector<ParamValue> offValues (std::initializer_list<const char*> powerIds)
{
    std::vector<ParamValue> result;
    // An empty ID list returns an empty vector.
    result.reserve (powerIds.size());
    for (const auto* id : powerIds)
        result.push_back ({ id, 0.0f });
    return result;
}

std::vector<ParamValue> joinValues (std::initializer_list<std::vector<ParamValue>> parts)
{
    // The sizes are summed first, so the result is allocated once.
    size_t total = 0;
    for (const auto& part : parts)
        total += part.size();

    std::vector<ParamValue> result;
    result.reserve (total);
    // Entries are copied in order, with no merging. If two parts name the same ID, both entries
    // are kept, and the later part's entry follows the earlier one.
    for (const auto& part : parts)
        result.insert (result.end(), part.begin(), part.end());
    return result;
}
