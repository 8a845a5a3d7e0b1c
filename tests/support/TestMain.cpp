#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

#include "TempHome.h"

namespace
{
    // Every test gets a home folder of its own.
    class FreshHomePerTest : public ::testing::EmptyTestEventListener
    {
        void OnTestStart (const ::testing::TestInfo&) override { home = std::make_unique<TempHome>(); }
        void OnTestEnd (const ::testing::TestInfo&) override { home.reset(); }
        std::unique_ptr<TempHome> home;
    };
}

int main (int argc, char** argv)
{
    ::testing::InitGoogleTest (&argc, argv);
    TempHome processHome; // also covers static set-up before the first test
    juce::ScopedJuceInitialiser_GUI juce;
    ::testing::UnitTest::GetInstance()->listeners().Append (new FreshHomePerTest());
    return RUN_ALL_TESTS();
}
