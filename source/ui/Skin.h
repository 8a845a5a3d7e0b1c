#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace velm::torval::ui
{
    // One skin: eleven ARGB colours and the flag that selects the framed drawing style.
    struct SkinPalette
    {
        juce::uint32 colour[11];
        bool flag;

        // Palette entry n (0-10).
        juce::Colour entry (int n) const noexcept { return juce::Colour (colour[n]); }

        // Palette entry n with its alpha byte replaced.
        juce::Colour entry (int n, juce::uint8 alpha) const noexcept { return juce::Colour (colour[n]).withAlpha (alpha); }
    };

    // 0 = VELM, anything else = SPACE. Written by the editor only.
    extern int skinIndex;

    const SkinPalette& currentPalette();

    // The UI font of the active skin for a nominal height.
    juce::Font uiFont (float height);

    // The Syncopate Bold face (the framed skin's UI face); null if the embedded data cannot be read.
    juce::Typeface::Ptr framedTypeface();

    void drawPanel (juce::Graphics& g, juce::Rectangle<float> area, float cornerSize, const juce::String& title);
    void drawChip (juce::Graphics& g, juce::Rectangle<float> area, bool lit);
    void drawDisplayBox (juce::Graphics& g, juce::Rectangle<float> area, bool highlighted);
}
