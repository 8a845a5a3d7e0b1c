/*
 * Draws buttons, popup menus, linear and rotary sliders and tooltips from the palette returned by
 * currentPalette. Each drawing method reads the palette afresh. The JUCE colour IDs are copied
 * from it only in the constructor and in applySkinColours, so those IDs keep the old colours after
 * a skin change until applySkinColours runs again. Buttons choose a look from their "style"
 * property. Rotary sliders take their value-independent track and body from images cached in
 * dialLayers, then draw ticks, the value arc and the pointer on top.
 */
#include "TorvalLookAndFeel.h"

#include "BinaryData.h"
#include "ui/Skin.h"

namespace velm::torval
{
    using ui::currentPalette;

    namespace
    {
        juce::String styleOf (const juce::Component& c)
        {
            // Any missing or unknown style falls back to the pill look.
            const auto s = c.getProperties()["style"].toString();
            return (s == "tab" || s == "preset" || s == "icon" || s == "acid") ? s : juce::String ("pill");
        }

        // A disabled button keeps its unlit look at this share of its strength: still legible,
        // plainly not pressable.
        constexpr float disabledOpacity = 0.35f;

        juce::Font defaultFont (float height)
        {
            return juce::Font (height, juce::Font::plain).withExtraKerningFactor (0.06f);
        }

        // Angles run clockwise from twelve o'clock, the convention addCentredArc uses, so points
        // line up with the arcs; angle 0 gives (cx, cy - radius).
        juce::Point<float> onCircle (float cx, float cy, float radius, float angle)
        {
            return { cx + radius * std::sin (angle), cy - radius * std::cos (angle) };
        }

        juce::Path arc (float cx, float cy, float radius, float from, float to)
        {
            juce::Path p;
            p.addCentredArc (cx, cy, radius, radius, 0.0f, from, to, true);
            return p;
        }
    }

    LookAndFeel::LookAndFeel()
        : typeface (juce::Typeface::createSystemTypefaceFor (BinaryData::SairaCondensedSemiBold_ttf,
                                                             (size_t) BinaryData::SairaCondensedSemiBold_ttfSize))
    {
        // Fonts that ask for the default sans-serif face are then served by the embedded typeface
        // through this look and feel.
        setDefaultSansSerifTypeface (typeface);
        applySkinColours();
    }

    LookAndFeel::~LookAndFeel()
    {
        typeface = nullptr;
    }

    void LookAndFeel::applySkinColours()
    {
        const auto& p = currentPalette();
        // Each pair maps a JUCE colour ID to a palette entry number.
        const std::pair<int, int> ids[] = {
            { juce::ResizableWindow::backgroundColourId, 0 },
            { juce::PopupMenu::backgroundColourId, 3 },
            { juce::PopupMenu::textColourId, 8 },
            { juce::PopupMenu::headerTextColourId, 7 },
            { juce::PopupMenu::highlightedBackgroundColourId, 9 },
            { juce::PopupMenu::highlightedTextColourId, 3 },
            { juce::TooltipWindow::backgroundColourId, 3 },
            { juce::TooltipWindow::textColourId, 8 },
            { juce::AlertWindow::backgroundColourId, 1 },
            { juce::AlertWindow::textColourId, 8 },
            { juce::TextEditor::backgroundColourId, 3 },
            { juce::TextEditor::textColourId, 8 },
            { juce::TextEditor::outlineColourId, 6 },
            { juce::TextEditor::focusedOutlineColourId, 9 },
            { juce::TextButton::buttonColourId, 4 },
            { juce::TextButton::textColourOffId, 8 },
            { juce::BubbleComponent::backgroundColourId, 3 },
            { juce::BubbleComponent::outlineColourId, 2 },
        };
        for (const auto& [id, entry] : ids)
            setColour (id, p.entry (entry));
    }

