#include <gtest/gtest.h>

#include <climits>

#include "EditorTestSupport.h"
#include "ui/UiTestSupport.h"
#include "ui/views/LoudnessReadings.h"

using namespace editortest;

// Page slot 0 of the editor is the TORVAL page, shown when the editor opens.
TEST (TorvalPageInEditor, IsTheFirstPageAndDrawsInBothSkins)
{
    OpenEditor o;
    auto& e = o.ed();
    auto& page = e.torvalPage;
    EXPECT_TRUE (page.isVisible());
    EXPECT_EQ (page.getBounds(), juce::Rectangle<int> (24, 64, 952, 552));
    EXPECT_EQ (page.spectrum.getBounds(), juce::Rectangle<int> (10, 48, 624, 152));

    for (int skin : { 0, 1 })
    {
        e.setSkin (skin);
        page.spectrum.timerCallback();
        const auto shot = e.createComponentSnapshot (e.getLocalBounds(), true, 1.0f);
        velm::torval::ui::test::saveShot (shot, skin == 0 ? "editor-torval-velm" : "editor-torval-space");
        // The lit A half of the switch, in the page's header, shows on the canvas.
        const auto ab = page.abSwitch->getBounds() + page.topSection.getPosition() + page.getPosition();
        int accent = 0;
        for (int y = ab.getY(); y < ab.getBottom(); ++y)
            for (int x = ab.getX(); x < ab.getCentreX(); ++x)
                accent += shot.getPixelAt (x, y) == velm::torval::ui::currentPalette().entry (9) ? 1 : 0;
        EXPECT_GT (accent, 10) << "skin " << skin;
    }
}

// Through the editor's own mouse handling: a left press on the switch's right half selects B,
// a right press opens the MIDI learn menu for the A / B action and switches nothing.
TEST (TorvalPageInEditor, AbSwitchPressesAndItsMidiLearnMenu)
{
    OpenEditor o;
    auto& e = o.ed();
    std::vector<int> opened;
    e.openMidiMenu = [&opened] (int target, juce::Component&) { opened.push_back (target); };
    auto& ab = *e.torvalPage.abSwitch;

    Gesture right1 (e, ab, { 50.0f, 11.0f }, right);
    right1.release();
    EXPECT_EQ (o.processor.activeAbSlot, 0);
    ASSERT_EQ (opened.size(), 1u);
    EXPECT_EQ (opened.back(), 100002);

    Gesture left1 (e, ab, { 50.0f, 11.0f });
    left1.release();
    EXPECT_EQ (o.processor.activeAbSlot, 1);
    EXPECT_EQ (opened.size(), 1u);

    Gesture left2 (e, ab, { 10.0f, 11.0f });
    left2.release();
    EXPECT_EQ (o.processor.activeAbSlot, 0);
}

// MATCH TARGET clicked through the editor keeps its own step name; the press's naming of plain
// gestures leaves a named step alone.
TEST (TorvalPageInEditor, MatchTargetClickedKeepsItsStepName)
{
    OpenEditor o;
    auto& e = o.ed();
    setParam (o.processor, "limGain", 3.0f);
    o.processor.outputMeter.integratedLufs = -18.2f;
    auto& button = e.torvalPage.loudness.matchButton;

    Gesture click (e, button, { 20.0f, 10.0f });
    click.release();
    e.nameLastChange(); // what the 300 ms follow-up does

    EXPECT_NEAR (getParam (o.processor, "limGain"), 7.2f, 1.0e-4);
    EXPECT_EQ (o.processor.undoManager.getUndoDescription(), "MATCH TARGET");
    ASSERT_TRUE (o.processor.undoManager.undo());
    o.processor.apvts.copyState();
    EXPECT_NEAR (getParam (o.processor, "limGain"), 3.0f, 1.0e-4);
}

// The upper section's RESET (no group of that name) puts back the INPUT and TARGET knobs of the
// loudness view in one step and leaves the LEVEL MATCH and BYPASS pills alone.
TEST (TorvalPageInEditor, UpperSectionResetCoversTheLoudnessKnobsOnly)
{
    OpenEditor o;
    auto& e = o.ed();
    auto& p = o.processor;
    setParam (p, "inputGain", 4.0f);
    setParam (p, "targetLufs", -9.0f);
    setParam (p, "levelMatch", 1.0f);
    setParam (p, "bypass", 1.0f);
    setParam (p, "limGain", 5.0f);

    juce::PopupMenu menu;
    velm::torval::ui::Section::MenuContext context;
    ASSERT_TRUE (e.torvalPage.topSection.buildMenu (menu, context));
    EXPECT_FALSE (context.isGroup);
    EXPECT_TRUE (context.ids.contains ("inputGain"));
    EXPECT_TRUE (context.ids.contains ("targetLufs"));

    velm::torval::ui::Section::applyMenuResult (context, 2);
    p.apvts.copyState();
    EXPECT_FLOAT_EQ (getParam (p, "inputGain"), 0.0f);
    EXPECT_FLOAT_EQ (getParam (p, "targetLufs"), -14.0f);
    EXPECT_FLOAT_EQ (getParam (p, "levelMatch"), 1.0f);
    EXPECT_FLOAT_EQ (getParam (p, "bypass"), 1.0f);
    EXPECT_FLOAT_EQ (getParam (p, "limGain"), 5.0f);
    EXPECT_EQ (velm::torval::ui::transactionLabel (p.undoManager.getUndoDescription()),
               juce::String (juce::CharPointer_UTF8 ("RESET  SPECTRUM  \xc2\xb7  LOUDNESS")));
}

