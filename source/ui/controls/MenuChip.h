/*
 * Declares a clickable chip showing text and a drop-down arrow; the owner supplies onClick, which
 * runs on a left press, and may change text before a repaint.
 */
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>
#include <functional>

namespace velm::torval::ui
{
    // A small chip with a drop-down arrow; a left click runs onClick.
    class MenuChip : public juce::Component,
                     public juce::SettableTooltipClient
    {
    public:
        MenuChip (const juce::String& text, int width);
        ~MenuChip() override;

        void mouseDown (const juce::MouseEvent&) override;
        void mouseEnter (const juce::MouseEvent&) override;
        void mouseExit (const juce::MouseEvent&) override;
        void paint (juce::Graphics&) override;

        // Empty by default, so a press does nothing until the owner sets it.
        std::function<void()> onClick;
        juce::String text;

    private:
        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MenuChip)
    };
}
