/*
 * Builds and acts on the right-click MIDI menu of one target against the processor's MidiMap. In
 * that map each slot stands for one CC on one channel (slot = CC + 128 × (channel − 1)) and holds
 * target + 1, or 0 when unlinked; learnTarget is at least 0 while a learn waits. showMidiMenu
 * builds the menu, shows it asynchronously and hands the chosen item to applyMidiMenuResult, which
 * starts a learn, forgets this target's links or cancels, and then reports through the status
 * callback.
 */
#include "MidiLearnMenu.h"

#include "processor/TorvalProcessor.h"

namespace velm::torval::ui
{
    namespace
    {
        juce::String targetName (TorvalProcessor& processor, int target)
        {
            // Upper case whatever the processor's name lookup gives (parameter names are mixed case).
            return midiTargetName (processor.getParameters(), target).toUpperCase();
        }

        // The lowest slot holding target + 1, or -1 when there is none. The +1 keeps 0 free to
        // mean an empty slot, so target 0 is stored as 1.
        int firstLinkSlot (const MidiMap& map, int target)
        {
            for (int slot = 0; slot < MidiMap::numSlots; ++slot)
                if (map.map[(size_t) slot].load() == target + 1)
                    return slot;
            return -1;
        }
    }

    int midiTargetAt (juce::Component* c, const juce::Component& stop)
    {
        // The search starts at `c` itself and stops before `stop`, which is never checked. A
        // stored value below -1 comes back as -1.
        for (; c != nullptr && c != &stop; c = c->getParentComponent())
            if (c->getProperties().contains ("midiTarget"))
                return juce::jmax (-1, (int) c->getProperties()["midiTarget"]);
        return -1;
    }

    juce::PopupMenu buildMidiMenu (TorvalProcessor& processor, int target)
    {
        const auto& map = *processor.midiMap;
        juce::PopupMenu menu;
        menu.addSectionHeader (targetName (processor, target) + "  |  MIDI");
        menu.addItem (1, "MIDI LEARN  -  then move a knob or fader on your controller");

        const int slot = firstLinkSlot (map, target);
        if (slot >= 0)
            menu.addItem (2, "FORGET MIDI  (CC " + juce::String (slot % 128) + ", channel " + juce::String (slot / 128 + 1) + ")");

        // Shown for a learn waiting on any target, not only this one.
        if (map.learnTarget.load() >= 0)
            menu.addItem (3, "CANCEL MIDI LEARN");
        return menu;
    }

    void applyMidiMenuResult (TorvalProcessor& processor, int target, int result, const StatusFunction& status)
    {
        // A dismissed menu (also one closed because its control went away) touches nothing.
        if (result < 1 || result > 3)
            return;

        auto& map = *processor.midiMap;
        const auto name = targetName (processor, target);
        // A null status callback simply drops the message.
        auto say = [&status] (const juce::String& text) { if (status != nullptr) status (text); };

        switch (result)
        {
            case 1:
                map.learnTarget.store (target);
                say ("MIDI LEARN  |  " + name + "  |  MOVE A KNOB OR FADER ON YOUR CONTROLLER");
                break;
            case 2:
                for (auto& entry : map.map)
                {
                    // Set again for every entry, because a failed compare_exchange writes the
                    // entry's current value into `expected`.
                    int expected = target + 1;
                    // Only entries that still hold this target's value become 0; entries holding
                    // any other value are left as they are.
                    entry.compare_exchange_strong (expected, 0);
                }
                // Runs only after every slot has been cleared. Learn and cancel leave the map
                // unsaved.
                map.save();
                say ("MIDI  |  " + name + "  |  FORGOTTEN");
                break;
            case 3:
                map.learnTarget.store (-1);
                say ("MIDI LEARN  |  CANCELLED");
                break;
            default:
                break;
        }
    }

    void showMidiMenu (TorvalProcessor& processor, int target, juce::Component* component, StatusFunction status)
    {
        // The items reflect the map at the moment the menu opens.
        auto menu = buildMidiMenu (processor, target);
        // The menu closes with 0 when its component goes, and the processor outlives its editor's
        // components, so a real choice always finds the processor.
        menu.showMenuAsync (juce::PopupMenu::Options().withTargetComponent (component),
                            [&processor, target, status] (int result)
                            {
                                applyMidiMenuResult (processor, target, result, status);
                            });
    }
}
