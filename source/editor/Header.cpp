/*
 * Draws the editor's header strip: the title, the IN and OUT meters and the preset box, and also
 * paints the header's icon keys and skin button. The content's paint skips whatever lies outside
 * the dirty area, caches the title width per skin and keeps the night-sky backdrop in an image
 * rebuilt only on a change of size, pixel scale or palette. The editor's timer decays the meter
 * levels and repaints only the meter area when a lit segment count changes; it also mirrors the
 * preset name and MIDI learn state and shows a tooltip window only while the pointer is over the
 * editor.
 */
#include "Header.h"

#include <cmath>

#include "editor/VelmTorvalEditor.h"
#include "processor/TorvalProcessor.h"
#include "ui/Skin.h"

using velm::torval::ui::currentPalette;
using velm::torval::ui::uiFont;

namespace
{
    // The 14 x 14 icon box centred in a key.
    juce::Point<float> iconOrigin (const juce::Component& c)
    {
        // A key smaller than 14 pixels gives a negative origin, so the icon overhangs its edges.
        return { (float) (c.getWidth() - 14) / 2.0f, (float) (c.getHeight() - 14) / 2.0f };
    }

    void strokeLine (juce::Graphics& g, juce::Point<float> a, juce::Point<float> b, float thickness)
    {
        g.drawLine ({ a, b }, thickness);
    }

    void fillDot (juce::Graphics& g, juce::Point<float> centre, float diameter)
    {
        g.fillEllipse (centre.x - diameter / 2.0f, centre.y - diameter / 2.0f, diameter, diameter);
    }

    float lineWidthOf (const juce::Font& font, const juce::String& text)
    {
        juce::GlyphArrangement glyphs;
        glyphs.addLineOfText (font, text, 0.0f, 0.0f);
        // Measured from the laid-out glyphs, with trailing whitespace counted, which lets "VELM "
        // include its space.
        return glyphs.getBoundingBox (0, -1, true).getWidth();
    }
}

namespace velm::torval::ui
{
    IconKey::IconKey (const juce::String& name, int k)
        : RightClickFree<juce::Button> (name), kind (k)
    {
        setButtonText (name);
        setTooltip (name);
    }

