#pragma once

#include <juce_data_structures/juce_data_structures.h>
#include <memory>

// The editor's own settings file: the skin, the size and the RESET dock's ticks.
namespace velm::torval::editor
{
    juce::PropertiesFile::Options settingsOptions();

    // $XDG_CONFIG_HOME (else ~/.config) / Morvane / VELM TORVAL.settings. JUCE's default on Linux
    // would be a visible folder in the home directory.
    juce::File settingsFile();

    std::unique_ptr<juce::PropertiesFile> openSettings();

    // 0 = VELM, 1 = SPACE. Missing or not a whole number: SPACE.
    int storedSkin (const juce::PropertiesFile& settings);

    // The stored size factor, 0.7 to 1.75. Missing, NaN or infinite: 1.0.
    float storedScale (const juce::PropertiesFile& settings);

    // Writes a key into the file as it is now (other editors' keys stay) and saves at once.
    void storeSetting (juce::PropertiesFile& settings, const juce::String& key, const juce::var& value);

    // A key as the file holds it now, which another editor may have stored since this one opened.
    juce::String readSetting (juce::PropertiesFile& settings, const juce::String& key);
}
