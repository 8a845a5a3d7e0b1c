/*
 * Gives the audio thread one pointer per parameter to its live value, at a fixed index, so reading
 * a parameter is an array access instead of a lookup by name. The enum and the id table share one
 * order. The processor fills the pointers once at construction. The smoothers are settled in
 * prepareToPlay and stepped per sample by the chain.
 */
#pragma once

#include <juce_audio_basics/juce_audio_basics.h>
#include <array>
#include <atomic>

// Live parameter values in real units, read by the audio thread without any lookup.
// Cache order is the layout order with the multiband block grouped by kind.
struct RawParams
{
    enum Index
    {
        inputGain, eqOn, lowCut, lowFreq, lowGain, midFreq, midGain, midQ, highFreq, highGain,
        compOn, compThresh, compRatio, compAttack, compRelease, compMakeup,
        mbOn, xoLow, xoHigh,
        mbLowThresh, mbMidThresh, mbHighThresh,
        mbLowRatio, mbMidRatio, mbHighRatio,
        mbLowGain, mbMidGain, mbHighGain,
        mbAttack, mbRelease, satOn, satDrive, satMix, stereoOn, width, bassMono,
        limOn, limGain, limCeiling, limRelease, targetLufs, bypass, levelMatch,
        count
    };

    // Entry i is the parameter id whose value is stored at enum value i, so a name out of place
    // shifts every value after it.
    static constexpr std::array<const char*, count> ids {
        "inputGain", "eqOn", "lowCut", "lowFreq", "lowGain", "midFreq", "midGain", "midQ", "highFreq", "highGain",
        "compOn", "compThresh", "compRatio", "compAttack", "compRelease", "compMakeup",
        "mbOn", "xoLow", "xoHigh",
        "mbLowThresh", "mbMidThresh", "mbHighThresh",
        "mbLowRatio", "mbMidRatio", "mbHighRatio",
        "mbLowGain", "mbMidGain", "mbHighGain",
        "mbAttack", "mbRelease", "satOn", "satDrive", "satMix", "stereoOn", "width", "bassMono",
        "limOn", "limGain", "limCeiling", "limRelease", "targetLufs", "bypass", "levelMatch"
    };

    std::array<std::atomic<float>*, count> values {};

    // A pointer the parameter state could not supply reads as 0.
    float get (Index i) const noexcept { return values[(size_t) i] != nullptr ? values[(size_t) i]->load() : 0.0f; }
    // Switches count as on above the midpoint, so a host fraction such as 0.7 is on.
    bool isOn (Index i) const noexcept { return get (i) > 0.5f; }

    // Gain smoothers hold linear gains and the mix and width smoothers hold fractions of 1.
    juce::SmoothedValue<float> inputGainSmoother, limGainSmoother, satMixSmoother, widthSmoother,
                               mbLowGainSmoother, mbMidGainSmoother, mbHighGainSmoother;
};
