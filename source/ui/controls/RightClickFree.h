#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace velm::torval::ui
{
    // A button of any kind that never reacts to the right mouse button: no press, no toggle, no
    // click. The event still travels on to the mouse listeners above it, so a right click reaches
    // the editor's MIDI learn menu (or is a plain press there). Every button of the editor is one.
    template <typename ButtonType>
    class RightClickFree : public ButtonType
    {
    public:
        using ButtonType::ButtonType;

        void mouseDown (const juce::MouseEvent& e) override
        {
            // A click acts on release (after the editor's press snapshot), so there is nothing
            // to announce here.
            if (! e.mods.isRightButtonDown())
                ButtonType::mouseDown (e);
        }

        // A right drag would otherwise show the button as held down.
        void mouseDrag (const juce::MouseEvent& e) override
        {
            if (! e.mods.isRightButtonDown())
                ButtonType::mouseDrag (e);
        }

        void mouseUp (const juce::MouseEvent& e) override
        {
            if (! e.mods.isRightButtonDown())
                ButtonType::mouseUp (e);
        }
    };
}