namespace
{
    // The columns from the first to the last pixel drawn in `colour` (also blended into the
    // ground at any strength: small text is mostly blend) in an area, or 0 when there is none.
    // The ground is the rightmost pixel of each line; a blend towards one of `others` is not ink.
    int inkWidth (const juce::Image& image, juce::Rectangle<int> area, juce::Colour colour,
                  std::initializer_list<juce::Colour> others)
    {
        const auto along = [] (juce::Colour c, juce::Colour ground, juce::Colour towards, float& perpendicular)
        {
            const float d[] = { (float) towards.getRed() - ground.getRed(), (float) towards.getGreen() - ground.getGreen(),
                                (float) towards.getBlue() - ground.getBlue() };
            const float v[] = { (float) c.getRed() - ground.getRed(), (float) c.getGreen() - ground.getGreen(),
                                (float) c.getBlue() - ground.getBlue() };
            const float dd = d[0] * d[0] + d[1] * d[1] + d[2] * d[2];
            const float t = dd > 0.0f ? (v[0] * d[0] + v[1] * d[1] + v[2] * d[2]) / dd : 0.0f;
            perpendicular = std::hypot (v[0] - t * d[0], v[1] - t * d[1], v[2] - t * d[2]);
            return t;
        };

        int left = INT_MAX, right = -1;
        area = area.getIntersection (image.getBounds());
        for (int y = area.getY(); y < area.getBottom(); ++y)
        {
            const auto ground = image.getPixelAt (area.getRight() - 1, y);
            for (int x = area.getX(); x < area.getRight(); ++x)
            {
                const auto c = image.getPixelAt (x, y);
                float off = 0.0f;
                const float t = along (c, ground, colour, off);
                bool ink = t >= 0.2f && off <= 12.0f + 0.15f * t * 255.0f;
                for (const auto other : others)
                {
                    float otherOff = 0.0f;
                    if (ink && along (c, ground, other, otherOff) > 0.0f && otherOff < off)
                        ink = false;
                }
                if (ink)
                {
                    left = std::min (left, x);
                    right = std::max (right, x);
                }
            }
        }
        return right < 0 ? 0 : right - left + 1;
    }
}

// The loudness view's main answer, "-4.4 LU vs target", is drawn whole, never cut to "-4.4 LU
// vs...", in both skins and at the smallest, the normal and the largest window size: the pixels
// of the distance's colour in the value row span as wide as the whole text drawn on its own.
TEST (TorvalPageInEditor, TheLoudnessReadingIsWholeInBothSkinsAndEverySize)
{
    OpenEditor o;
    auto& e = o.ed();
    auto& p = o.processor;
    auto& view = e.torvalPage.loudness;

    struct Reading { float integrated, target; };
    const Reading readings[] = { { -18.4f, -14.0f }, { -68.9f, -5.0f }, { -0.1f, -23.0f }, { -14.6f, -14.0f } };
    for (int skin : { 0, 1 })
    {
        e.setSkin (skin);
        const auto textFont = juce::Font (13.0f).withExtraKerningFactor (0.06f);
        for (const float scale : { 0.7f, 1.0f, 1.75f })
        {
            e.setSize (juce::roundToInt (1000.0f * scale), juce::roundToInt (640.0f * scale));
            for (const auto& reading : readings)
            {
                setParam (p, "targetLufs", reading.target);
                p.outputMeter.integratedLufs = reading.integrated;
                const auto r = velm::torval::ui::LoudnessReadings::read (p);
                const auto colour = velm::torval::ui::currentPalette().entry (r.distanceColour);

                const auto shot = e.createComponentSnapshot (e.getLocalBounds(), true, 1.0f);
                const auto valueRow = e.getLocalArea (&view, juce::Rectangle<int> (0, 14, 198, 44));
                const auto& pal = velm::torval::ui::currentPalette();
                const int drawn = inkWidth (shot, valueRow, colour, { pal.entry (7), pal.entry (8) });

                // The whole text alone, at the same size, on the same ground.
                juce::Image alone (juce::Image::RGB, juce::roundToInt (scale * 120.0f), juce::roundToInt (scale * 30.0f), true);
                {
                    juce::Graphics g (alone);
                    g.fillAll (shot.getPixelAt (valueRow.getRight() - 1, valueRow.getY()));
                    g.addTransform (juce::AffineTransform::scale (scale));
                    g.setFont (textFont);
                    g.setColour (colour);
                    g.drawSingleLineText (r.distance, 4, 20);
                }
                const int whole = inkWidth (alone, alone.getBounds(), colour, {});

                ASSERT_GT (whole, 0);
                EXPECT_GE (drawn, whole - 2) << "skin " << skin << " at " << scale << ": " << r.distance << " is cut: " << drawn << " of " << whole;

                if (reading.integrated == -18.4f && scale != 1.0f)
                    velm::torval::ui::test::saveShot (shot, juce::String ("editor-torval-loudness-") + (skin == 0 ? "velm-" : "space-")
                                                                + juce::String (juce::roundToInt (scale * 100.0f)));
            }
        }
    }
}
