#pragma once

#include <juce_audio_processors/juce_audio_processors.h>
#include <array>
#include <atomic>
#include <vector>

// A MIDI target below this is a parameter index; from here up, action (target - midiActionBase):
// 0 NEXT PRESET, 1 PREVIOUS PRESET, 2 A / B.
constexpr int midiActionBase = 100000;
constexpr int midiNumActions = 3;

struct MidiLink
{
    int channel = 1;
    int cc = 0;
    int target = 0;
};

// Display name of a target: the parameter's name, an action name, or empty.
juce::String midiTargetName (const juce::Array<juce::AudioProcessorParameter*>& parameters, int target);

// Links MIDI controllers (16 channels x 128 controllers) to parameters or actions, with MIDI learn.
// Every field shared with the message thread is a separate atomic; nothing is locked.
class MidiMap
{
public:
    static constexpr int numSlots = 16 * 128;

    MidiMap (std::vector<juce::RangedAudioParameter*> parameters, juce::String folder);

    // "MIDI Map.xml" under Morvane/<folderName> in the user's Music folder.
    juce::File getFile() const;

    // Replaces the map by the links of a "MIDI_MAP" tree; any other tree changes nothing.
    void loadFromTree (const juce::ValueTree& tree, bool saveAfter);
    juce::ValueTree createTree() const;
    void save() const;

    // Links in slot order: by channel, then controller.
    std::vector<MidiLink> getLinks() const;

    // Audio thread: learn, controller links and program changes; clears the buffer.
    void processMidi (juce::MidiBuffer& midi) noexcept;

    std::vector<juce::RangedAudioParameter*> params;
    juce::String folderName;
    std::array<std::atomic<int>, numSlots> map {};          // target + 1, 0 = no link
    std::array<juce::uint8, numSlots> lastCcValue {};       // audio thread only
    std::atomic<int> learnTarget { -1 };
    std::atomic<int> lastLearnedSlot { 0 };                 // slot + 1, 0 = nothing to report
    std::atomic<int> pendingAction { -1 };
    std::atomic<int> pendingProgram { -1 };

private:
    void handleController (int channel, int controller, int value) noexcept;
    int findParameter (const juce::String& paramId) const;

    JUCE_DECLARE_NON_COPYABLE (MidiMap)
};
