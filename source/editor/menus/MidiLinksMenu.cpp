/*
 * Builds the MIDI key's popup from the processor's learned links and acts on the item the user
 * picks. The editor shows the menu asynchronously and repaints its canvas only when
 * applyMidiLinksResult reports that the links changed.
 */
#include "MidiLinksMenu.h"

#include "editor/VelmTorvalEditor.h"
#include "processor/TorvalProcessor.h"

namespace velm::torval::editor
{
    juce::PopupMenu buildMidiLinksMenu (TorvalProcessor& processor)
    {
        // The listed rows, the overflow line, the empty notice and whether the forget item is
        // enabled all come from this one result.
        const auto links = processor.midiMap->getLinks();
        const auto& params = processor.getParameters();

        juce::PopupMenu menu;
        menu.addSectionHeader ("Right-click any knob, switch or button > MIDI LEARN");
        // Both bounds stop the loop: with 50 links, 48 rows are listed and the line below adds
        // "... and 2 more".
        for (size_t i = 0; i < links.size() && i < (size_t) maxListedLinks; ++i)
        {
            const auto& l = links[i];
            menu.addItem (-1, "CC " + juce::String (l.cc) + "  ch " + juce::String (l.channel) + "   >   "
                                  + midiTargetName (params, l.target).toUpperCase(), false);
        }
        if (links.size() > (size_t) maxListedLinks)
            menu.addItem (-1, "... and " + juce::String ((int) links.size() - maxListedLinks) + " more", false);
        if (links.empty())
            menu.addItem (-1, "Nothing learned yet", false);

        menu.addSeparator();
        menu.addItem (-1, "PROGRAM CHANGE picks a factory preset", false);
        // A negative learnTarget means no learn is waiting, which is also the value the cancel
        // branch stores.
        if (processor.midiMap->learnTarget.load() >= 0)
            menu.addItem (2, "CANCEL MIDI LEARN");
        menu.addItem (1, "Forget all MIDI learn", ! links.empty());
        return menu;
    }

    bool applyMidiLinksResult (TorvalProcessor& processor, int result)
    {
        auto& map = *processor.midiMap;
        // Cancelling leaves the links as they are, so it falls through to false and asks for no
        // repaint.
        if (result == 2)
        {
            map.learnTarget.store (-1);
            processor.statusMessage = "MIDI LEARN  |  CANCELLED";
        }
        else if (result == 1)
        {
            // Every slot is set to 0 and then saved.
            for (auto& slot : map.map)
                slot.store (0);
            map.save();
            processor.statusMessage = "MIDI LEARN  |  ALL LINKS FORGOTTEN";
            return true;
        }
        // The dismissed menu (0), the disabled information rows (-1) and any other id end here.
        return false;
    }
}

void VelmTorvalEditor::showMidiLinks()
{
    auto menu = velm::torval::editor::buildMidiLinksMenu (processor);
    // The menu closes after this method returns, so the callback checks that the editor still
    // exists.
    juce::Component::SafePointer<VelmTorvalEditor> safeThis (this);
    menu.showMenuAsync (juce::PopupMenu::Options().withTargetComponent (&midiKey),
                        [safeThis] (int result)
                        {
                            if (safeThis != nullptr && velm::torval::editor::applyMidiLinksResult (safeThis->processor, result))
                                safeThis->content.repaint();
                        });
}
