/*
 * Draws the A / B key as two halves and lights the one for the processor's active slot, read again
 * at each paint. A left press selects the slot under the pointer and repaints at once, without
 * waiting for any other refresh.
 */
#include "AbSwitch.h"

#include "processor/TorvalProcessor.h"
#include "ui/Skin.h"
#include "ui/controls/PressObserver.h"

namespace velm::torval::ui
{
    AbSwitch::AbSwitch (TorvalProcessor& p) : processor (p) {}

    void AbSwitch::mouseDown (const juce::MouseEvent& e)
    {
        // The right button belongs to the editor's MIDI learn menu.
        if (e.mods.isRightButtonDown())
            return;

        notifyPressStarting (*this, e);
        // The left half selects slot 0 and the right half slot 1; at width 60, x = 30 already
        // picks B.
        processor.selectAbSlot (e.x >= getWidth() / 2 ? 1 : 0);
        repaint();
    }

    void AbSwitch::paint (juce::Graphics& g)
    {
        const auto& pal = currentPalette();
        // Inset by half a pixel so one-pixel strokes sit on pixel centres; the max keeps a
        // zero-sized switch from getting a negative size.
        const juce::Rectangle<float> r (0.5f, 0.5f, (float) std::max (0, getWidth() - 1), (float) std::max (0, getHeight() - 1));
        const float half = r.getWidth() / 2.0f;
        // Any slot value other than 0 is drawn as B.
        const int active = processor.activeAbSlot == 0 ? 0 : 1;
        // With width 61, r is 60 wide, half is 30, and B's lit half starts at x = 30.5.
        const juce::Rectangle<float> lit ((float) active * half + 0.5f, 0.5f, half, r.getHeight());

        // pal.flag selects between two styles: a chip with a translucent lit half and an outline,
        // or a filled pill with a solid lit half.
        if (pal.flag)
        {
            drawChip (g, r, false);
            g.setColour (pal.entry (9, 0x2e));
            g.fillRoundedRectangle (lit, 3.0f);
            g.setColour (pal.entry (9));
            g.drawRoundedRectangle (lit, 3.0f, 1.2f);
        }
        else
        {
            g.setColour (pal.entry (4));
            g.fillRoundedRectangle (r, r.getHeight() / 2.0f);
            g.setColour (pal.entry (9));
            g.fillRoundedRectangle (lit, r.getHeight() / 2.0f);
        }

        g.setFont (juce::Font (12.5f).withExtraKerningFactor (0.06f));
        // The lit letter takes entry 9 in the flagged style and entry 3 in the other; the unlit
        // letter always takes entry 7.
        const auto litText = pal.entry (pal.flag ? 9 : 3);
        g.setColour (active == 0 ? litText : pal.entry (7));
        g.drawText ("A", juce::Rectangle<float> (0.5f, 0.5f, half, r.getHeight()), juce::Justification::centred, false);
        g.setColour (active == 1 ? litText : pal.entry (7));
        g.drawText ("B", juce::Rectangle<float> (0.5f + half, 0.5f, half, r.getHeight()), juce::Justification::centred, false);
    }
}
