#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

// Loads the built VST3 bundle by path, as a DAW does.
namespace host
{
    juce::File bundle();
    std::unique_ptr<juce::AudioPluginInstance> load (double sampleRate = 44100.0, int blockSize = 512);

    // The plug-in's own 43 parameters: hidden MIDI-controller, program and bypass entries filtered out.
    juce::Array<juce::AudioProcessorParameter*> ownParameters (juce::AudioPluginInstance&);
    juce::AudioProcessorParameter* findParameter (juce::AudioPluginInstance&, const juce::String& name, int occurrence = 0);

    // Lets the plug-in's and the host's message loops catch up.
    void pumpMessages (int milliseconds = 50);
}
