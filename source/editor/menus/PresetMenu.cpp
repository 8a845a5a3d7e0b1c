/*
 * Builds the preset button's menu from the factory table and a fresh listing of the user preset
 * folder, and turns the chosen id back into a load. The listing leaves through an out-parameter
 * and is captured by value in the menu's callback. A chosen id therefore indexes the same list the
 * menu showed, whatever happens to the folder while the menu is open.
 */
#include "PresetMenu.h"

#include "editor/VelmTorvalEditor.h"
#include "presets/FactoryPresets.h"
#include "presets/UserFiles.h"
#include "processor/TorvalProcessor.h"

#include <limits>

namespace velm::torval::editor
{
    juce::PopupMenu buildPresetMenu (const juce::String& currentName, juce::Array<juce::File>& userFiles)
    {
        const auto& presets = getFactoryPresets();

        // Categories appear in the order of their first preset in the table. Each category then
        // scans the whole table, so presets keep their table order inside their submenu.
        juce::StringArray categories;
        for (const auto& p : presets)
            categories.addIfNotAlreadyThere (p.category);

        juce::PopupMenu menu;
        for (const auto& category : categories)
        {
            juce::PopupMenu sub;
            for (size_t i = 0; i < presets.size(); ++i)
                if (presets[i].category == category)
                    sub.addItem ((int) i + 1, presets[i].name, true, presets[i].name == currentName);
            menu.addSubMenu (category, sub);
        }

        int total = 0;
        // The limit is the largest int, so the listing is not cut short.
        userFiles = userfiles::listFiles (TorvalProcessor::getUserPresetFolder(), "*.velmtorval",
                                          std::numeric_limits<int>::max(), total);
        juce::PopupMenu user;
        for (int i = 0; i < userFiles.size(); ++i)
            user.addItem (firstUserPresetId + i, userFiles[i].getFileNameWithoutExtension());

        menu.addSeparator();
        // With no user files, the USER submenu is still shown but disabled.
        menu.addSubMenu ("USER", user, ! userFiles.isEmpty());
        return menu;
    }

    bool loadUserPresetFile (TorvalProcessor& processor, const juce::File& file)
    {
        // A file that cannot be read as XML returns false before the processor is asked to load
        // it.
        if (userfiles::readXmlFile (file) == nullptr)
            return false;
        return processor.loadUserPreset (file);
    }

    void applyPresetMenuResult (TorvalProcessor& processor, const juce::Array<juce::File>& userFiles, int result)
    {
        if (result <= 0)
            return;

        // For example, id 5 loads factory preset 4, and id 1003 loads userFiles[3].
        if (result < firstUserPresetId)
            processor.loadFactoryPreset (result - 1);
        else
            loadUserPresetFile (processor, userFiles[result - firstUserPresetId]);
    }
}

void VelmTorvalEditor::showPresetMenu()
{
    // buildPresetMenu fills this list; the callback receives a copy of it.
    juce::Array<juce::File> files;
    auto menu = velm::torval::editor::buildPresetMenu (processor.presetName, files);
    juce::Component::SafePointer<VelmTorvalEditor> safeThis (this);
    menu.showMenuAsync (juce::PopupMenu::Options().withTargetComponent (&presetButton).withMinimumWidth (260),
                        [safeThis, files] (int result)
                        {
                            if (safeThis != nullptr)
                                velm::torval::editor::applyPresetMenuResult (safeThis->processor, files, result);
                        });
}
