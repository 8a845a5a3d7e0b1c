#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "presets/UserFiles.h"

class TorvalProcessor;

// SAVE: the current state as a user preset file (".velmtorval").
namespace velm::torval::editor
{
    // The dialog's starting file: the current preset name made a legal file name, in the user
    // preset folder. A name from a project file can never lead out of that folder.
    juce::File defaultPresetFile (const juce::String& presetName);

    // Writes the current state under the file's name. The preset takes that name only once the
    // file is complete; on a failure the name stays and the status line says where it failed.
    bool writeUserPreset (TorvalProcessor& processor, const juce::File& target);

    // The save dialog's choice (empty when cancelled): forces the extension, asks before
    // replacing an existing file, then writes.
    void saveToChosenFile (TorvalProcessor& processor, const juce::File& chosen, const userfiles::ReplaceQuestion& ask);
}
