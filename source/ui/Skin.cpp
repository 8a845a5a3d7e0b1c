/*
 * Provides the two colour palettes, the active skin's font and the shared drawing for panels,
 * chips and display boxes. skinIndex picks the palette each time currentPalette is called, so
 * every drawing function here follows a skin change on its next call. The palette's flag switches
 * each function between two looks: a rounded, outlined style, or a framed style with gradients,
 * corner brackets and the embedded typeface.
 */
#include "Skin.h"

#include "BinaryData.h"

namespace velm::torval::ui
{
    // Starts at 1, so the SPACE palette is active until 0 is written.
    int skinIndex = 1;

    const SkinPalette& currentPalette()
    {
        // Both palettes are built once, on the first call, and are returned by reference from then
        // on.
        static const SkinPalette velm { { 0xff1a1917, 0xff201f1c, 0xff2c2b27, 0xff131211, 0xff242320, 0xff504f49,
                                          0xff3a3934, 0xff77756b, 0xffefeee9, 0xffe55c2b, 0xffc8db45 },
                                        false };
        static const SkinPalette space { { 0xff05070b, 0xff0a0e15, 0xff1b2b38, 0xff03050a, 0xff0f1620, 0xff2a3c4e,
                                           0xff1a2633, 0xff5f7a8f, 0xffdcf4ff, 0xff3ee6ff, 0xffb06cff },
                                         true };
        return skinIndex == 0 ? velm : space;
    }

    juce::Typeface::Ptr framedTypeface()
    {
        // Created once from the embedded font data; every later call hands back the same typeface.
        static const juce::Typeface::Ptr face = juce::Typeface::createSystemTypefaceFor (BinaryData::SyncopateBold_ttf,
                                                                                         (size_t) BinaryData::SyncopateBold_ttfSize);
        return face;
    }

    juce::Font uiFont (float height)
    {
        if (currentPalette().flag)
            if (auto face = framedTypeface())
                return juce::Font (face).withHeight (0.72f * height).withExtraKerningFactor (0.18f);

        // Without the framed face (unreadable data) the default face keeps the text legible.
        return juce::Font (height, juce::Font::plain).withExtraKerningFactor (0.06f);
    }

    namespace
    {
        juce::Rectangle<float> outlineArea (juce::Rectangle<float> area)
        {
            // Insets by half a pixel so a 1 px stroke falls on pixel centres instead of spreading
            // across two; widths and heights below 1 px clamp to 0.
            return { area.getX() + 0.5f, area.getY() + 0.5f,
                     juce::jmax (0.0f, area.getWidth() - 1.0f), juce::jmax (0.0f, area.getHeight() - 1.0f) };
        }
    }

    void drawPanel (juce::Graphics& g, juce::Rectangle<float> area, float cornerSize, const juce::String& title)
    {
        const auto& p = currentPalette();
        const auto x = area.getX(), y = area.getY(), w = area.getWidth(), h = area.getHeight();

        if (! p.flag)
        {
            g.setColour (p.entry (1));
            g.fillRoundedRectangle (area, cornerSize);
            g.setColour (p.entry (2));
            g.drawRoundedRectangle (outlineArea (area), cornerSize, 1.0f);
        }
        else
        {
            // The framed style fills with a vertical gradient and always uses a 3 px corner,
            // whatever cornerSize is passed.
            g.setGradientFill (juce::ColourGradient (p.entry (1).brighter (0.06f).withAlpha ((juce::uint8) 0xeb), x, y,
                                                     p.entry (3, 0xeb), x, y + h, false));
            g.fillRoundedRectangle (area, 3.0f);
            g.setColour (p.entry (9, 0x24));
            g.drawRoundedRectangle (outlineArea (area), 3.0f, 1.0f);

            const auto L = x + 0.5f, T = y + 0.5f;
            const auto R = L + juce::jmax (0.0f, w - 1.0f), B = T + juce::jmax (0.0f, h - 1.0f);
            juce::Path brackets;
            // Each bracket starts its own sub-path, so the four L-shaped corner marks, 12 px per
            // arm, are stroked in one call without lines joining them.
            auto bracket = [&brackets] (float x1, float y1, float x2, float y2, float x3, float y3)
            {
                brackets.startNewSubPath (x1, y1);
                brackets.lineTo (x2, y2);
                brackets.lineTo (x3, y3);
            };
            bracket (L, T + 12.0f, L, T, L + 12.0f, T);
            bracket (R - 12.0f, T, R, T, R, T + 12.0f);
            bracket (L, B - 12.0f, L, B, L + 12.0f, B);
            bracket (R - 12.0f, B, R, B, R, B - 12.0f);
            g.setColour (p.entry (9, 0xa6));
            g.strokePath (brackets, juce::PathStrokeType (1.5f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
        }

        // An empty title draws only the frame.
        if (title.isEmpty())
            return;

        const auto tx = x + 16.0f, ty = y + 10.0f;
        if (! p.flag)
        {
            g.setColour (p.entry (7));
            g.setFont (uiFont (13.5f));
            g.drawText (title, juce::Rectangle<float> (tx, ty, 260.0f, 22.0f), juce::Justification::centredLeft, true);
        }
        else
        {
            g.setColour (p.entry (9));
            g.fillRect (tx, ty + 9.0f, 4.0f, 4.0f);
            g.setColour (p.entry (8, 0xbf));
            g.setFont (uiFont (11.0f));
            // The text moves 11 px right to make room for the 4 px square and is 11 px narrower,
            // so in both styles the title box ends at the same right edge.
            g.drawText (title, juce::Rectangle<float> (tx + 11.0f, ty, 249.0f, 22.0f), juce::Justification::centredLeft, true);
        }
    }

    void drawChip (juce::Graphics& g, juce::Rectangle<float> area, bool lit)
    {
        const auto& p = currentPalette();
        float corner;
        juce::Colour fill, outline;

        if (! p.flag)
        {
            // Half the height gives the unframed chip round ends, like a pill.
            corner = area.getHeight() / 2.0f;
            fill = lit ? p.entry (4).brighter (0.08f) : p.entry (4);
            outline = p.entry (2).brighter (0.1f);
        }
        else
        {
            corner = 3.0f;
            fill = p.entry (3, lit ? 0xf2 : 0xb2);
            outline = p.entry (9, lit ? 0x80 : 0x40);
        }

        g.setColour (fill);
        g.fillRoundedRectangle (area, corner);
        g.setColour (outline);
        g.drawRoundedRectangle (area, corner, 1.0f);
    }

    void drawDisplayBox (juce::Graphics& g, juce::Rectangle<float> area, bool highlighted)
    {
        const auto& p = currentPalette();
        // The framed style draws display boxes as chips; only the unframed style has its own box
        // with 8 px corners.
        if (p.flag)
        {
            drawChip (g, area, highlighted);
            return;
        }

        g.setColour (highlighted ? p.entry (4).brighter (0.08f) : p.entry (3));
        g.fillRoundedRectangle (area, 8.0f);
        g.setColour (p.entry (2).brighter (0.1f));
        g.drawRoundedRectangle (outlineArea (area), 8.0f, 1.0f);
    }
}
