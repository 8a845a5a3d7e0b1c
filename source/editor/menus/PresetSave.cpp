/*
 * Turns the save dialog's choice into a user preset file. The editor opens a FileChooser at
 * defaultPresetFile. Its callback hands the result to saveToChosenFile, which forces the extension
 * and asks before replacing a file. writeUserPreset then serialises the processor's preset state.
 * The processor's preset name changes only after the file has been written.
 */
#include "PresetSave.h"

#include "editor/VelmTorvalEditor.h"
#include "processor/TorvalProcessor.h"

namespace velm::torval::editor
{
    namespace
    {
        const char* const extension = ".velmtorval";
    }

    juce::File defaultPresetFile (const juce::String& presetName)
    {
        // createLegalFileName can leave nothing, for example from an empty name, and then "Preset"
        // is used instead.
        auto name = juce::File::createLegalFileName (presetName);
        if (name.isEmpty())
            name = "Preset";

        // Joined by hand: getChildFile would take a leading "~" for a home folder.
        const auto folder = TorvalProcessor::getUserPresetFolder();
        return juce::File (folder.getFullPathName() + juce::File::getSeparatorString() + name + extension);
    }

    bool writeUserPreset (TorvalProcessor& processor, const juce::File& target)
    {
        const auto name = target.getFileNameWithoutExtension();
        auto state = processor.copyPresetState();
        // The name stored inside the file is the target's file name without its extension, not the
        // processor's current name.
        state.setProperty ("presetName", name, nullptr);

        const auto xml = state.createXml();
        // A state that gives no XML becomes a failed Result, so both kinds of failure reach the
        // same status message.
        const auto result = xml != nullptr ? userfiles::writeXmlFile (*xml, target)
                                           : juce::Result::fail ("the state could not be written as XML");
        if (result.failed())
        {
            processor.statusMessage = "SAVE  |  The preset could not be saved: " + result.getErrorMessage();
            return false;
        }

        processor.presetName = name;
        return true;
    }

    void saveToChosenFile (TorvalProcessor& processor, const juce::File& chosen, const userfiles::ReplaceQuestion& ask)
    {
        // A default-constructed File is what the chooser returns when cancelled, and nothing is
        // written.
        if (chosen == juce::File())
            return;

        // The question is about the file that will really be written.
        const auto target = chosen.withFileExtension (extension);
        auto& proc = processor;
        // The write runs only if writeAfterAsking calls this lambda. Its bool result is dropped,
        // because failures already reach the user through statusMessage.
        userfiles::writeAfterAsking (target, ask, [&proc, target] { writeUserPreset (proc, target); });
    }
}

void VelmTorvalEditor::savePreset()
{
    // The folder is created before the dialog opens, so the starting file's folder exists.
    TorvalProcessor::getUserPresetFolder().createDirectory();

    // Any earlier chooser is destroyed before a new one is made, so fileChooser holds at most one
    // dialog.
    fileChooser.reset();
    // JUCE's own dialog: it takes the look-and-feel, and it is the same on every desktop.
    fileChooser = std::make_unique<juce::FileChooser> ("Save preset", velm::torval::editor::defaultPresetFile (processor.presetName),
                                                       "*.velmtorval", false);
    juce::Component::SafePointer<VelmTorvalEditor> safeThis (this);
    // The callback runs after this method returns, so it checks that the editor is still alive
    // before reading the processor.
    fileChooser->launchAsync (juce::FileBrowserComponent::saveMode | juce::FileBrowserComponent::canSelectFiles,
                              [safeThis] (const juce::FileChooser& chooser)
                              {
                                  if (safeThis != nullptr)
                                      velm::torval::editor::saveToChosenFile (safeThis->processor, chooser.getResult(),
                                                                              velm::torval::userfiles::askInAlertWindow (*safeThis));
                              });
}
