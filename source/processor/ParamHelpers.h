#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

// The 43 automatable parameters: layout, ranges and value texts.
namespace ParamHelpers
{
    constexpr int numParameters = 43;

    // Parameter IDs in layout order; the position is the parameter index used by MIDI learn.
    const std::array<const char*, numParameters>& parameterIds();

    // Index of an ID in layout order, or -1.
    int indexOf (const juce::String& parameterId);

    juce::AudioProcessorValueTreeState::ParameterLayout createLayout();

    juce::AudioParameterFloatAttributes unit (const juce::String& label, int decimals);
    juce::AudioParameterFloatAttributes hz();

    juce::String unitText (float value, const juce::String& label, int decimals);
    juce::String hzText (float value);
    juce::String bassMonoText (float value);
}