    //==============================================================================
    void LookAndFeel::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                            bool highlighted, bool down)
    {
        const auto& p = currentPalette();
        const auto style = styleOf (button);
        // The rectangle is one pixel smaller and offset by half a pixel so 1 px outlines stay
        // sharp; a 76 by 24 button gives r = (0.5, 0.5, 75, 23), cx = 38 and bottom = 23.5.
        const auto W = (float) juce::jmax (0, button.getWidth() - 1), H = (float) juce::jmax (0, button.getHeight() - 1);
        const juce::Rectangle<float> r (0.5f, 0.5f, W, H);
        const auto cx = 0.5f + W / 2.0f, bottom = 0.5f + H;
        const auto enabled = button.isEnabled();
        // A disabled button never shows the lit fill, whatever its toggle state.
        const auto on = enabled && button.getToggleState();
        // Hover and press are ignored on a disabled button, so it never reacts to the mouse.
        highlighted = highlighted && enabled;
        down = down && enabled;

        if (style == "tab")
        {
            // Tabs draw only an underline, centred at the bottom, and only while selected;
            // unselected tabs show their text alone.
            if (! on)
                return;
            if (p.flag)
            {
                g.setColour (p.entry (9, 0x40));
                g.fillRoundedRectangle (cx - 16.0f, bottom - 5.0f, 32.0f, 5.0f, 2.5f);
                g.setColour (p.entry (9));
                g.fillRoundedRectangle (cx - 12.0f, bottom - 3.0f, 24.0f, 1.5f, 1.0f);
            }
            else
            {
                g.setColour (p.entry (9));
                g.fillRoundedRectangle (cx - 9.0f, bottom - 3.0f, 18.0f, 2.5f, 1.0f);
            }
            return;
        }

        if (style == "preset")
            return;

        // Icon buttons have no backdrop until hovered or pressed; then they get a pill-shaped one.
        if (style == "icon")
        {
            if (highlighted || down)
            {
                g.setColour (p.flag ? p.entry (9, 0x1f) : p.entry (4));
                g.fillRoundedRectangle (r, H / 2.0f);
            }
            return;
        }

        const auto corner = p.flag ? 3.0f : H / 2.0f;
        const auto accent = p.entry (style == "acid" ? 10 : 9);

        if (! enabled)
        {
            // The unlit chip is drawn into a transparency layer, so its fill and outline fade
            // together instead of the outline showing through the fill.
            g.beginTransparencyLayer (disabledOpacity);
            ui::drawChip (g, r, false);
            g.endTransparencyLayer();
        }
        else if (! on)
            ui::drawChip (g, r, highlighted);
        else if (p.flag)
        {
            // In the framed style the lit state is a faint tint of entry 9, or of entry 10 for
            // "acid", with a full-strength outline; in the unframed style the chip is filled
            // solid.
            g.setColour (accent.withAlpha ((juce::uint8) 0x2e));
            g.fillRoundedRectangle (r, corner);
            g.setColour (accent);
            g.drawRoundedRectangle (r, corner, 1.2f);
        }
        else
        {
            g.setColour (accent);
            g.fillRoundedRectangle (r, corner);
        }
    }

    void LookAndFeel::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool highlighted, bool)
    {
        const auto& p = currentPalette();
        const auto style = styleOf (button);
        const auto enabled = button.isEnabled();
        const auto on = enabled && button.getToggleState();
        highlighted = highlighted && enabled;
        juce::Colour colour;

        if (style == "tab")
            colour = on ? p.entry (8) : (highlighted ? p.entry (8, 0xcc) : p.entry (7));
        else if (style == "icon")
            colour = highlighted ? p.entry (8) : p.entry (7);
        else if (style == "preset")
            colour = highlighted ? p.entry (9) : p.entry (8);
        else if (on)
            colour = p.flag ? p.entry (style == "acid" ? 10 : 9) : p.entry (3);
        else
            colour = highlighted ? p.entry (8) : p.entry (7);

        // Disabled text keeps the colour of its state and is only faded.
        g.setColour (enabled ? colour : colour.withMultipliedAlpha (disabledOpacity));

        // Only tabs use the skin's font; every other style uses the plain face at a size chosen by
        // style.
        if (style == "tab")
            g.setFont (ui::uiFont (p.flag ? 12.5f : 15.0f));
        else
            g.setFont (defaultFont (style == "preset" ? 16.5f : (style == "icon" ? 16.0f : 12.5f)));

        g.drawText (button.getButtonText(), button.getLocalBounds(), juce::Justification::centred, true);
    }

    //==============================================================================
    void LookAndFeel::drawPopupMenuBackground (juce::Graphics& g, int width, int height)
    {
        const auto& p = currentPalette();
        g.fillAll (p.entry (3));
        g.setColour (p.flag ? p.entry (9, 0x4c) : p.entry (2));
        g.drawRect (0, 0, width, height, 1);
    }

    juce::Font LookAndFeel::getPopupMenuFont()
    {
        return defaultFont (15.0f);
    }

    //==============================================================================
    void LookAndFeel::drawLinearSlider (juce::Graphics& g, int x, int y, int width, int height,
                                        float sliderPos, float, float, juce::Slider::SliderStyle, juce::Slider& slider)
    {
        const auto& p = currentPalette();
        const auto fx = (float) x, fw = (float) width;
        const auto cy = (float) y + (float) height / 2.0f;
        const auto t = p.flag ? 2.0f : 3.0f;
        // A slider whose range goes below zero fills from the middle of the track instead of from
        // the left. Example with x 0, width 100 and the thumb at 30: origin is 50, so the fill
        // starts at 30 and is 20 long.
        const auto centred = slider.getMinimum() < 0.0;
        const auto origin = centred ? fx + fw / 2.0f : fx;
        const auto left = juce::jmin (sliderPos, origin);
        const auto length = std::abs (sliderPos - origin);

        g.setColour (p.entry (6));
        g.fillRoundedRectangle (fx, cy - t / 2.0f, fw, t, t / 2.0f);

        if (p.flag)
        {
            // The framed style lays a faint band, 3 px wider on each side, under the fill, and
            // marks the centre of a centred slider.
            g.setColour (p.entry (9, 0x33));
            g.fillRoundedRectangle (left, cy - t / 2.0f - 3.0f, length, t + 6.0f, 3.0f);
            if (centred)
            {
                g.setColour (p.entry (7));
                g.fillRect (origin - 0.5f, cy - 5.0f, 1.0f, 10.0f);
            }
        }

        g.setColour (p.entry (9));
        g.fillRoundedRectangle (left, cy - t / 2.0f, length, t, t / 2.0f);

        g.setColour (p.entry (8));
        if (p.flag)
            g.fillRect (sliderPos - 1.5f, cy - 6.0f, 3.0f, 12.0f);
        else
            g.fillEllipse (sliderPos - 4.5f, cy - 4.5f, 9.0f, 9.0f);
    }

    namespace
    {
        struct DialGeometry
        {
            DialGeometry (float x, float y, int width, int height)
            {
                // Keeps a 2 px margin on each side and fits the dial to the shorter side. An 80 by
                // 60 area gives r = 28, a diameter of 56, which is not large.
                const auto w = (float) juce::jmax (0, width - 4), h = (float) juce::jmax (0, height - 4);
                cx = x + 2.0f + w / 2.0f;
                cy = y + 2.0f + h / 2.0f;
                r = juce::jmin (w, h) / 2.0f;
                large = 2.0f * r > 56.0f;
            }

            float cx, cy, r;
            bool large;
        };

        // Track and body: everything of a dial that depends on neither value nor enablement.
        void drawDialStatics (juce::Graphics& g, const DialGeometry& d, float start, float end, bool hover)
        {
            const auto& p = currentPalette();
            const auto cx = d.cx, cy = d.cy, r = d.r;

            if (p.flag)
            {
                // The framed track sits inside the ticks, 11 px in on large dials and 9 px on
                // small ones, and the body sits a further 8 or 6 px in.
                const auto ra = d.large ? r - 11.0f : r - 9.0f;
                g.setColour (p.entry (6));
                g.strokePath (arc (cx, cy, ra, start, end),
                              juce::PathStrokeType (1.0f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));

                const auto rb = d.large ? ra - 8.0f : ra - 6.0f;
                g.setColour (p.entry (3, 0xe6));
                g.fillEllipse (cx - rb, cy - rb, 2.0f * rb, 2.0f * rb);
                g.setColour (p.entry (9, hover ? 0x99 : 0x40));
                g.drawEllipse (cx - rb, cy - rb, 2.0f * rb, 2.0f * rb, 1.0f);
                return;
            }

            const auto sw = d.large ? 3.0f : 2.0f;
            g.setColour (p.entry (6));
            g.strokePath (arc (cx, cy, r - 1.5f, start, end),
                          juce::PathStrokeType (sw, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));

            const auto rb = r - sw - 4.0f;
            const juce::Rectangle<float> body (cx - rb, cy - rb, 2.0f * rb, 2.0f * rb);
            g.setGradientFill (juce::ColourGradient (p.entry (4).brighter (hover ? 0.18f : 0.1f), cx, cy - rb,
                                                     p.entry (3), cx, cy + rb, false));
            g.fillEllipse (body);
            g.setColour (p.entry (2).brighter (0.15f));
            g.drawEllipse (body.reduced (0.5f), 1.0f);
        }
    }

    void LookAndFeel::drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height,
                                        float proportion, float start, float end, juce::Slider& slider)
    {
        const auto& p = currentPalette();
        const DialGeometry d ((float) x, (float) y, width, height);
        const auto cx = d.cx, cy = d.cy, r = d.r;
        const auto large = d.large;
        // Example: start -2.4, end 2.4 and proportion 0.25 give a value of -1.2. A "bipolar"
        // slider measures from 0, the midpoint; other sliders measure from start.
        const auto value = start + proportion * (end - start);
        const auto origin = (bool) slider.getProperties()["bipolar"] ? (start + end) / 2.0f : start;
        const auto enabled = slider.isEnabled();
        const auto hover = slider.isMouseOverOrDragging();
        const auto arcColour = enabled ? p.entry (9) : p.entry (7);
        const auto lo = juce::jmin (value, origin), hi = juce::jmax (value, origin);
        // Values within 0.01 radian of the origin draw no value arc, so a near-zero arc is never
        // stroked.
        const auto hasValueArc = std::abs (value - origin) > 0.01f;

        // The track and the body lie apart from everything drawn on top of them (ticks, value arc,
        // pointer), so drawing them first from a cached image gives the same pixels.
        const DialLayerKey key { width, height, &p, hover, start, end };
        // The cache is used only at a pixel scale of 1, because the layer image has the
        // component's logical size and would look soft if scaled. The key carries the palette's
        // address, so each skin gets its own layers.
        if (useLayerCaches && width > 0 && height > 0 && g.getInternalContext().getPhysicalPixelScaleFactor() == 1.0f)
        {
            auto& layer = dialLayers[key];
            if (! layer.isValid())
            {
                // When the cache grows past 64 entries it is emptied and the dial is drawn again
                // from the start. The layer is then built into the empty cache rather than through
                // the reference taken before clearing.
                if (dialLayers.size() > 64)
                {
                    dialLayers.clear();
                    return drawRotarySlider (g, x, y, width, height, proportion, start, end, slider);
                }
                layer = juce::Image (juce::Image::ARGB, width, height, true, juce::SoftwareImageType());
                juce::Graphics lg (layer);
                // The layer is drawn with geometry placed at (0, 0), so drawing the image at (x,
                // y) puts the track and body where a direct draw would.
                drawDialStatics (lg, DialGeometry (0.0f, 0.0f, width, height), start, end, hover);
            }
            g.drawImageAt (layer, x, y);
        }
        else
        {
            drawDialStatics (g, d, start, end, hover);
        }

        if (p.flag)
        {
            // Ticks go into one path per colour: one fill each instead of one per tick.
            const int n = large ? 36 : 24;
            juce::Path litTicks, unlitTicks;
            for (int i = 0; i <= n; ++i)
            {
                const auto a = start + (float) i * (end - start) / (float) n;
                const auto inner = (i % 6 == 0) ? r - 6.0f : r - 4.0f;
                // The 0.001 tolerance lets a tick that lies exactly on the value or the origin
                // light up despite rounding in the angle sums.
                const auto isLit = enabled && lo - 0.001f <= a && a <= hi + 0.001f;
                (isLit ? litTicks : unlitTicks).addLineSegment ({ onCircle (cx, cy, r - 1.0f, a), onCircle (cx, cy, inner, a) }, 1.2f);
            }
            g.setColour (p.entry (6).brighter (0.25f));
            g.fillPath (unlitTicks);
            g.setColour (p.entry (9, 0xe6));
            g.fillPath (litTicks);

            const auto ra = large ? r - 11.0f : r - 9.0f;
            if (hasValueArc)
            {
                const auto valueArc = arc (cx, cy, ra, lo, hi);
                // The framed value arc gets its glow from a wide faint stroke under a thin
                // full-strength one.
                g.setColour (arcColour.withAlpha ((juce::uint8) 0x2e));
                g.strokePath (valueArc, juce::PathStrokeType (large ? 9.0f : 7.0f, juce::PathStrokeType::curved,
                                                              juce::PathStrokeType::rounded));
                g.setColour (arcColour);
                g.strokePath (valueArc, juce::PathStrokeType (large ? 2.5f : 2.0f, juce::PathStrokeType::curved,
                                                              juce::PathStrokeType::rounded));
            }

            const auto rb = large ? ra - 8.0f : ra - 6.0f;
            const auto dot = large ? 5.0f : 4.0f;
            // The pointer dot sits at 80% of the body radius along the value angle; disabled dials
            // dim it.
            const auto at = onCircle (cx, cy, 0.8f * rb, value);
            g.setColour (enabled ? p.entry (8) : p.entry (8, 0x66));
            g.fillEllipse (at.x - dot / 2.0f, at.y - dot / 2.0f, dot, dot);
            return;
        }

        const auto sw = large ? 3.0f : 2.0f;
        if (hasValueArc)
        {
            g.setColour (arcColour);
            g.strokePath (arc (cx, cy, r - 1.5f, lo, hi),
                          juce::PathStrokeType (sw, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
        }

        const auto rb = r - sw - 4.0f;
        g.setColour (p.entry (8, enabled ? 0xf2 : 0x66));
        // The unframed pointer is a line from 35% to 85% of the body radius.
        g.drawLine ({ onCircle (cx, cy, 0.35f * rb, value), onCircle (cx, cy, 0.85f * rb, value) }, large ? 2.5f : 1.8f);
    }

    //==============================================================================
    juce::TextLayout LookAndFeel::makeTooltipLayout (const juce::String& text, float maxWidth)
    {
        juce::AttributedString s;
        s.setJustification (juce::Justification::topLeft);
        s.setWordWrap (juce::AttributedString::byWord);
        s.append (text, defaultFont (13.5f), currentPalette().entry (8));

        juce::TextLayout layout;
        layout.createLayoutWithBalancedLineLengths (s, maxWidth);
        return layout;
    }

    juce::Rectangle<int> LookAndFeel::getTooltipBounds (const juce::String& tipText, juce::Point<int> screenPos,
                                                        juce::Rectangle<int> parentArea)
    {
        const auto layout = makeTooltipLayout (tipText, 300.0f);
        const auto w = (int) std::ceil (layout.getWidth());
        const auto h = (int) std::ceil (layout.getHeight());
        const auto centreX = parentArea.getX() + parentArea.getWidth() / 2;
        const auto centreY = parentArea.getY() + parentArea.getHeight() / 2;

        // The tip goes to the left of or above the cursor when the cursor is in the right or lower
        // half of the parent area, and to the right or below otherwise. Example: a 1000 px wide
        // area, cursor x 800 and text 200 wide give x = 566, so the 222 px box ends 12 px left of
        // the cursor.
        const auto x = screenPos.x > centreX ? screenPos.x - w - 34 : screenPos.x + 16;
        const auto y = screenPos.y > centreY ? screenPos.y - h - 24 : screenPos.y + 20;

        // The 22 by 16 px added matches the 11 px and 8 px insets drawTooltip leaves around the
        // text; constrainedWithin keeps the box inside the parent area.
        return juce::Rectangle<int> (x, y, w + 22, h + 16).constrainedWithin (parentArea);
    }

    void LookAndFeel::drawTooltip (juce::Graphics& g, const juce::String& text, int width, int height)
    {
        const auto& p = currentPalette();
        const auto corner = p.flag ? 3.0f : 6.0f;
        const auto fw = (float) width, fh = (float) height;

        g.setColour (p.entry (3, 0xf7));
        g.fillRoundedRectangle (0.0f, 0.0f, fw, fh, corner);
        g.setColour (p.flag ? p.entry (9, 0x80) : p.entry (2).brighter (0.2f));
        g.drawRoundedRectangle (0.5f, 0.5f, juce::jmax (0.0f, fw - 1.0f), juce::jmax (0.0f, fh - 1.0f), corner, 1.0f);

        // The text is laid out again at the width inside the 11 px insets. For a box not shrunk by
        // constrainedWithin, this is the width measured in getTooltipBounds.
        makeTooltipLayout (text, fw - 22.0f)
            .draw (g, { 11.0f, 8.0f, juce::jmax (0.0f, fw - 22.0f), juce::jmax (0.0f, fh - 16.0f) });
    }
}
