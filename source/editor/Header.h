#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "ui/controls/RightClickFree.h"

namespace velm::torval::ui
{
    // A square header key with a drawn icon: 1 UNDO, 2 REDO, 3 HISTORY, 4 RESET, 5 MIDI.
    class IconKey : public RightClickFree<juce::Button>
    {
    public:
        IconKey (const juce::String& name, int kind);

        void paintButton (juce::Graphics&, bool highlighted, bool down) override;

        int kind;

    private:
        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (IconKey)
    };

    // Lit segments (0-10) of a header meter for a linear peak level: nine even steps from -60 dBFS
    // up to full scale, and the tenth (the over light) at 0 dBFS or above.
    int litMeterSegments (float level);

    // One 50 ms tick of a held meter level: the new peak, or the held level fallen by 15 %.
    float nextMeterLevel (float held, float peakDb);
}

// The header's skin key: a half-filled circle.
class TorvalSkinButton : public velm::torval::ui::RightClickFree<juce::Button>
{
public:
    TorvalSkinButton();

    void paintButton (juce::Graphics&, bool highlighted, bool down) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TorvalSkinButton)
};
