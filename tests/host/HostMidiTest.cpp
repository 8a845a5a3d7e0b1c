#include <gtest/gtest.h>
#include <cstring>
#include <thread>

#include "PluginHost.h"

namespace
{
    juce::File mapFile()
    {
        return juce::File::getSpecialLocation (juce::File::userMusicDirectory)
            .getChildFile ("Morvane/VELM TORVAL/MIDI Map.xml");
    }

    // The map file stays in place for this test only.
    struct ScopedMapFile
    {
        explicit ScopedMapFile (const juce::String& links)
        {
            mapFile().getParentDirectory().createDirectory();
            mapFile().replaceWithText ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<MIDI_MAP>" + links + "</MIDI_MAP>\n");
        }
        ~ScopedMapFile() { mapFile().deleteFile(); }
    };

    // Sends controller messages the way a DAW does: the host turns them into the plug-in's MIDI-CC
    // parameters, on an audio thread of its own.
    void sendControllers (juce::AudioPluginInstance& plugin, std::initializer_list<juce::MidiMessage> messages)
    {
        std::thread audio ([&]
        {
            juce::AudioBuffer<float> buffer (2, 512);
            buffer.clear();
            juce::MidiBuffer midi;
            int position = 0;
            for (const auto& m : messages)
                midi.addEvent (m, position++);
            plugin.processBlock (buffer, midi);
        });
        audio.join();
        host::pumpMessages (20);
    }


    // A parameter's value as the plug-in holds it, in real units; NaN when it cannot be read.
    double pluginValue (juce::AudioPluginInstance& plugin, const juce::String& id)
    {
        if (auto state = host::pluginState (plugin))
            if (auto* param = state->getChildByAttribute ("id", id))
                return param->getDoubleAttribute ("value");
        return std::numeric_limits<double>::quiet_NaN();
    }
}

TEST (HostMidi, LinkedParametersFollowTheHostsControllers)
{
    ScopedMapFile file (R"(<LINK channel="3" cc="7" param="width"/><LINK channel="1" cc="64" param="eqOn"/>)");

    auto plugin = host::load();
    ASSERT_NE (plugin, nullptr);
    plugin->prepareToPlay (44100.0, 512);

    // width runs from 0 to 200 %.
    for (int v : { 0, 127, 20, 64 })
    {
        sendControllers (*plugin, { juce::MidiMessage::controllerEvent (3, 7, v) });
        EXPECT_NEAR (pluginValue (*plugin, "width") / 200.0, v / 127.0, 1.0 / 127.0) << v;
    }

    // Other channels and controllers move nothing.
    const double width = pluginValue (*plugin, "width");
    sendControllers (*plugin, { juce::MidiMessage::controllerEvent (4, 7, 0), juce::MidiMessage::controllerEvent (3, 8, 0) });
    EXPECT_EQ (pluginValue (*plugin, "width"), width);

    // The switch toggles on each rise through 64.
    ASSERT_EQ (pluginValue (*plugin, "eqOn"), 1.0);
    for (auto [v, expected] : { std::pair { 127, 0.0 }, { 0, 0.0 }, { 100, 1.0 } })
    {
        sendControllers (*plugin, { juce::MidiMessage::controllerEvent (1, 64, v) });
        EXPECT_EQ (pluginValue (*plugin, "eqOn"), expected) << v;
    }

    // The links travel in the state too.
    auto state = host::pluginState (*plugin);
    ASSERT_NE (state, nullptr);
    auto* map = state->getChildByName ("MIDI_MAP");
    ASSERT_NE (map, nullptr);
    EXPECT_EQ (map->getNumChildElements(), 2);

    plugin->releaseResources();
}
