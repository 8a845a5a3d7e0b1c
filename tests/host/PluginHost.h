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

    // A fresh instance given the host state of another, as a DAW does when it reopens a project.
    std::unique_ptr<juce::AudioPluginInstance> loadWithStateOf (juce::AudioPluginInstance& source);

    // What the plug-in itself holds: its own state inside the host's VST3 state. JUCE 7.0.5's host
    // does not update its cached parameter values from changes the plug-in makes off the message
    // thread, so the host's parameter objects cannot tell.
    std::unique_ptr<juce::XmlElement> pluginState (juce::AudioPluginInstance&);
    // The same inside the bytes of the plug-in's component state.
    std::unique_ptr<juce::XmlElement> pluginStateIn (const juce::MemoryBlock& componentState);

    // Lets the plug-in's and the host's message loops catch up.
    void pumpMessages (int milliseconds = 50);
}
