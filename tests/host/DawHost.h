#pragma once

#include <juce_core/juce_core.h>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

// The built VST3 bundle driven through the VST3 interfaces themselves, as a DAW does, with a component
// handler that acts as Ardour's: every performEdit is the user's edit, queued and applied to the
// processor at the next process call (and counted); a restart or an output parameter change is a report
// of values that updates only the DAW's own view.
namespace daw
{
    class Plugin
    {
    public:
        Plugin();
        ~Plugin();

        bool isLoaded() const;

        // The DAW's own view of the plug-in's 43 parameters (normalised), in the plug-in's order.
        std::vector<double> view() const;

        // A value the user sets from the DAW: the controller takes it, the processor gets it at the next call.
        void setParameter (int index, double normalised);
        // The DAW restoring its saved values on reopening: the controller takes them, nothing is queued.
        void setSavedValues (const std::vector<double>& values);
        // A program from the DAW's own preset list, through the Program parameter.
        void pickProgram (int program);

        void activate (double sampleRate, int blockSize);
        void deactivate();
        // One block of noise; a MIDI program change in it when program >= 0.
        void process (juce::Random& rng, int midiProgram = -1);

        juce::MemoryBlock getState();
        void setState (const juce::MemoryBlock& state);

        int edits() const;
        void resetEditCount();

    private:
        struct Impl;
        std::unique_ptr<Impl> impl;
    };
}
