#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <vector>

// Keeps the on/off parameters at exactly 0 or 1 whenever the plug-in puts values back itself.
// A host may leave a switch at a fraction such as 0.7. Restoring a value whose rounding already
// matches is skipped by the parameter state, so the host would go on reading the fraction after
// a state restore, an A/B switch, a preset or an undo. Fractions the host sets are left alone:
// they are the host's own automation values.
class SwitchSync : private juce::ValueTree::Listener
{
public:
    SwitchSync (juce::AudioProcessorValueTreeState& state, juce::UndoManager& undo);
    ~SwitchSync() override;

    // Sets every switch that holds a fraction to the value it stands for.
    void snapAll();

private:
    void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property) override;

    juce::AudioProcessorValueTreeState& apvts;
    juce::UndoManager& undoManager;
    std::vector<juce::AudioParameterBool*> switches;

    JUCE_DECLARE_NON_COPYABLE (SwitchSync)
};
