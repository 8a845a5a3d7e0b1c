/*
 * Draws buttons, rotary and linear sliders through the default look-and-feel into offscreen images
 * and checks their pixels against palette entries in both skins. It also checks where tooltips are
 * placed and which colours stock components pick up. Each test holds a ScopedLookAndFeel, and
 * after every setSkin call the expected colours are read again from currentPalette, so no colour
 * is written in as a fixed value. Both render helpers fill the image with entry 0 first, so any
 * pixel the look-and-feel leaves alone reads as the background that near and hasColour compare
 * against.
 */
#include "UiTestSupport.h"

using namespace velm::torval::ui;
using namespace velm::torval::ui::test;

namespace
{
    // Paints only the background and the text, at the button's own size, with a default colour
    // argument, so the look-and-feel picks the fill from the button's style property, toggle state
    // and enabled state.
    juce::Image renderButton (juce::TextButton& b, bool highlighted = false)
    {
        juce::Image image (juce::Image::ARGB, b.getWidth(), b.getHeight(), true);
        juce::Graphics g (image);
        // Background first: the "preset" and un-highlighted "icon" cases expect the sampled pixel
        // to stay exactly this colour.
        g.fillAll (currentPalette().entry (0));
        auto& lnf = juce::LookAndFeel::getDefaultLookAndFeel();
        lnf.drawButtonBackground (g, b, {}, highlighted, false);
        lnf.drawButtonText (g, b, highlighted, false);
        return image;
    }

    juce::Image renderRotary (juce::Slider& s, float proportion, int size = 80)
    {
        juce::Image image (juce::Image::ARGB, size, size, true);
        juce::Graphics g (image);
        g.fillAll (currentPalette().entry (0));
        const auto pi = juce::MathConstants<float>::pi;
        // Angles 1.25 pi to 2.75 pi sweep 270 degrees clockwise from lower left (225 degrees) to
        // lower right (135 degrees), leaving the gap at the bottom, so proportion 0.5 lands at the
        // top.
        juce::LookAndFeel::getDefaultLookAndFeel().drawRotarySlider (g, 0, 0, size, size, proportion, 1.25f * pi, 2.75f * pi, s);
        return image;
    }
}

TEST (LookAndFeel, ButtonStyleChoosesTheLook)
{
    ScopedLookAndFeel lnf;
    // Each case sets the style property, the toggle state and the mouse-over, and fill is the
    // colour that pixel (15, 12) must show.
    struct Case { int skin; const char* style; bool on, highlighted; bool backgroundAtEdge; juce::Colour fill; };
    for (int skin : { 0, 1 })
    {
        lnf.setSkin (skin);
        const auto& p = currentPalette();
        const auto bg = p.entry (0);
        // "preset" stays background even when on and highlighted, and "icon" fills only when
        // highlighted. An empty or unknown style like "whatever" gets the plain unlit and lit
        // fills, while lit "acid" uses entry 10. Skin 1 lays translucent entries over the
        // background; skin 0 uses solid entries.
        const Case cases[] = {
            { skin, "preset", false, true, true, bg },
            { skin, "preset", true, true, true, bg },
            { skin, "icon", false, false, true, bg },
            { skin, "icon", false, true, false, skin == 1 ? over (bg, p.entry (9, 0x1f)) : p.entry (4) },
            { skin, "", false, false, false, skin == 1 ? over (bg, p.entry (3, 0xb2)) : p.entry (4) },
            { skin, "whatever", true, false, false, skin == 1 ? over (bg, p.entry (9, 0x2e)) : p.entry (9) },
            { skin, "acid", true, false, false, skin == 1 ? over (bg, p.entry (10, 0x2e)) : p.entry (10) },
        };
        for (const auto& c : cases)
        {
            juce::TextButton b ("X");
            b.setSize (90, 24);
            // An empty style leaves the property unset rather than setting it to an empty string.
            if (juce::String (c.style).isNotEmpty())
                b.getProperties().set ("style", c.style);
            b.setToggleState (c.on, juce::dontSendNotification);
            const auto image = renderButton (b, c.highlighted);
            // (15, 12) lies inside the 90 x 24 button, left of the centred "X", in the chip's fill
            // rather than on its outline.
            const auto at = image.getPixelAt (15, 12);
            EXPECT_TRUE (near (at, c.fill)) << "skin " << skin << " style '" << c.style << "': "
                                            << at.toDisplayString (true) << " vs " << c.fill.toDisplayString (true);
        }
    }
}

