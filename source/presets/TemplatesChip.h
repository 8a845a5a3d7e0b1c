#pragma once

#include <juce_gui_basics/juce_gui_basics.h>
#include <memory>

#include "presets/UserFiles.h"
#include "processor/ModuleTables.h"
#include "ui/controls/MenuChip.h"

class TorvalProcessor;

namespace velm::torval::ui
{
    // A module's TEMPLATES chip: the module's factory templates, the user's template files and
    // saving the module as a template file.
    class TemplatesChip : public MenuChip
    {
    public:
        TemplatesChip (TorvalProcessor& processor, velm::torval::Module module, int unused);
        ~TemplatesChip() override;

        // Ids: factory templates by table position + 1, files 10000 + position in `files`,
        // 20000 save. `files` receives the listing the ids refer to.
        juce::PopupMenu buildMenu (juce::Array<juce::File>& files) const;

        // Acts on a chosen id against the listing the menu was built with; 0 or less does nothing.
        void handleMenuResult (int result, const juce::Array<juce::File>& files);

        // What the save dialog's choice leads to: the extension is forced first, then an existing
        // file is asked about, then the file is written.
        void saveToChosenFile (const juce::File& chosen, const velm::torval::userfiles::ReplaceQuestion& ask);

        // The save dialog's starting file: "My <module>.velmtorvaltpl" in the module's folder.
        juce::File defaultTemplateFile() const;

        TorvalProcessor& processor;
        velm::torval::Module module;
        std::unique_ptr<juce::FileChooser> fileChooser;

    private:
        void showMenu();
        void saveTemplate();

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TemplatesChip)
    };
}
