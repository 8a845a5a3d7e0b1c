#pragma once

#include <juce_audio_processors/juce_audio_processors.h>
#include <vector>

namespace velm::torval::ui
{
    // Normalised values of the parameters, in parameter order.
    std::vector<float> parameterSnapshot (const juce::Array<juce::AudioProcessorParameter*>& parameters);

    // The label of a gesture that moved the parameters from `before` to their current values:
    // "CHANGE", NAME + "  " + old + " > " + new, or NAME + " + " + (n - 1) + " MORE".
    juce::String gestureLabel (const juce::Array<juce::AudioProcessorParameter*>& parameters,
                               const std::vector<float>& before);
}