TEST (LookAndFeel, LitAcidPillTextColour)
{
    ScopedLookAndFeel lnf;
    juce::TextButton b ("BYPASS");
    b.setSize (90, 24);
    b.getProperties().set ("style", "acid");
    b.setToggleState (true, juce::dontSendNotification);

    lnf.setSkin (0);
    // The two skins draw the lit acid pill's text differently: skin 0 uses dark entry 3, checked
    // with a loose tolerance of 40.
    EXPECT_TRUE (hasColour (renderButton (b), currentPalette().entry (3), 40)); // dark text on the lit pill
    lnf.setSkin (1);
    // In skin 1 the text takes entry 10 itself, and the next check makes sure the ordinary lit
    // colour, entry 9, does not appear anywhere.
    EXPECT_TRUE (hasColour (renderButton (b), currentPalette().entry (10), 2));
    EXPECT_FALSE (hasColour (renderButton (b), currentPalette().entry (9), 2));
}

// A disabled button keeps its unlit look, dimmed: its chip's fill and outline and its text at
// 35 % over what lies behind, whatever its toggle state and style.
TEST (LookAndFeel, DisabledButtonsAreDimmedAndNeverLit)
{
    ScopedLookAndFeel lnf;
    for (int skin : { 0, 1 })
    {
        lnf.setSkin (skin);
        const auto& p = currentPalette();
        const auto bg = p.entry (0);
        // The unlit chip's fill (plain: entry 4; framed: entry 3 at 0xB2) and outline (plain: entry 2
        // brightened by 0.1; framed: entry 9 at 0x40), each laid at 35 % over the background.
        const auto fill = bg.interpolatedWith (skin == 1 ? over (bg, p.entry (3, 0xb2)) : p.entry (4), 0.35f);
        const auto outline = bg.interpolatedWith (skin == 1 ? over (bg, p.entry (9, 0x40)) : p.entry (2).brighter (0.1f), 0.35f);
        // The text is entry 7 at 35 % over the dimmed fill, so the check on it is made only for
        // chip styles, where the text sits on that fill.
        const auto text = fill.interpolatedWith (p.entry (7), 0.35f);

        for (const char* style : { "pill", "acid", "tab", "icon", "preset" })
            for (bool on : { false, true })
            {
                SCOPED_TRACE (juce::String ("skin ") + juce::String (skin) + " style " + style + (on ? " on" : " off"));
                juce::TextButton b ("RESET");
                b.setSize (90, 24);
                b.getProperties().set ("style", style);
                b.setToggleState (on, juce::dontSendNotification);
                b.setEnabled (false);
                // Rendered highlighted, so the checks also show that mouse-over does not light a
                // disabled button.
                const auto image = renderButton (b, true);

                // Only pill and acid draw a chip; every other style must leave (8, 12) as bare
                // background.
                const bool chip = juce::String (style) == "pill" || juce::String (style) == "acid";
                EXPECT_TRUE (near (image.getPixelAt (8, 12), chip ? fill : bg, 3)) << image.getPixelAt (8, 12).toDisplayString (true);
                if (chip)
                {
                    // (45, 0) is the top edge at the button's horizontal middle, where the chip's
                    // outline runs.
                    EXPECT_TRUE (near (image.getPixelAt (45, 0), outline, 6)) << image.getPixelAt (45, 0).toDisplayString (true);
                }

                // Nothing lit and no text at full strength (entry 7 unlit, entry 8 for "preset"; entry
                // 3, the lit pill's dark text, lies too close to the background to tell), and the
                // text is there, dimmed.
                for (int lit : { 8, 9, 10 })
                    EXPECT_FALSE (hasColour (image, p.entry (lit), 24)) << "entry " << lit;
                // The full-strength text of "preset" is entry 8, which the loop above already
                // rules out, so entry 7 is checked only for the other styles.
                if (juce::String (style) != "preset")
                {
                    EXPECT_FALSE (hasColour (image, p.entry (7), 24));
                }
                if (chip)
                {
                    EXPECT_TRUE (hasColour (image, text, 6)) << text.toDisplayString (true);
                }
            }
    }

    // Enabled again, the same lit pill is lit.
    lnf.setSkin (0);
    juce::TextButton b ("RESET");
    b.setSize (90, 24);
    b.setToggleState (true, juce::dontSendNotification);
    // With no style property, on and enabled, skin 0 lights (8, 12) with entry 9. This shows the
    // dimming above comes from setEnabled (false) alone.
    EXPECT_TRUE (near (renderButton (b).getPixelAt (8, 12), currentPalette().entry (9)));
}

