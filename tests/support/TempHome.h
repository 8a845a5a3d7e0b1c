#pragma once

#include <juce_core/juce_core.h>

// Points HOME and XDG_CONFIG_HOME at a fresh temporary folder for the life of the object,
// so nothing a test does reaches the user's real Music or settings folders.
class TempHome
{
public:
    TempHome();
    ~TempHome();

    juce::File folder() const { return home; }
    juce::File musicFolder() const { return home.getChildFile ("Music"); }

private:
    juce::File home;
    juce::String oldHome, oldConfig;
    bool hadHome = false, hadConfig = false;
};
