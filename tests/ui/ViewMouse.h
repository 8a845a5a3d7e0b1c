/*
 * Builds a single-click press at a point on a component, so its mouse handlers can be called
 * directly in tests without a display.
 */
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Synthetic presses for driving components' mouse handlers without a display.
namespace viewmouse
{
    inline juce::MouseEvent press (juce::Component& target, float x, float y, bool rightButton = false)
    {
        // Only one button modifier is set: right when asked for, left otherwise. The event and
        // origin component are both the target, and the down position equals the position.
        const auto mods = rightButton ? juce::ModifierKeys (juce::ModifierKeys::rightButtonModifier)
                                      : juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier);
        const auto now = juce::Time::getCurrentTime();
        return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), { x, y }, mods,
                                 juce::MouseInputSource::defaultPressure, 0.0f, 0.0f, 0.0f, 0.0f,
                                 &target, &target, now, { x, y }, now, 1, false);
    }
}