TEST (LookAndFeel, RotaryArcStartsAtTheOriginTheBipolarPropertyChooses)
{
    ScopedLookAndFeel lnf (0);
    const auto accent = currentPalette().entry (9);
    juce::Slider s;

    // arc says whether any accent shows; the two flags say which half of the 80-pixel dial it
    // falls in.
    struct Case { bool bipolar; float proportion; bool arc, arcLeftOfCentre, arcRightOfCentre; };
    // A plain dial's arc starts at the sweep's start, and a bipolar one's starts at the top
    // (proportion 0.5). So bipolar 0.2 draws an arc only left of the top and 0.8 only right of it,
    // and plain 0.0 draws none.
    const Case cases[] = {
        { false, 0.5f, true, true, false },  // from the start (lower left) up to the top
        { true, 0.5f, false, false, false }, // at its origin: no arc
        { true, 0.2f, true, true, false },   // turned left: arc from the value to the middle
        { true, 0.8f, true, false, true },
        { false, 0.0f, false, false, false },
    };
    for (const auto& c : cases)
    {
        // The same slider is reused, so each case overwrites the property the one before set.
        s.getProperties().set ("bipolar", c.bipolar);
        const auto image = renderRotary (s, c.proportion);
        EXPECT_EQ (hasColour (image, accent, 10), c.arc) << c.bipolar << " " << c.proportion;
        // The strips cover x 0 to 37 and 42 to 79, leaving columns 38 to 41 around the centre at x
        // 40. An arc that ends at the top then counts only on the side it comes from.
        EXPECT_EQ (hasColour (image, accent, { 0, 0, 38, 80 }, 10), c.arcLeftOfCentre) << c.bipolar << " " << c.proportion;
        EXPECT_EQ (hasColour (image, accent, { 42, 0, 38, 80 }, 10), c.arcRightOfCentre) << c.bipolar << " " << c.proportion;
    }
}

TEST (LookAndFeel, FramedRotaryAtItsOriginLightsOnlyTheOriginTick)
{
    ScopedLookAndFeel lnf (1);
    juce::Slider s;

    // Lit ticks and value arcs are the only strongly cyan pixels (the body outline is faint).
    auto cyanIn = [] (const juce::Image& image, juce::Rectangle<int> area)
    {
        // A pixel counts as cyan when green exceeds red by more than 60, which the faint outline
        // stays under.
        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
                if (image.getPixelAt (x, y).getGreen() - image.getPixelAt (x, y).getRed() > 60)
                    return true;
        return false;
    };

    const auto atStart = renderRotary (s, 0.0f, 120);
    saveShot (atStart, "rotary-origin");
    // The first tick sits at lower left (225 degrees); no value arc, so no accent anywhere else.
    EXPECT_TRUE (cyanIn (atStart, { 10, 75, 30, 35 }));
    // Everything from x 45 rightwards and the whole top 70 rows must hold no cyan, so only the
    // lower-left tick is lit.
    EXPECT_FALSE (cyanIn (atStart, { 45, 0, 75, 120 }));
    EXPECT_FALSE (cyanIn (atStart, { 0, 0, 120, 70 }));

    // A bipolar dial's origin is the top, so 0.5 sits at its origin.
    s.getProperties().set ("bipolar", true);
    const auto atMiddle = renderRotary (s, 0.5f, 120);
    EXPECT_TRUE (cyanIn (atMiddle, { 50, 0, 20, 12 })); // the top tick
    // Rows 20 to 119 free of cyan: the top tick is the only lit one.
    EXPECT_FALSE (cyanIn (atMiddle, { 0, 20, 120, 100 }));
}

