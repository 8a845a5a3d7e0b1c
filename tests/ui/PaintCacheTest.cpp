/*
 * Checks that drawing through the look-and-feel's layer caches gives the same pixels, within 2 per
 * colour channel, as drawing directly. This is tested for rotary dials at several sizes and
 * values, bipolar or not and enabled or not, in both skins, and for a Section's panel as its skin,
 * size and title change. largestDifference compares two images channel by channel and ignores
 * alpha. Each image is first filled with an opaque palette colour, so the colour channels hold the
 * whole result.
 */
#include "UiTestSupport.h"
#include "ui/controls/Section.h"

using namespace velm::torval::ui;
using namespace velm::torval::ui::test;

// Pages repaint from cached layers where the cache lands pixel for pixel; what they draw must be
// what the direct drawing draws.
namespace
{
    // Loops over a's dimensions, so both images must be the same size; returns the worst red,
    // green or blue difference found.
    int largestDifference (const juce::Image& a, const juce::Image& b)
    {
        int worst = 0;
        for (int y = 0; y < a.getHeight(); ++y)
            for (int x = 0; x < a.getWidth(); ++x)
            {
                const auto p = a.getPixelAt (x, y), q = b.getPixelAt (x, y);
                worst = juce::jmax (worst, std::abs (p.getRed() - q.getRed()), std::abs (p.getGreen() - q.getGreen()),
                                    std::abs (p.getBlue() - q.getBlue()));
            }
        return worst;
    }

    juce::Image dial (juce::Slider& s, int size, float proportion)
    {
        // The dial is drawn 3 pixels in from each edge of an image 6 pixels larger than the dial.
        juce::Image image (juce::Image::ARGB, size + 6, size + 6, true);
        juce::Graphics g (image);
        g.fillAll (currentPalette().entry (1));
        const auto pi = juce::MathConstants<float>::pi;
        juce::LookAndFeel::getDefaultLookAndFeel().drawRotarySlider (g, 3, 3, size, size, proportion, 1.25f * pi, 2.75f * pi, s);
        return image;
    }
}

TEST (PaintCache, CachedDialLayersDrawWhatDirectDrawingDraws)
{
    ScopedLookAndFeel lnf;
    struct Case { int size; float proportion; bool bipolar, enabled; };
    const Case cases[] = { { 58, 0.0f, false, true }, { 58, 0.37f, false, true }, { 58, 0.8f, true, true }, { 52, 0.2f, true, true },
                           { 52, 1.0f, false, false }, { 61, 0.5f, true, true }, { 30, 0.6f, false, true } };
    for (int skin : { 0, 1 })
    {
        lnf.setSkin (skin);
        for (int pass = 0; pass < 2; ++pass) // the second pass draws from the cache filled by the first
            for (const auto& c : cases)
            {
                juce::Slider s;
                s.getProperties().set ("bipolar", c.bipolar);
                s.setEnabled (c.enabled);
                // The same slider is drawn with caching off and then on, so the two images differ
                // only in the drawing path.
                lnf.lnf.useLayerCaches = false;
                const auto direct = dial (s, c.size, c.proportion);
                lnf.lnf.useLayerCaches = true;
                const auto cached = dial (s, c.size, c.proportion);
                EXPECT_LE (largestDifference (direct, cached), 2) << "skin " << skin << " size " << c.size << " at " << c.proportion;
            }
    }
}

TEST (PaintCache, SectionPanelFollowsSkinSizeAndTitle)
{
    ScopedLookAndFeel lnf;
    Section section ("GLUE");
    auto direct = [&section]
    {
        juce::Image image (juce::Image::ARGB, section.getWidth(), section.getHeight(), true);
        juce::Graphics g (image);
        g.fillAll (currentPalette().entry (0));
        drawPanel (g, section.getLocalBounds().toFloat(), 10.0f, section.title);
        return image;
    };

    struct Step { int skin, w, h; const char* title; };
    // The repeated third step redraws with nothing changed. The steps after it change the size,
    // then the title, then go back to skin 0 at a very small size, and each change must show in
    // the rendered panel.
    const Step steps[] = { { 0, 330, 150, "GLUE" }, { 1, 330, 150, "GLUE" }, { 1, 330, 150, "GLUE" },
                           { 1, 952, 228, "GLUE" }, { 1, 952, 228, "MULTIBAND" }, { 0, 40, 20, "MULTIBAND" } };
    for (const auto& step : steps)
    {
        lnf.setSkin (step.skin);
        section.setSize (step.w, step.h);
        section.title = step.title;
        // render draws the Section component itself, and direct() draws the panel straight with
        // drawPanel at the section's current size and title.
        EXPECT_LE (largestDifference (render (section), direct()), 2) << step.skin << " " << step.w << " " << step.title;
    }
}
