#pragma once

#include <juce_gui_basics/juce_gui_basics.h>
#include <map>
#include <tuple>

namespace velm::torval
{
    // The editor's one look-and-feel: skinned buttons, sliders, menus and tooltips, with the
    // embedded Saira face as the default sans-serif typeface. Buttons pick a look through the
    // component property "style"; a rotary arc starts from the centre when "bipolar" is true.
    class LookAndFeel : public juce::LookAndFeel_V4
    {
    public:
        LookAndFeel();
        ~LookAndFeel() override;

        // Maps the active palette onto the JUCE colour ids that stock components read.
        void applySkinColours();

        static juce::TextLayout makeTooltipLayout (const juce::String& text, float maxWidth);

        void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                                   bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
        void drawButtonText (juce::Graphics&, juce::TextButton&,
                             bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

        void drawPopupMenuBackground (juce::Graphics&, int width, int height) override;
        juce::Font getPopupMenuFont() override;

        void drawLinearSlider (juce::Graphics&, int x, int y, int width, int height,
                               float sliderPos, float minSliderPos, float maxSliderPos,
                               juce::Slider::SliderStyle, juce::Slider&) override;
        void drawRotarySlider (juce::Graphics&, int x, int y, int width, int height,
                               float sliderPosProportional, float rotaryStartAngle,
                               float rotaryEndAngle, juce::Slider&) override;

        juce::Rectangle<int> getTooltipBounds (const juce::String& tipText, juce::Point<int> screenPos,
                                               juce::Rectangle<int> parentArea) override;
        void drawTooltip (juce::Graphics&, const juce::String& text, int width, int height) override;

        juce::Typeface::Ptr typeface;

        // Off only to compare cached drawing with direct drawing.
        bool useLayerCaches = true;

    private:
        struct DialLayerKey
        {
            int width, height;
            const void* palette;
            bool hover;
            float start, end;

            bool operator< (const DialLayerKey& o) const
            {
                return std::tie (width, height, palette, hover, start, end)
                     < std::tie (o.width, o.height, o.palette, o.hover, o.start, o.end);
            }
        };

        // Track and body of a dial per size, skin and hover state.
        std::map<DialLayerKey, juce::Image> dialLayers;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LookAndFeel)
    };
}
