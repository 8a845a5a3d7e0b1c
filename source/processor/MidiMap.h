#pragma once

#include <juce_audio_processors/juce_audio_processors.h>
#include <array>
#include <atomic>
#include <vector>

constexpr int midiActionBase = 100000;

struct MidiLink
{
    int channel = 1;
    int cc = 0;
    int target = 0;
};

juce::String midiTargetName (const juce::Array<juce::AudioProcessorParameter*>& parameters, int target);

// Links MIDI controllers (16 channels x 128 controllers) to parameters or actions, with MIDI learn.
class MidiMap
{
public:
    static constexpr int numSlots = 2048;

    MidiMap (std::vector<juce::RangedAudioParameter*> parameters, juce::String folder)
        : params (std::move (parameters)), folderName (std::move (folder)) {}

    juce::File getFile() const { return {}; }
    void loadFromTree (const juce::ValueTree&, bool) {}
    juce::ValueTree createTree() const { return juce::ValueTree ("MIDI_MAP"); }
    void save() const {}
    std::vector<MidiLink> getLinks() const { return {}; }

    // Audio thread: learn, controller links and program changes; clears the buffer.
    void processMidi (juce::MidiBuffer& midi) noexcept { midi.clear(); }

    std::vector<juce::RangedAudioParameter*> params;
    juce::String folderName;
    std::array<std::atomic<int>, numSlots> map {};
    std::array<juce::uint8, numSlots> lastCcValue {};
    std::atomic<int> learnTarget { -1 };
    std::atomic<int> lastLearnedSlot { 0 };
    std::atomic<int> pendingAction { -1 };
    std::atomic<int> pendingProgram { -1 };
};
