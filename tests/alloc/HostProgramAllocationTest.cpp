/*
 * Checks that programs chosen from inside processBlock cause no allocation. CC 7 on channel 1 is
 * mapped to parameter 34 (width), and a listener on width calls setCurrentProgram each time width
 * changes. The CC alternates between 10 and 100, so width moves in every counted block.
 */
#include <gtest/gtest.h>

#include "AllocationCounter.h"
#include "processor/TorvalProcessor.h"

namespace
{
    // A host choosing a program while the audio thread moves a parameter it watches.
    struct ProgramOnParameterChange : public juce::AudioProcessorParameter::Listener
    {
        explicit ProgramOnParameterChange (TorvalProcessor& p) : processor (p) {}
        void parameterValueChanged (int, float) override
        {
            // Choosing a program moves width itself, which calls back here. The flag stops that
            // nested call from choosing again.
            if (choosing)
                return; // the program's own width
            choosing = true;
            // Counts up from 1 and wraps to 0 after 124.
            processor.setCurrentProgram (++program % 125);
            choosing = false;
        }
        void parameterGestureChanged (int, bool) override {}
        TorvalProcessor& processor;
        int program = 0;
        bool choosing = false;
    };
}

TEST (AudioThread, ProgramsChosenInsideProcessBlockNeverAllocate)
{
    TorvalProcessor p;
    const int blockSize = 512;
    p.setPlayConfigDetails (2, 2, 44100.0, blockSize);
    p.prepareToPlay (44100.0, blockSize);

    // Written straight into the map, with no learning step, using the width index plus one.
    p.midiMap->map[7] = 34 + 1; // channel 1, CC 7 -> width
    auto& width = *p.getParameters()[34];
    ProgramOnParameterChange listener (p);
    width.addListener (&listener);

    juce::AudioBuffer<float> buffer (2, blockSize);
    buffer.clear();
    juce::MidiBuffer midi;
    midi.ensureSize (1024);

    long allocations = 0;
    for (int block = 0; block < 50; ++block)
    {
        midi.addEvent (juce::MidiMessage::controllerEvent (1, 7, block % 2 == 0 ? 10 : 100), 0);

        alloc::Scope scope;
        p.processBlock (buffer, midi);
        allocations += scope.allocations();
    }
    width.removeListener (&listener);

    // A program above zero shows that the listener really ran during the counted calls.
    EXPECT_GT (listener.program, 0);
    EXPECT_EQ (allocations, 0);
}