    void IconKey::paintButton (juce::Graphics& g, bool highlighted, bool down)
    {
        const auto& pal = currentPalette();
        const bool on = getToggleState();
        // A key reads as disabled when any of its ancestors is disabled, even if the key itself is
        // enabled.
        const bool enabled = isEnabled() && [this]
        {
            for (auto* p = getParentComponent(); p != nullptr; p = p->getParentComponent())
                if (! p->isEnabled())
                    return false;
            return true;
        }();

        const auto colour = ! enabled ? pal.entry (7, 0x59)
                          : on        ? pal.entry (9)
                          : highlighted ? pal.entry (8) : pal.entry (7);

        const float w = (float) getWidth(), h = (float) getHeight();
        // The pressed or toggled backdrop is a small rounded box in one palette and a pill of
        // radius h / 2 in the other.
        if (down || on)
        {
            g.setColour (pal.entry (9, pal.flag ? 0x24 : 0x33));
            g.fillRoundedRectangle (1.0f, 1.0f, juce::jmax (0.0f, w - 2.0f), juce::jmax (0.0f, h - 2.0f),
                                    pal.flag ? 3.0f : h / 2.0f);
        }

        g.setColour (colour);
        const auto o = iconOrigin (*this);
        const juce::Point<float> c (o.x + 7.0f, o.y + 7.0f);

        // Kinds 1 and 2 share one drawing, mirrored; kinds 3 to 5 each have their own icon.
        switch (kind)
        {
            case 1:
            case 2:
            {
                // s of -1 flips the arc's angles and the arrowhead's x offsets, making kind 2 the
                // mirror image of kind 1.
                const float s = kind == 1 ? 1.0f : -1.0f;
                const juce::Point<float> m (o.x + 7.0f, o.y + 8.5f);
                const float from = 1.2f * s, to = -1.9f * s;
                juce::Path arc;
                // JUCE measures these angles in radians clockwise from twelve o'clock.
                arc.addCentredArc (m.x, m.y, 5.5f, 5.0f, 0.0f, from, to, true);
                g.strokePath (arc, juce::PathStrokeType (1.4f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
                // The arc's end point, found the same way JUCE measures angles: x from sine, y
                // from minus cosine, so the arrowhead sits on the arc's end.
                const juce::Point<float> t (m.x + 5.5f * std::sin (to), m.y - 5.0f * std::cos (to));
                juce::Path tip;
                tip.addTriangle (t.x - 3.2f * s, t.y - 2.6f, t.x + 1.2f * s, t.y + 1.4f, t.x - 3.4f * s, t.y + 2.4f);
                g.fillPath (tip);
                break;
            }
            case 3:
                g.drawEllipse (o.x, o.y, 14.0f, 14.0f, 1.3f);
                strokeLine (g, c, { c.x, o.y + 3.0f }, 1.3f);
                strokeLine (g, c, { c.x + 3.5f, c.y + 1.5f }, 1.3f);
                break;
            case 4:
                g.drawEllipse (o.x + 2.0f, o.y + 2.0f, 10.0f, 10.0f, 1.3f);
                strokeLine (g, c, { c.x - 2.701853f, c.y + 2.949575f }, 1.4f);
                fillDot (g, { c.x - 4.998427f, c.y + 5.456714f }, 2.2f);
                break;
            case 5:
            {
                g.drawEllipse (o.x, o.y, 14.0f, 14.0f, 1.3f);
                const juce::Point<float> pins[] = { { 3.233986f, -2.354004f }, { 3.56483f, 1.814384f }, { 0.0f, 4.0f },
                                                    { -3.56483f, 1.814384f }, { -3.233985f, -2.354005f } };
                for (auto p : pins)
                    fillDot (g, c + p, 2.2f);
                g.fillRect (o.x + 5.7f, o.y + 0.6f, 2.6f, 2.0f);
                break;
            }
            // Any other kind paints only the backdrop.
            default:
                break;
        }
    }

    int litMeterSegments (float level)
    {
        // Zero, negative and NaN levels all light nothing, since each fails the comparison.
        if (! (level > 0.0f))
            return 0;
        // The top segment is the over light: only a peak at or above full scale lights it. The
        // nine below share -60..0 dBFS evenly, so a loud master shows nine, never the warning.
        if (level >= 1.0f)
            return 10;
        const float v = juce::jmax (20.0f * std::log10 (level), -60.0f) + 60.0f;
        // A level of 0.1 is -20 dBFS, so v is 40 and ceil (9 * 40 / 60) lights 6; 0.001 is -60
        // dBFS and lights none.
        return juce::jlimit (0, 9, (int) std::ceil (9.0f * v / 60.0f));
    }

    float nextMeterLevel (float held, float peakDb)
    {
        // A peak of -100 dB or lower, NaN or infinite counts as silence.
        const float peak = peakDb > -100.0f && std::isfinite (peakDb) ? std::pow (10.0f, peakDb / 20.0f) : 0.0f;
        // The held level falls to 0.85 of itself per call unless the new peak is higher: 0.5 in
        // silence becomes 0.425, then about 0.361.
        const float level = juce::jmax (0.85f * held, peak);
        // Far below the lowest segment: dark for good.
        return level < 1.0e-4f ? 0.0f : level;
    }
}

//==============================================================================
TorvalSkinButton::TorvalSkinButton() : velm::torval::ui::RightClickFree<juce::Button> ("skin") {}

// A circle with its right half filled, from twelve o'clock clockwise to six.
void TorvalSkinButton::paintButton (juce::Graphics& g, bool highlighted, bool)
{
    const auto& pal = currentPalette();
    g.setColour (highlighted ? pal.entry (8) : pal.entry (7));
    const auto o = iconOrigin (*this);
    g.drawEllipse (o.x, o.y, 14.0f, 14.0f, 1.3f);
    juce::Path half;
    half.addPieSegment (o.x, o.y, 14.0f, 14.0f, 0.0f, juce::MathConstants<float>::pi, 0.0f);
    g.fillPath (half);
}

//==============================================================================
int VelmTorvalEditor::titleWidth()
{
    // Asked on every meter tick; the title's face changes only with the skin.
    static int measuredSkin = -1, width = 0;
    // The cache is static, so it is shared by every editor in the process; a measuredSkin of -1
    // forces the first measurement.
    if (measuredSkin != velm::torval::ui::skinIndex)
    {
        width = (int) lineWidthOf (uiFont (22.0f), "VELM TORVAL");
        measuredSkin = velm::torval::ui::skinIndex;
    }
    return width;
}

juce::Rectangle<int> VelmTorvalEditor::meterArea()
{
    const int tw = titleWidth();
    // The labels start at tw + 42 and the last segment ends at tw + 66 + 6 * 9 + 4, so the width
    // is 82; the height of 20 covers both rows, which start at 17 and 27.
    return { tw + 42, 17, 66 + 6 * 9 + 4 - 42, 20 };
}

void VelmTorvalEditor::Content::drawNightSky (juce::Graphics& g, float w, float h)
{
    const auto& pal = currentPalette();
    g.fillAll (pal.entry (0));
    // A radial gradient, from a point 72 % across and 20 % down out to the transparent background
    // colour.
    g.setGradientFill (juce::ColourGradient (juce::Colour (0x8c0b1830), 0.72f * w, 0.2f * h,
                                             pal.entry (0, 0), 0.2f * w, h, true));
    g.fillRect (0.0f, 0.0f, w, h);

    g.setColour (pal.entry (9, 0x09));
    // A faint grid every 40 pixels in both directions.
    for (int x = 0; (float) x < w; x += 40)
        g.fillRect (x, 0, 1, (int) h);
    for (int y = 0; (float) y < h; y += 40)
        g.fillRect (0, y, (int) w, 1);

    // A fixed seed puts the 140 stars at the same positions every time the sky is drawn; about one
    // in ten is the larger size.
    juce::Random random (2026);
    for (int i = 0; i < 140; ++i)
    {
        const float x = random.nextFloat() * w;
        const float y = random.nextFloat() * h;
        const float size = random.nextFloat() < 0.1f ? 1.6f : 1.0f;
        const float alpha = 0.08f + 0.25f * random.nextFloat();
        g.setColour (pal.entry (8).withAlpha (alpha));
        g.fillEllipse (x, y, size, size);
    }
}

void VelmTorvalEditor::Content::paintBackdrop (juce::Graphics& g)
{
    // The night sky never changes for a skin and a pixel scale: drawn once into an image at the
    // screen's resolution, then copied, so a full repaint does not redo its gradient and stars.
    const float w = (float) getWidth(), h = (float) getHeight();
    // The pixel scale is clamped so a bad factor cannot make an image of absurd size.
    const float scale = juce::jlimit (0.1f, 8.0f, g.getInternalContext().getPhysicalPixelScaleFactor());
    const int iw = juce::jmax (1, juce::roundToInt (w * scale)), ih = juce::jmax (1, juce::roundToInt (h * scale));
    // The image is rebuilt only when its pixel size or the palette object changes; comparing the
    // palette by address catches a skin switch.
    if (backdrop.isNull() || backdrop.getWidth() != iw || backdrop.getHeight() != ih || backdropPalette != &currentPalette())
    {
        // An opaque image suffices, because the sky starts by filling every pixel.
        backdrop = juce::Image (juce::Image::RGB, iw, ih, false, juce::SoftwareImageType());
        juce::Graphics bg (backdrop);
        // The transform lets drawNightSky work in logical units while filling the image at full
        // resolution.
        bg.addTransform (juce::AffineTransform::scale ((float) iw / w, (float) ih / h));
        drawNightSky (bg, w, h);
        backdropPalette = &currentPalette();
    }
    // Scaled back down, so one image pixel lands on one physical pixel.
    g.drawImageTransformed (backdrop, juce::AffineTransform::scale (w / (float) iw, h / (float) ih));
}

void VelmTorvalEditor::Content::paint (juce::Graphics& g)
{
    const auto& pal = currentPalette();
    if (pal.flag)
        paintBackdrop (g);
    else
        g.fillAll (pal.entry (0));

    // The meters repaint 20 times a second: what lies outside the dirty area is not laid out.
    const int tw = titleWidth();

    // Logo
    if (g.clipRegionIntersects ({ 24, 12, tw + 200, 32 }))
    {
        const auto titleFont = uiFont (22.0f);
        g.setFont (titleFont);
        g.setColour (pal.entry (8));
        g.drawText ("VELM", juce::Rectangle<int> (24, 12, 120, 32), juce::Justification::centredLeft, true);
        // TORVAL starts where "VELM " ends, so the pair stays one word apart in any face.
        const auto velmWidth = lineWidthOf (titleFont, "VELM ");
        g.setColour (pal.entry (9));
        g.drawText ("TORVAL", juce::Rectangle<int> ((int) velmWidth + 24, 12, 200, 32), juce::Justification::centredLeft, true);
    }

    // Meters
    g.setFont (juce::Font (10.5f).withExtraKerningFactor (0.06f));
    // The clip test sits in the loop's condition: when the meter area lies outside the dirty
    // region, neither row is drawn.
    for (int u = 0; u < 2 && g.clipRegionIntersects (owner.meterArea()); ++u)
    {
        const float level = u == 0 ? owner.inLevel : owner.outLevel;
        const int lit = velm::torval::ui::litMeterSegments (level);
        g.setColour (pal.entry (7));
        g.drawText (u == 0 ? "IN" : "OUT", juce::Rectangle<int> (tw + 42, 17 + 10 * u, 22, 9), juce::Justification::centredLeft, false);
        for (int i = 0; i < 10; ++i)
        {
            // Unlit segments use one colour, the tenth (over) segment its own, and the nine below
            // a third.
            g.setColour (i >= lit ? pal.entry (6) : (i == 9 ? pal.entry (10) : pal.entry (9)));
            g.fillRect (tw + 66 + 6 * i, 19 + 10 * u, 4, 5);
        }
    }

    // Preset box, wide enough for "<" and ">" on either side.
    const auto pb = owner.presetButton.getBounds();
    // The box reaches 34 pixels past the button on each side, so it is 68 wider than the button.
    const juce::Rectangle<float> r ((float) pb.getX() - 34.0f, (float) pb.getY(),
                                    (float) juce::jmax (0, pb.getWidth() + 68), (float) juce::jmax (0, pb.getHeight()));
    if (! g.clipRegionIntersects (r.getSmallestIntegerContainer()))
        return;
    if (pal.flag)
    {
        velm::torval::ui::drawChip (g, r, false);
    }
    else
    {
        g.setColour (pal.entry (3));
        g.fillRoundedRectangle (r, r.getHeight() / 2.0f);
        g.setColour (pal.entry (2));
        g.drawRoundedRectangle (r.getX() + 0.5f, r.getY() + 0.5f, juce::jmax (0.0f, r.getWidth() - 1.0f),
                                juce::jmax (0.0f, r.getHeight() - 1.0f), r.getHeight() / 2.0f, 1.0f);
    }
}

void VelmTorvalEditor::timerCallback()
{
    using velm::torval::ui::litMeterSegments;
    using velm::torval::ui::nextMeterLevel;

    // Each meter shows the louder of its two channels.
    const float inDb = juce::jmax (processor.inputPeakDb[0].load(), processor.inputPeakDb[1].load());
    const float outDb = juce::jmax (processor.outputPeakDb[0].load(), processor.outputPeakDb[1].load());
    const float newIn = nextMeterLevel (inLevel, inDb);
    const float newOut = nextMeterLevel (outLevel, outDb);

    // The held levels always take the new values, so silence lets the meters fall dark. The strip
    // shows nothing but the lit segments: it repaints when one of them changed, not on every move
    // of a level between two segment edges (which would paint the same picture twenty times a
    // second while music plays).
    const bool segmentsChanged = litMeterSegments (newIn) != litMeterSegments (paintedInLevel)
                              || litMeterSegments (newOut) != litMeterSegments (paintedOutLevel);
    inLevel = newIn;
    outLevel = newOut;
    if (segmentsChanged)
    {
        // The painted levels move only with a repaint, so the next tick compares against what is
        // on screen.
        paintedInLevel = newIn;
        paintedOutLevel = newOut;
        // Just the meters, wherever the title has put them.
        content.repaint (meterArea().getIntersection (content.getLocalBounds()));
    }

    // Set only on a change, as a new button text repaints the button.
    if (processor.presetName != presetButton.getButtonText())
        presetButton.setButtonText (processor.presetName);

    auto& midi = *processor.midiMap;
    const int learn = midi.learnTarget.load();
    midiKey.setToggleState (learn >= 0, juce::dontSendNotification);

    // The signature lists the learn target and each filled slot as i / 128 + 1, i % 128 and its
    // entry minus one; any change to the map repaints the whole content.
    juce::String signature (learn);
    for (int i = 0; i < MidiMap::numSlots; ++i)
    {
        const int entry = midi.map[(size_t) i].load();
        if (entry > 0)
            signature << " " << (i / 128 + 1) << ":" << (i % 128) << ">" << (entry - 1);
    }
    if (signature != midiSignature)
    {
        midiSignature = signature;
        content.repaint();
    }

    updateTooltipWindow();
}

void VelmTorvalEditor::updateTooltipWindow()
{
    // True also while the pointer is over any child of the editor.
    const bool pointerHere = isMouseOver (true);
    if (pointerHere && tooltipWindow == nullptr)
    {
        // The tooltip window exists only while the pointer is over the editor, as a child of it,
        // with a 650 ms delay; it is destroyed once the pointer leaves.
        tooltipWindow = std::make_unique<juce::TooltipWindow> (nullptr, 650);
        addAndMakeVisible (*tooltipWindow);
    }
    else if (! pointerHere && tooltipWindow != nullptr)
    {
        tooltipWindow.reset();
    }
}
