/*
 * Runs a TorvalProcessor's audio callbacks for hundreds of blocks and expects no heap allocation
 * in them. The cases are random audio with random automation, MIDI-learned controllers with
 * program changes, and bypass, level match and input capture with blocks smaller and larger than
 * announced. Each block opens its own alloc::Scope just before the call, so the counter is reset
 * there. Filling the buffers, automating and learning all happen outside a scope and are not
 * counted. main keeps a TempHome and JUCE's GUI initialiser alive for the whole run.
 */
#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

#include "AllocationCounter.h"
#include "processor/TorvalProcessor.h"
#include "support/TempHome.h"

namespace
{
    // Moves every parameter to a random value, as host automation would between blocks.
    void automateEverything (TorvalProcessor& p, juce::Random& rng)
    {
        for (auto* param : p.getParameters())
            param->setValueNotifyingHost (rng.nextFloat());
    }
}

TEST (AudioThread, ProcessBlockNeverAllocates)
{
    TorvalProcessor p;
    const int blockSize = 512;
    p.setPlayConfigDetails (2, 2, 48000.0, blockSize);
    p.prepareToPlay (48000.0, blockSize);

    juce::AudioBuffer<float> buffer (2, blockSize);
    juce::MidiBuffer midi;
    juce::Random rng (7);
    long allocations = 0;

    for (int block = 0; block < 400; ++block)
    {
        // Every tenth block, outside the counted scope, so the notifying calls are not counted
        // while processBlock still meets the new values.
        if (block % 10 == 0)
            automateEverything (p, rng);

        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < blockSize; ++i)
                buffer.setSample (ch, i, rng.nextFloat() * 2.0f - 1.0f);

        // Declared after the buffer fill, so only processBlock runs while counting is on; the
        // destructor switches counting off at the end of the loop body.
        alloc::Scope scope;
        p.processBlock (buffer, midi);
        allocations += scope.allocations();
    }

    EXPECT_EQ (allocations, 0);
}

TEST (AudioThread, LearnedMidiControllersNeverAllocate)
{
    TorvalProcessor p;
    const int blockSize = 512;
    p.setPlayConfigDetails (2, 2, 44100.0, blockSize);
    p.prepareToPlay (44100.0, blockSize);

    juce::AudioBuffer<float> buffer (2, blockSize);
    buffer.clear();
    juce::MidiBuffer midi;
    midi.ensureSize (1024);

    // Learn width (index 34) on CC 7 and eqOn (index 1) on CC 64, outside the counted scope.
    for (auto [target, cc] : { std::pair<int, int> { 34, 7 }, std::pair<int, int> { 1, 64 } })
    {
        // Warm-up blocks run without a scope: a target is armed and then one CC message reaches it
        // through processBlock.
        p.midiMap->learnTarget = target;
        midi.addEvent (juce::MidiMessage::controllerEvent (1, cc, 0), 0);
        p.processBlock (buffer, midi);
    }
    ASSERT_EQ (p.midiMap->getLinks().size(), 2u);
    // Cleared so that the final check shows the counted CC messages really moved parameters.
    p.parametersChanged = false;

    long allocations = 0;
    for (int block = 0; block < 200; ++block)
    {
        midi.addEvent (juce::MidiMessage::controllerEvent (1, 7, block % 128), 0);
        midi.addEvent (juce::MidiMessage::controllerEvent (1, 64, (block % 2) * 127), 1);
        // A program change is added each block, so it is part of the counted input too.
        midi.addEvent (juce::MidiMessage::programChange (1, block % 128), 2);

        alloc::Scope scope;
        p.processBlock (buffer, midi);
        allocations += scope.allocations();
    }

    EXPECT_EQ (allocations, 0);
    EXPECT_TRUE (p.parametersChanged.load());
}

TEST (AudioThread, BypassLevelMatchCaptureAndOversizedBlocksNeverAllocate)
{
    TorvalProcessor p;
    const int blockSize = 256;
    p.setPlayConfigDetails (2, 2, 96000.0, blockSize);
    p.prepareToPlay (96000.0, blockSize);
    // Capture, level match, bypass and bass mono are all set before the loop, so every counted
    // block runs with them.
    p.captureInput = true;
    for (const char* id : { "levelMatch", "bypass" })
        p.apvts.getParameter (id)->setValueNotifyingHost (1.0f);
    p.apvts.getParameter ("bassMono")->setValueNotifyingHost (0.5f);

    // 4 × 256 + 17 = 1041 samples, more than four times the size passed to prepareToPlay.
    juce::AudioBuffer<float> buffer (2, 4 * blockSize + 17);
    juce::MidiBuffer midi;
    juce::Random rng (8);
    long allocations = 0;

    for (int block = 0; block < 300; ++block)
    {
        // Blocks of 1 sample, of the announced size and far beyond it; the host's bypass too.
        const int n = block % 3 == 0 ? 1 : (block % 3 == 1 ? blockSize : buffer.getNumSamples());
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < n; ++i)
                buffer.setSample (ch, i, rng.nextFloat() - 0.5f);
        // Refers to the first n samples of buffer's own channels; it is built before the scope
        // opens.
        juce::AudioBuffer<float> view (buffer.getArrayOfWritePointers(), 2, 0, n);

        // From block 150 on, the bypass parameter is off, so the second half runs the path that is
        // not bypassed.
        if (block == 150)
            p.apvts.getParameter ("bypass")->setValueNotifyingHost (0.0f);

        alloc::Scope scope;
        // Blocks 4, 9, 14 and so on go through the host's bypass entry instead.
        if (block % 5 == 4)
            p.processBlockBypassed (view, midi);
        else
            p.processBlock (view, midi);
        allocations += scope.allocations();
    }

    EXPECT_EQ (allocations, 0);
}

int main (int argc, char** argv)
{
    ::testing::InitGoogleTest (&argc, argv);
    TempHome home;
    juce::ScopedJuceInitialiser_GUI juce;
    return RUN_ALL_TESTS();
}
