/*
 * Runs a module's TEMPLATES menu chip. A click builds a popup that lists the factory templates for
 * the module, the user's template files and a save item. Each item carries an id from a separate
 * range, and handleMenuResult maps the chosen id back to a table row, a file from the listing
 * captured when the menu was built, or the save path. Saving opens an asynchronous file chooser,
 * forces the template extension onto the chosen file, asks before replacing an existing one, and
 * then writes through templates::writeTemplateFile.
 */
#include "TemplatesChip.h"

#include "presets/ModuleTemplates.h"
#include "presets/TemplateFiles.h"
#include "processor/TorvalProcessor.h"

namespace velm::torval::ui
{
    namespace
    {
        // The id ranges are factory templates 1 to the table size, files 10000 to 10499
        // (maxListedFiles is 500), and the save item 20000. The ranges must not overlap, or
        // handleMenuResult would misroute a choice.
        constexpr int firstFileId = 10000;
        constexpr int saveId = 20000;
        const char* const extension = ".velmtorvaltpl";
    }

    TemplatesChip::TemplatesChip (TorvalProcessor& p, velm::torval::Module m, int)
        : MenuChip ("TEMPLATES", 120),
          processor (p),
          module (m)
    {
        setTooltip ("Set this module only: factory templates, yours, or save the current one");
        // The menu is built afresh on every click, so new template files show up without any
        // refresh step.
        onClick = [this] { showMenu(); };
    }

    TemplatesChip::~TemplatesChip()
    {
        // The chooser held in fileChooser is released here, in the chip's destructor.
        fileChooser.reset();
    }

    juce::PopupMenu TemplatesChip::buildMenu (juce::Array<juce::File>& files) const
    {
        juce::PopupMenu menu;
        menu.addSectionHeader (moduleNames[module]);

        const auto& table = getModuleTemplates();
        for (size_t i = 0; i < table.size(); ++i)
            if (table[i].module == (int) module)
                menu.addItem ((int) i + 1, table[i].name);

        menu.addSeparator();

        int total = 0;
        // total receives the number of matching files before the list is cut down to the limit.
        files = velm::torval::userfiles::listFiles (TorvalProcessor::getTemplateFolder (module),
                                                    juce::String ("*") + extension, templates::maxListedFiles, total);
        juce::PopupMenu mine;
        for (int i = 0; i < files.size(); ++i)
            mine.addItem (firstFileId + i, files[i].getFileNameWithoutExtension());
        // This note item has id -1 and is disabled, so it can never be returned as a result. It
        // appears only when the folder holds more files than the limit.
        if (total > files.size())
            mine.addItem (-1, "The first " + juce::String (files.size()) + " of " + juce::String (total)
                                  + " files, by name", false);
        // With no files, the submenu is shown but disabled.
        menu.addSubMenu ("MY TEMPLATES", mine, ! files.isEmpty());

        menu.addItem (saveId, "Save this module as a template...");
        return menu;
    }

    void TemplatesChip::handleMenuResult (int result, const juce::Array<juce::File>& files)
    {
        // A dismissed menu returns 0, and the note item's -1 is excluded here as well.
        if (result <= 0)
            return;

        if (result == saveId)
        {
            saveTemplate();
        }
        else if (result < firstFileId)
        {
            const auto& table = getModuleTemplates();
            // This guard keeps an id beyond the table from indexing past its end.
            if (result <= (int) table.size())
            {
                const auto& t = table[(size_t) result - 1];
                // The row's own module is used. That module matches this chip's module because
                // buildMenu lists only matching rows.
                processor.applyModuleValues (t.module, t.values, t.name);
            }
        }
        else if (result < saveId)
        {
            // The index is taken from the listing captured when the menu was shown. A file added
            // to or removed from the folder while the menu was open does not shift the choice.
            templates::applyTemplateFile (processor, module, files[result - firstFileId]);
        }
    }

    void TemplatesChip::showMenu()
    {
        juce::Array<juce::File> files;
        auto menu = buildMenu (files);
        // The chip may be deleted while the menu is open. The SafePointer turns a late result into
        // a no-op instead of a call on a dead object.
        SafePointer<TemplatesChip> safeThis (this);
        menu.showMenuAsync (juce::PopupMenu::Options().withTargetComponent (this).withMinimumWidth (200),
                            [safeThis, files] (int result)
                            {
                                if (safeThis != nullptr)
                                    safeThis->handleMenuResult (result, files);
                            });
    }

    juce::File TemplatesChip::defaultTemplateFile() const
    {
        return TorvalProcessor::getTemplateFolder (module)
                   .getChildFile ("My " + juce::String (moduleNames[module]).toLowerCase() + extension);
    }

    void TemplatesChip::saveTemplate()
    {
        // The folder is created first so that the dialog can open inside it.
        TorvalProcessor::getTemplateFolder (module).createDirectory();

        // JUCE's own dialog: it takes the look-and-feel, and it is the same on every desktop.
        fileChooser = std::make_unique<juce::FileChooser> ("Save " + juce::String (moduleNames[module]) + " template",
                                                           defaultTemplateFile(), juce::String ("*") + extension, false);
        SafePointer<TemplatesChip> safeThis (this);
        fileChooser->launchAsync (juce::FileBrowserComponent::saveMode | juce::FileBrowserComponent::canSelectFiles,
                                  [safeThis] (const juce::FileChooser& chooser)
                                  {
                                      if (safeThis != nullptr)
                                          safeThis->saveToChosenFile (chooser.getResult(),
                                                                      velm::torval::userfiles::askInAlertWindow (*safeThis));
                                  });
    }

    void TemplatesChip::saveToChosenFile (const juce::File& chosen, const velm::torval::userfiles::ReplaceQuestion& ask)
    {
        // A cancelled dialog yields an empty File, and nothing is written.
        if (chosen == juce::File())
            return;

        // The question is about the file that will really be written.
        const auto target = chosen.withFileExtension (extension);
        // The write callback captures the processor reference and the module by value rather than
        // this. It may run from an alert after the chip is gone.
        auto& proc = processor;
        const int m = module;
        velm::torval::userfiles::writeAfterAsking (target, ask, [&proc, m, target]
        {
            templates::writeTemplateFile (proc, m, target);
        });
    }
}
