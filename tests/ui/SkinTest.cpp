/*
 * Checks that skinIndex picks the palette and that the drawing helpers follow it. Index 0 selects
 * one look and any other value the framed one, which sets the palette's flag, the accent entry,
 * the UI font, corner sizes and panel titles. paintWith fills each image with palette entry 0
 * before drawing, so a pixel still equal to entry 0 shows that nothing was drawn there.
 */
#include "UiTestSupport.h"

using namespace velm::torval::ui;
using namespace velm::torval::ui::test;

namespace
{
    // The image is transparent, then filled with entry 0, so corner checks can compare pixels
    // against that colour exactly.
    juce::Image paintWith (int w, int h, std::function<void (juce::Graphics&)> draw)
    {
        juce::Image image (juce::Image::ARGB, w, h, true);
        juce::Graphics g (image);
        g.fillAll (currentPalette().entry (0));
        draw (g);
        return image;
    }
}

// 2 and -1 are included to show that any index other than 0, negative ones too, gives the framed
// palette; entry with an alpha keeps that alpha.
TEST (Skin, IndexZeroIsVelmAndEveryOtherValueIsSpace)
{
    ScopedLookAndFeel lnf;
    struct Case { int index; bool framed; juce::uint32 accent; };
    const Case cases[] = { { 0, false, 0xffe55c2b }, { 1, true, 0xff3ee6ff }, { 2, true, 0xff3ee6ff }, { -1, true, 0xff3ee6ff } };
    for (const auto& c : cases)
    {
        skinIndex = c.index;
        EXPECT_EQ (currentPalette().flag, c.framed) << c.index;
        EXPECT_EQ (currentPalette().entry (9).getARGB(), c.accent) << c.index;
        EXPECT_EQ (currentPalette().entry (9, 0x40).getAlpha(), 0x40) << c.index;
    }
}

// The framed skin scales the height, 11 × 0.72 = 7.92, and uses kerning 0.18; the other keeps the
// height and uses 0.06.
TEST (Skin, UiFontFollowsTheSkin)
{
    ScopedLookAndFeel lnf (1);
    const auto framed = uiFont (11.0f);
    EXPECT_EQ (framed.getTypefacePtr()->getName(), "Syncopate");
    EXPECT_NEAR (framed.getHeight(), 7.92f, 1e-4f);
    EXPECT_NEAR (framed.getExtraKerningFactor(), 0.18f, 1e-6f);

    lnf.setSkin (0);
    const auto plain = uiFont (11.0f);
    EXPECT_EQ (plain.getTypefacePtr()->getName(), "Saira Condensed");
    EXPECT_NEAR (plain.getHeight(), 11.0f, 1e-4f);
    EXPECT_NEAR (plain.getExtraKerningFactor(), 0.06f, 1e-6f);
}

TEST (Skin, CornersFollowTheSkin)
{
    ScopedLookAndFeel lnf;
    // Pixel (2, 2) lies outside a corner of 10 (or of a 22 px pill, 11) but inside a corner of 3.
    for (int skin : { 0, 1 })
    {
        lnf.setSkin (skin);
        const auto& p = currentPalette();
        const auto panel = paintWith (100, 60, [] (juce::Graphics& g) { drawPanel (g, { 0, 0, 100, 60 }, 10.0f, {}); });
        const auto chip = paintWith (80, 22, [] (juce::Graphics& g) { drawChip (g, { 0, 0, 80, 22 }, false); });
        const auto box = paintWith (80, 40, [] (juce::Graphics& g) { drawDisplayBox (g, { 0, 0, 80, 40 }, false); });

        const bool framed = skin == 1;
        // The display box is probed at (1, 1), closer to the corner than the other two.
        EXPECT_EQ (panel.getPixelAt (2, 2) == p.entry (0), ! framed) << skin;
        EXPECT_EQ (chip.getPixelAt (2, 2) == p.entry (0), ! framed) << skin;
        EXPECT_EQ (box.getPixelAt (1, 1) == p.entry (0), ! framed) << skin;
        if (framed) // a vertical gradient from a lighter top to the deepest fill
            EXPECT_GT (panel.getPixelAt (50, 4).getBrightness(), panel.getPixelAt (50, 55).getBrightness());
        else
            EXPECT_EQ (panel.getPixelAt (50, 30), p.entry (1));
        // The chip's centre is a translucent entry over the background in one skin and a solid
        // entry in the other.
        EXPECT_EQ (chip.getPixelAt (40, 11), framed ? over (p.entry (0), p.entry (3, 0xb2)) : p.entry (4));
    }
}

// Title ink appears in the title area only when a title is given, and in the framed skin a bullet
// in the accent entry marks it at (17, 20).
TEST (Skin, PanelTitleOnlyWhenThereIsOne)
{
    ScopedLookAndFeel lnf;
    for (int skin : { 0, 1 })
    {
        lnf.setSkin (skin);
        const auto& p = currentPalette();
        const auto titled = paintWith (300, 80, [] (juce::Graphics& g) { drawPanel (g, { 0, 0, 300, 80 }, 10.0f, "GLUE"); });
        const auto untitled = paintWith (300, 80, [] (juce::Graphics& g) { drawPanel (g, { 0, 0, 300, 80 }, 10.0f, {}); });
        const juce::Rectangle<int> titleArea (16, 10, 120, 22);

        const auto ink = skin == 0 ? p.entry (7) : over (p.entry (1), p.entry (8, 0xbf));
        EXPECT_TRUE (hasColour (titled, ink, titleArea, 40)) << skin;
        EXPECT_FALSE (hasColour (untitled, ink, titleArea, 40)) << skin;
        if (skin == 1)
        {
            EXPECT_EQ (titled.getPixelAt (17, 20), p.entry (9)); // the bullet
            EXPECT_NE (untitled.getPixelAt (17, 20), p.entry (9));
        }

        // Degenerate areas draw without a negative outline.
        paintWith (4, 4, [] (juce::Graphics& g) { drawPanel (g, { 0, 0, 0.5f, 0.5f }, 10.0f, "X"); });
    }
}
