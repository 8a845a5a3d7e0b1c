/*
 * Runs every test inside a temporary home and an initialised JUCE GUI environment.
 */
#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

#include "support/TempHome.h"

int main (int argc, char** argv)
{
    ::testing::InitGoogleTest (&argc, argv);
    TempHome home;
    juce::ScopedJuceInitialiser_GUI juce;
    return RUN_ALL_TESTS();
}