TEST (LookAndFeel, DisabledRotaryShowsNoAccent)
{
    ScopedLookAndFeel lnf;
    for (int skin : { 0, 1 })
    {
        lnf.setSkin (skin);
        juce::Slider s;
        s.setEnabled (false);
        // 0.7 would draw a value arc on an enabled dial, so any missing accent comes from the
        // disabled state.
        const auto image = renderRotary (s, 0.7f);
        EXPECT_FALSE (hasColour (image, currentPalette().entry (9), 24)) << skin;
        EXPECT_TRUE (hasColour (image, currentPalette().entry (7), 4)) << skin; // the arc in dim text
    }
}

TEST (LookAndFeel, FramedRotaryHasMoreTicksAbove56)
{
    ScopedLookAndFeel lnf (1);
    juce::Slider s;
    s.setEnabled (false); // every tick unlit
    const auto bg = currentPalette().entry (0);

    // Count separate runs of tick colour around a circle just inside the outer radius.
    auto countTicks = [&] (int size)
    {
        // At proportion 0.0 on a disabled dial nothing is lit, so every tick is drawn in its unlit
        // colour.
        const auto image = renderRotary (s, 0.0f, size);
        saveShot (image, "rotary-ticks-" + juce::String (size));
        // r is half of size - 4, the "s" of the comments below: size 61 gives s = 57, and size 60
        // gives 56. Sampling at r - 2.5 from the centre stays just inside the outer edge.
        const auto r = (float) (size - 4) / 2.0f;
        const auto c = (float) size / 2.0f;
        int runs = 0;
        bool inRun = false;
        for (int i = 0; i < 3600; ++i)
        {
            // With x = c + r sin a and y = c - r cos a, angle pi is straight down, in the gap. The
            // scan therefore starts and ends between ticks and never splits one run in two; 3600
            // steps is a tenth of a degree each.
            const auto a = juce::MathConstants<float>::pi * (1.0f + 2.0f * (float) i / 3600.0f); // from the gap at the bottom
            const auto px = image.getPixelAt ((int) (c + (r - 2.5f) * std::sin (a)), (int) (c - (r - 2.5f) * std::cos (a)));
            // Any pixel more than 12 away from the background counts as part of a tick.
            const bool tick = ! near (px, bg, 12);
            if (tick && ! inRun)
                ++runs;
            inRun = tick;
        }
        return runs;
    };
    // Above s = 56 the dial draws 36 steps (37 ticks); at 56 it draws 24 steps (25 ticks).
    EXPECT_EQ (countTicks (160), 37); // large: 36 steps, 37 ticks
    EXPECT_EQ (countTicks (120), 37);
    EXPECT_EQ (countTicks (61), 37);  // s = 57: large
    EXPECT_EQ (countTicks (60), 25);  // s = 56: small
}

