#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class TorvalProcessor;

// The MIDI key's menu: the learned links, cancelling a waiting learn, forgetting every link.
namespace velm::torval::editor
{
    constexpr int maxListedLinks = 48;

    // 2 CANCEL MIDI LEARN (only while a learn waits), 1 forget all (enabled with a link);
    // the rest informs (disabled, id -1).
    juce::PopupMenu buildMidiLinksMenu (TorvalProcessor& processor);

    // Acts on a chosen id; true when the links changed (the canvas wants a repaint).
    bool applyMidiLinksResult (TorvalProcessor& processor, int result);
}
