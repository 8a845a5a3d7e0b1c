/*
 * Checks how the timer callback handles MIDI that processBlock has seen: learned links, program
 * changes, and next, previous and A/B actions. These become preset loads, slot switches and status
 * messages. A test either feeds one message through processMidi or writes midiMap's pending fields
 * directly. It then calls timerCallback once per tick and checks currentProgram, presetName,
 * activeAbSlot and statusMessage.
 */
#include <gtest/gtest.h>

#include "processor/ParamHelpers.h"
#include "support/ProcessorFixture.h"

namespace
{
    class AssistantTimerMidi : public ::testing::Test
    {
    protected:
        TorvalProcessor p;

        // Runs one silent 256-sample stereo block at 48 kHz with the message at sample 0. Nothing
        // is reported until a later timerCallback picks up what processBlock stored.
        void processMidi (const juce::MidiMessage& message)
        {
            p.prepareToPlay (48000.0, 256);
            juce::AudioBuffer<float> audio (2, 256);
            audio.clear();
            juce::MidiBuffer midi;
            midi.addEvent (message, 0);
            p.processBlock (audio, midi);
        }
    };
}

TEST_F (AssistantTimerMidi, LearnShowsTheLinkAndSavesTheMap)
{
    const int width = ParamHelpers::indexOf ("width");
    p.midiMap->learnTarget = width;
    processMidi (juce::MidiMessage::controllerEvent (3, 74, 100));

    // The map file is deleted before the tick, so its existence afterwards shows that the tick
    // itself saved the learned link.
    const auto file = p.midiMap->getFile();
    file.deleteFile();
    p.timerCallback();

    EXPECT_EQ (p.statusMessage, "MIDI  |  Width  <  CC 74, CHANNEL 3");
    EXPECT_EQ (p.midiMap->lastLearnedSlot.load(), 0);
    ASSERT_TRUE (file.existsAsFile());
    EXPECT_TRUE (file.loadFileAsString().contains ("LINK"));

    // Taken once: the next tick says nothing new.
    p.statusMessage.clear();
    p.timerCallback();
    EXPECT_TRUE (p.statusMessage.isEmpty());
}

TEST_F (AssistantTimerMidi, ProgramChangeLoadsTheFactoryPreset)
{
    // Program change on channel 1 to program 5. The tick loads factory preset 5, "Drift".
    processMidi (juce::MidiMessage::programChange (1, 5));
    p.timerCallback();

    EXPECT_EQ (p.currentProgram.load(), 5);
    EXPECT_EQ (p.presetName, "Drift");
    EXPECT_EQ (p.statusMessage, "MIDI  |  PROGRAM 5  |  Drift");

    // Past the factory list: nothing.
    p.midiMap->pendingProgram = 126;
    p.timerCallback();
    EXPECT_EQ (p.currentProgram.load(), 5);
    EXPECT_EQ (p.statusMessage, "MIDI  |  PROGRAM 5  |  Drift");
}

TEST_F (AssistantTimerMidi, NextAndPreviousWrapAroundTheList)
{
    const int last = p.getNumPrograms() - 1;
    ASSERT_EQ (last, 124);

    // Stepping back from program 0 wraps to the last program, 124.
    p.midiMap->pendingAction = 1; // PREVIOUS from a fresh processor
    p.timerCallback();
    EXPECT_EQ (p.currentProgram.load(), last);
    EXPECT_EQ (p.statusMessage, "MIDI  |  " + p.getProgramName (last));
    EXPECT_EQ (p.presetName, p.getProgramName (last));

    p.midiMap->pendingAction = 0; // NEXT from the last
    p.timerCallback();
    EXPECT_EQ (p.currentProgram.load(), 0);
    EXPECT_EQ (p.statusMessage, "MIDI  |  " + p.getProgramName (0));
}

TEST_F (AssistantTimerMidi, ProgramThenActionInOneTick)
{
    // Within one tick the pending program is applied before the pending action: program 3 followed
    // by NEXT ends on 4.
    p.midiMap->pendingProgram = 3;
    p.midiMap->pendingAction = 0;
    p.timerCallback();
    EXPECT_EQ (p.currentProgram.load(), 4);
    EXPECT_EQ (p.statusMessage, "MIDI  |  " + p.getProgramName (4));
}

TEST_F (AssistantTimerMidi, ABSwitchShowsTheNewSlot)
{
    // Action 2 toggles the A/B slot. Slot 0 goes to 1 ("B"), and a second toggle returns it to 0
    // ("A").
    p.midiMap->pendingAction = 2;
    p.timerCallback();
    EXPECT_EQ (p.activeAbSlot, 1);
    EXPECT_EQ (p.statusMessage, "MIDI  |  B");

    p.midiMap->pendingAction = 2;
    p.timerCallback();
    EXPECT_EQ (p.activeAbSlot, 0);
    EXPECT_EQ (p.statusMessage, "MIDI  |  A");
}
