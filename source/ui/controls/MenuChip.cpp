/*
 * Draws a 22-pixel-high chip with its text and a drop-down arrow, and runs onClick on a left
 * press; mouseEnter and mouseExit repaint so the hover state shown by drawChip follows the
 * pointer.
 */
#include "MenuChip.h"

#include "ui/Skin.h"

namespace velm::torval::ui
{
    MenuChip::MenuChip (const juce::String& chipText, int width)
        : text (chipText)
    {
        setSize (width, 22);
    }

    MenuChip::~MenuChip() = default;

    void MenuChip::mouseDown (const juce::MouseEvent& e)
    {
        if (onClick && ! e.mods.isRightButtonDown())
            onClick();
    }

    void MenuChip::mouseEnter (const juce::MouseEvent&)
    {
        repaint();
    }

    void MenuChip::mouseExit (const juce::MouseEvent&)
    {
        repaint();
    }

    void MenuChip::paint (juce::Graphics& g)
    {
        const auto& p = currentPalette();
        const auto w = getWidth(), h = getHeight();

        // The half-pixel inset and one-pixel shrink keep the chip inside the bounds; jmax stops a
        // negative size on a chip under one pixel.
        drawChip (g, { 0.5f, 0.5f, (float) juce::jmax (w - 1, 0), (float) juce::jmax (h - 1, 0) }, isMouseOver());

        g.setColour (p.entry (8));
        g.setFont (juce::Font (13.0f, juce::Font::plain).withExtraKerningFactor (0.06f));
        // The text box runs from x 10 to w - 20, leaving the right 20 pixels to the arrow, which
        // is centred at w - 13.
        g.drawText (text, juce::Rectangle<int> (10, 0, juce::jmax (w - 30, 0), h), juce::Justification::centred, true);

        const auto cx = (float) juce::jmax (w - 20, 0) + 7.0f, cy = (float) h / 2.0f;
        juce::Path arrow;
        arrow.addTriangle (cx - 3.5f, cy - 1.5f, cx + 3.5f, cy - 1.5f, cx, cy + 2.5f);
        g.setColour (p.entry (7));
        g.fillPath (arrow);
    }
}