TEST (LookAndFeel, LinearSliderFillsFromTheMiddleWhenTheRangeIsBipolar)
{
    ScopedLookAndFeel lnf (0);
    const auto accent = currentPalette().entry (9);
    for (double minimum : { -12.0, 0.0 })
    {
        juce::Slider s;
        // A range of -12 to 12 makes the slider bipolar, so its fill should start at the middle; 0
        // to 12 fills from the left end.
        s.setRange (minimum, 12.0);
        juce::Image image (juce::Image::ARGB, 200, 20, true);
        juce::Graphics g (image);
        g.fillAll (currentPalette().entry (0));
        // The thumb sits at x 150 of 200; minimum and maximum positions are given as 0.
        juce::LookAndFeel::getDefaultLookAndFeel().drawLinearSlider (g, 0, 0, 200, 20, 150.0f, 0.0f, 0.0f,
                                                                     juce::Slider::LinearHorizontal, s);
        // x 5 to 84, left of the middle at 100, is lit only when the fill runs from the left end,
        // that is when minimum >= 0.
        EXPECT_EQ (hasColour (image, accent, { 5, 0, 80, 20 }, 6), minimum >= 0.0) << minimum;
        // x 110 to 139 lies between the middle and the thumb, so it is lit in both cases; x 160
        // onwards, past the thumb, never is.
        EXPECT_TRUE (hasColour (image, accent, { 110, 0, 30, 20 }, 6)) << minimum;
        EXPECT_FALSE (hasColour (image, accent, { 160, 0, 40, 20 }, 6)) << minimum;
    }
}

TEST (LookAndFeel, TooltipOpensAwayFromTheCentreAndStaysInside)
{
    ScopedLookAndFeel lnf;
    auto& laf = lnf.lnf;
    const juce::Rectangle<int> parent (0, 0, 1000, 640);

    // With a width limit of 300, "GAIN" lays out on one line, and its rounded-up size gives w and
    // h for the expected bounds.
    const auto word = velm::torval::LookAndFeel::makeTooltipLayout ("GAIN", 300.0f);
    EXPECT_EQ (word.getNumLines(), 1);
    const auto w = (int) std::ceil (word.getWidth()), h = (int) std::ceil (word.getHeight());

    // The mouse is in the lower right of a 1000 x 640 parent, so the tooltip opens up and left. It
    // is w + 22 wide and h + 16 high, its right edge at 788 (12 pixels left of 800) and its bottom
    // at 492 (8 above 500).
    const auto lowerRight = laf.getTooltipBounds ("GAIN", { 800, 500 }, parent);
    EXPECT_EQ (lowerRight, juce::Rectangle<int> (800 - w - 34, 500 - h - 24, w + 22, h + 16));
    EXPECT_EQ (lowerRight.getRight(), 800 - 12);
    EXPECT_EQ (lowerRight.getBottom(), 500 - 8);

    const auto upperLeft = laf.getTooltipBounds ("GAIN", { 100, 100 }, parent);
    // From the upper left the tooltip opens down and right instead, 16 pixels right of and 20
    // below the mouse at (100, 100).
    EXPECT_EQ (upperLeft, juce::Rectangle<int> (116, 120, w + 22, h + 16));

    // Long text near the top of a 200 x 100 parent must end up wholly inside that parent, however
    // it is wrapped or moved.
    const auto pushed = laf.getTooltipBounds ("TARGET: the loudness you aim for (-14 LUFS is where the streaming services play it).",
                                              { 150, 10 }, { 0, 0, 200, 100 });
    EXPECT_TRUE (juce::Rectangle<int> (0, 0, 200, 100).contains (pushed)) << pushed.toString();
}

TEST (LookAndFeel, SkinColoursReachStockComponents)
{
    ScopedLookAndFeel lnf;
    for (int skin : { 0, 1 })
    {
        lnf.setSkin (skin);
        const auto& p = currentPalette();
        // Stock components read these ids from the look-and-feel, so each skin switch must update
        // them to the palette entries.
        EXPECT_EQ (lnf.lnf.findColour (juce::PopupMenu::backgroundColourId), p.entry (3));
        EXPECT_EQ (lnf.lnf.findColour (juce::PopupMenu::highlightedBackgroundColourId), p.entry (9));
        EXPECT_EQ (lnf.lnf.findColour (juce::TextEditor::focusedOutlineColourId), p.entry (9));
        EXPECT_EQ (lnf.lnf.findColour (juce::AlertWindow::backgroundColourId), p.entry (1));
    }
}
