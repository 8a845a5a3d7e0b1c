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
        if (block % 10 == 0)
            automateEverything (p, rng);

        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < blockSize; ++i)
                buffer.setSample (ch, i, rng.nextFloat() * 2.0f - 1.0f);

        alloc::Scope scope;
        p.processBlock (buffer, midi);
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
