#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class TorvalProcessor;

// The preset name button's menu: the factory presets by category, then the user's preset files.
namespace velm::torval::editor
{
    constexpr int firstUserPresetId = 1000;

    // Factory preset i has id i + 1 (ticked when its name is the current preset's name); user
    // file i has id 1000 + i. `userFiles` receives the listing those ids refer to.
    juce::PopupMenu buildPresetMenu (const juce::String& currentName, juce::Array<juce::File>& userFiles);

    // Acts on a chosen id against the listing the menu was built with; 0 or less does nothing.
    void applyPresetMenuResult (TorvalProcessor& processor, const juce::Array<juce::File>& userFiles, int result);

    // Loads a user preset file as one undo step; a file that cannot be read, is not UTF-8 XML of
    // a reasonable size or is not a preset changes nothing. True when loaded.
    bool loadUserPresetFile (TorvalProcessor& processor, const juce::File& file);
}
