#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace velm::torval::ui
{
    // A control that changes a value in its own mouseDown runs before its parents' mouse
    // listeners. It tells the nearest PressObserver above it first, so the press snapshot and
    // the new undo step come before the change.
    struct PressObserver
    {
        virtual ~PressObserver() = default;

        // Called once per left press, before the control changes anything. The observer must
        // then ignore the same press when it reaches it as a mouse listener.
        virtual void controlPressStarting (juce::Component& control, const juce::MouseEvent& press) = 0;
    };

    // Finds the PressObserver above a control (none outside an editor) and tells it.
    inline void notifyPressStarting (juce::Component& control, const juce::MouseEvent& press)
    {
        if (auto* observer = control.findParentComponentOfClass<PressObserver>())
            observer->controlPressStarting (control, press);
    }
}
