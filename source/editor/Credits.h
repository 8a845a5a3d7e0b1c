#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace velm::thanks
{
    // An invisible clickable spot over the header title.
    class NameSpot : public juce::Component,
                     public juce::SettableTooltipClient
    {
    public:
        NameSpot()
        {
            setMouseCursor (juce::MouseCursor::PointingHandCursor);
            setTooltip ("THANK YOU: the people behind this");
        }

        void mouseUp (const juce::MouseEvent& e) override
        {
            if (onClick != nullptr && ! e.mods.isPopupMenu() && contains (e.getPosition()))
                onClick();
        }

        std::function<void()> onClick;

    private:
        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (NameSpot)
    };

    // The credits page's slot. Not built yet: it is never shown.
    class Page : public juce::Component
    {
    public:
        Page() = default;

        std::function<void()> onClose;

    private:
        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Page)
    };
}
