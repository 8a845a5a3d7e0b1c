#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

#include "TempHome.h"

#include <X11/Xlib.h>

namespace
{
    // As a host does: JUCE installs no X error handler inside another program, and Xlib's default
    // one ends the process on any error, e.g. a lookup of a menu window that closed a moment before.
    int ignoreXErrors (Display*, XErrorEvent*) { return 0; }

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
    XSetErrorHandler (ignoreXErrors);
    TempHome processHome; // also covers static set-up before the first test
    juce::ScopedJuceInitialiser_GUI juce;
    ::testing::UnitTest::GetInstance()->listeners().Append (new FreshHomePerTest());
    return RUN_ALL_TESTS();
}
