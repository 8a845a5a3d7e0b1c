#include <gtest/gtest.h>

#include <juce_audio_devices/juce_audio_devices.h>

// The standalone's audio settings offer whatever device types its AudioDeviceManager creates.
// The device code is compiled once, into the plug-in's shared code that the standalone links,
// so the manager built here creates exactly the standalone's list.
TEST (StandaloneAudio, OffersAlsaAndJackDevices)
{
    juce::AudioDeviceManager manager;
    juce::OwnedArray<juce::AudioIODeviceType> types;
    manager.createAudioDeviceTypes (types);

    juce::StringArray names;
    for (auto* type : types)
        names.add (type->getTypeName());

    EXPECT_TRUE (names.contains ("ALSA")) << names.joinIntoString (", ");
    EXPECT_TRUE (names.contains ("JACK")) << names.joinIntoString (", ");
}
