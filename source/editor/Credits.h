#pragma once

#include <juce_gui_basics/juce_gui_basics.h>
#include <vector>

namespace velm::thanks
{
    // One row of the credits: 4 opening dedication, 0 section header, 1 name, 3 (or anything else)
    // closing dedication. Texts are UTF-8.
    struct Credit
    {
        int kind;
        const char* text;
        const char* subtext;
    };

    const std::vector<Credit>& creditsTable();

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
            if (onClick != nullptr && ! e.mods.isRightButtonDown() && getLocalBounds().contains (e.getPosition()))
                onClick();
        }

        std::function<void()> onClick;

    private:
        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (NameSpot)
    };

    // The full-canvas credits page: lines fade in one after another under a drifting light.
    class Page : public juce::Component,
                 public juce::Timer
    {
    public:
        struct Item
        {
            juce::String text;
            juce::Font font;
            float x, y, w, h;
            int kind; // 1 large line, 2 small line, 3 heading, 4 name
            float order;
        };

        explicit Page (const std::vector<Credit>& rows = creditsTable());
        ~Page() override;

        void showOver (juce::Component& parent);
        // Stops the animation and closes the page (through onClose when set).
        void close();

        void mouseMove (const juce::MouseEvent&) override;
        void mouseExit (const juce::MouseEvent&) override;
        void mouseUp (const juce::MouseEvent&) override;
        void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;
        void paint (juce::Graphics&) override;
        bool keyPressed (const juce::KeyPress&) override;
        void resized() override;
        void timerCallback() override;

        const std::vector<Item>& getItems() const noexcept { return items; }
        float getScroll() const noexcept { return scroll; }
        float getElapsed() const noexcept { return elapsed; }
        float getContentHeight() const noexcept { return contentHeight; }
        float getBaseSize() const noexcept { return baseSize; }
        int getHovered() const noexcept { return hovered; }
        juce::String footerText() const;

        std::function<void()> onClose;

    private:
        void layOut (float base);
        void scrollTo (float newScroll);
        float maxScroll() const;

        std::vector<Credit> rows;
        juce::String productName { "VELM TORVAL" };
        std::vector<Item> items;
        float scroll = 0.0f;
        float elapsed = 0.0f;
        float contentHeight = 0.0f;
        float baseSize = 17.0f;
        int hovered = -1;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Page)
    };
}
