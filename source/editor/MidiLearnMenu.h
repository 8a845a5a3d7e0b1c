#pragma once

#include <juce_gui_basics/juce_gui_basics.h>
#include <functional>

class TorvalProcessor;

namespace velm::torval::ui
{
    using StatusFunction = std::function<void (const juce::String&)>;

    // The right-click MIDI learn menu of a target (parameter index, or NEXT / PREVIOUS PRESET, A / B):
    // 1 LEARN, 2 FORGET (only with a link), 3 CANCEL (only while a learn waits).
    juce::PopupMenu buildMidiMenu (TorvalProcessor& processor, int target);

    // Acts on a chosen item; anything but 1, 2 and 3 (a dismissed menu) does nothing.
    void applyMidiMenuResult (TorvalProcessor& processor, int target, int result, const StatusFunction& status);

    // The MIDI learn target of a component or of the first parent up to `stop` that carries one;
    // -1 when none does (or the control has no parameter).
    int midiTargetAt (juce::Component* component, const juce::Component& stop);

    // Shows the menu at the component, asynchronously, and acts on the choice later.
    void showMidiMenu (TorvalProcessor& processor, int target, juce::Component* component, StatusFunction status);
}
