#pragma once

#include <juce_audio_processors/juce_audio_processors.h>
#include <optional>

// The 43 automatable parameters: layout, ranges and value texts.
namespace ParamHelpers
{
    constexpr int numParameters = 43;

    // Parameter IDs in layout order; the position is the parameter index used by MIDI learn.
    const std::array<const char*, numParameters>& parameterIds();

    // Index of an ID in layout order, or -1.
    int indexOf (const juce::String& parameterId);

    juce::AudioProcessorValueTreeState::ParameterLayout createLayout();

    // BYPASS and LEVEL MATCH: monitoring, so presets and plans leave them alone and they do not
    // restart the analysis.
    bool isMonitorParameter (const juce::String& parameterId);

    // The normalised value from which the parameter gives back exactly this real value, if there is
    // one: on a skewed range the float trip through convertTo0to1 can land a step beside it.
    std::optional<float> exactNormalised (const juce::RangedAudioParameter& param, float realValue);

    // Sets a parameter from a value in real units, in a gesture of its own.
    void setWithGesture (juce::RangedAudioParameter& param, float realValue);
}
