/*
 * Sends note, controller and program-change MIDI through one block and checks the buffer comes
 * back empty, since the plug-in produces no MIDI.
 */
#include <gtest/gtest.h>

#include "PluginHost.h"

TEST (HostMidiBus, AcceptsMidiAndProducesNone)
{
    auto plugin = host::load (44100.0, 512);
    ASSERT_NE (plugin, nullptr);
    plugin->prepareToPlay (44100.0, 512);

    juce::AudioBuffer<float> buffer (2, 512);
    buffer.clear();
    juce::MidiBuffer midi;
    midi.addEvent (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100), 0);
    midi.addEvent (juce::MidiMessage::controllerEvent (1, 7, 64), 10);
    midi.addEvent (juce::MidiMessage::programChange (1, 3), 20);

    plugin->processBlock (buffer, midi);
    EXPECT_TRUE (midi.isEmpty());
    plugin->releaseResources();
}
