/*
 * Tests Knob, a dial with a label bound to one processor parameter. The tests cover the dial's
 * size and place in cells of different shapes, and the properties and tooltip it publishes. They
 * also cover mouse handling: the right button is ignored, double-click and Alt-click reset to the
 * default, and a press is announced to an enclosing PressObserver before any value changes. Other
 * tests cover the MIDI learn prompt, the controller badge, repaints when the dial is touched or
 * let go, and screenshots in both skins. Observer plays the editor: it records the parameter's
 * value and the control at each announced press.
 */
#include "UiTestSupport.h"
#include "processor/ParamHelpers.h"
#include "support/ProcessorFixture.h"
#include "ui/controls/Knob.h"
#include "ui/controls/PressObserver.h"

using namespace velm::torval::ui;
using namespace velm::torval::ui::test;

namespace
{
    // Stands in for the editor: records the parameter's value at each announced press.
    struct Observer : juce::Component, PressObserver
    {
        Observer (TorvalProcessor& p, juce::String id) : processor (p), paramId (std::move (id)) {}

        void controlPressStarting (juce::Component& control, const juce::MouseEvent&) override
        {
            // Recording the value at the moment of the announcement shows whether the press was
            // announced before the value changed.
            valuesSeen.push_back (getParam (processor, paramId));
            controls.push_back (&control);
        }

        TorvalProcessor& processor;
        juce::String paramId;
        std::vector<float> valuesSeen;
        std::vector<juce::Component*> controls;
    };
}

// In these cases the dial is a square sized by the smaller side and centred across the width. For
// 101 x 90 it is 58 px wide at x 21, and for 62 x 90 it is 52 px at x 5. An 8 x 8 knob gets an
// empty dial.
TEST (Knob, DialAndLabelLayout)
{
    TorvalProcessor p;
    Knob knob (p, "lowGain", "LOW");
    struct Case { int w, h; juce::Rectangle<int> dial; };
    const Case cases[] = {
        { 101, 90, { 21, 7, 58, 58 } },  // an EQ cell
        { 133, 84, { 37, 4, 58, 58 } },  // a MULTIBAND cell
        { 62, 90, { 5, 10, 52, 52 } },   // a GLUE cell: the width decides
        { 96, 60, { 30, 3, 36, 36 } },   // a low cell: the height decides
        { 8, 8, { 4, -5, 0, 0 } },       // too small for a dial
    };
    for (const auto& c : cases)
    {
        knob.setSize (c.w, c.h);
        EXPECT_EQ (knob.slider.getBounds(), c.dial) << c.w << " x " << c.h;
    }
}

TEST (Knob, PropertiesNameTheParameter)
{
    TorvalProcessor p;
    struct Case { const char* id; bool bipolar; };
    const Case cases[] = { { "inputGain", true }, { "lowGain", true }, { "mbHighGain", true }, { "limCeiling", false },
                           { "compThresh", false }, { "targetLufs", false }, { "width", false }, { "midQ", false } };
    for (const auto& c : cases)
    {
        Knob knob (p, c.id, "X");
        // In these cases only the gain parameters are marked bipolar. midiTarget carries the
        // parameter's index, velmParam its ID, and the tooltip its help text.
        EXPECT_EQ ((bool) knob.slider.getProperties()["bipolar"], c.bipolar) << c.id;
        EXPECT_EQ ((int) knob.getProperties()["midiTarget"], ParamHelpers::indexOf (c.id)) << c.id;
        EXPECT_EQ (knob.getProperties()["velmParam"].toString(), c.id);
        EXPECT_EQ (knob.slider.getTooltip(), helpText (c.id));
        EXPECT_EQ (knob.slider.getSliderStyle(), juce::Slider::RotaryHorizontalVerticalDrag);
    }
}

TEST (Knob, RightButtonNeverMovesTheValue)
{
    TorvalProcessor p;
    Observer editor (p, "lowGain");
    Knob knob (p, "lowGain", "LOW");
    editor.setSize (200, 200);
    editor.addAndMakeVisible (knob);
    knob.setBounds (0, 0, 101, 90);
    auto& dial = knob.slider;
    const juce::Point<float> start (29.0f, 29.0f);

    // A right press and drag upward: nothing moves, nothing is announced.
    dial.mouseDown (pressAt (dial, start, rightButton));
    dial.mouseDrag (mouseAt (dial, start.translated (0, -80), rightButton, start, 1, true));
    dial.mouseUp (mouseAt (dial, start.translated (0, -80), rightButton, start, 1, true));
    dial.mouseDoubleClick (mouseAt (dial, start, rightButton, start, 2));
    // lowGain stays at its 0 dB start, and no press was announced.
    EXPECT_EQ (getParam (p, "lowGain"), 0.0f);
    EXPECT_TRUE (editor.valuesSeen.empty());

    // The same gesture with the left button raises the value: 55 px of 220 is a quarter of 24 dB.
    dial.mouseDown (pressAt (dial, start, leftButton));
    dial.mouseDrag (mouseAt (dial, start.translated (0, -55), leftButton, start, 1, true));
    dial.mouseUp (mouseAt (dial, start.translated (0, -55), leftButton, start, 1, true));
    // The value recorded at the press is the old 0 dB, so the announcement came before the drag
    // moved the value.
    EXPECT_NEAR (getParam (p, "lowGain"), 6.0f, 0.1f);
    ASSERT_EQ (editor.valuesSeen.size(), 1u);
    EXPECT_EQ (editor.valuesSeen[0], 0.0f);
    EXPECT_EQ (editor.controls[0], &dial);
}

TEST (Knob, AltClickAndDoubleClickGoBackToTheDefault)
{
    TorvalProcessor p;
    struct Case { const char* id; float moved, defaultValue; };
    // The two cases use a non-zero default (midQ 0.7) and a zero one (inputGain 0).
    const Case cases[] = { { "midQ", 3.0f, 0.7f }, { "inputGain", -6.0f, 0.0f } };
    for (const auto& c : cases)
    {
        Observer editor (p, c.id);
        Knob knob (p, c.id, "X");
        editor.addAndMakeVisible (knob);
        knob.setBounds (0, 0, 101, 90);
        auto& dial = knob.slider;
        const juce::Point<float> at (29.0f, 29.0f);

        setParam (p, c.id, c.moved);
        // The double-click alone announces nothing: the single announcement counted below comes
        // from the Alt press.
        dial.mouseDoubleClick (mouseAt (dial, at, leftButton, at, 2));
        EXPECT_NEAR (getParam (p, c.id), c.defaultValue, 1e-4f) << c.id;

        // Alt-click sets the default inside the press: the editor hears of the press first.
        setParam (p, c.id, c.moved);
        dial.mouseDown (pressAt (dial, at, leftButton.withFlags (juce::ModifierKeys::altModifier)));
        dial.mouseUp (pressAt (dial, at, leftButton.withFlags (juce::ModifierKeys::altModifier)));
        EXPECT_NEAR (getParam (p, c.id), c.defaultValue, 1e-4f) << c.id;
        // The only recorded value is the moved one, so the press was announced before the
        // Alt-click reset the value.
        ASSERT_EQ (editor.valuesSeen.size(), 1u) << c.id;
        EXPECT_NEAR (editor.valuesSeen[0], c.moved, 1e-4f) << c.id;
    }
}

TEST (Knob, LearnPromptAndControllerBadge)
{
    ScopedLookAndFeel lnf (0);
    TorvalProcessor p;
    Knob knob (p, "lowGain", "LOW");
    knob.setSize (160, 90); // the badge corner (126..160, 0..12) is clear of the dial
    const auto index = ParamHelpers::indexOf ("lowGain");
    const auto accent = currentPalette().entry (9);
    const juce::Rectangle<int> labelArea (0, 66, 160, 16), badgeArea (126, 0, 34, 12);

    auto image = render (knob);
    EXPECT_FALSE (hasColour (image, accent, labelArea, 60));
    EXPECT_FALSE (hasColour (image, accent, badgeArea, 60));

    // While this parameter is the learn target, the label shows MOVE A CONTROL in the accent
    // colour. Setting -1 clears it.
    p.midiMap->learnTarget = index;
    image = render (knob);
    EXPECT_TRUE (hasColour (image, accent, labelArea, 8)) << "MOVE A CONTROL in the accent";
    p.midiMap->learnTarget = -1;

    // A link of an action never gives a badge.
    p.midiMap->map[5] = midiActionBase + 1;
    EXPECT_FALSE (hasColour (render (knob), accent, badgeArea, 60));

    // Channel 2 controller 10 and channel 1 controller 20: the lowest slot (controller 20) is shown.
    p.midiMap->map[138] = index + 1;
    p.midiMap->map[20] = index + 1;
    image = render (knob);
    saveScaledShot (knob, "knob-badge");

    // Draws the expected badge text on the background colour and counts the pixels in the badge
    // corner that differ from the knob's render by more than 3.
    auto badgeFor = [&] (const juce::String& text)
    {
        juce::Image expected (juce::Image::ARGB, 160, 90, true);
        juce::Graphics g (expected);
        g.fillAll (currentPalette().entry (0));
        g.setFont (juce::Font (10.0f).withExtraKerningFactor (0.06f));
        g.setColour (currentPalette().entry (9, 0xcc));
        g.drawText (text, badgeArea, juce::Justification::centredRight, true);
        int differing = 0;
        for (int y = badgeArea.getY(); y < badgeArea.getBottom(); ++y)
            for (int x = badgeArea.getX(); x < badgeArea.getRight(); ++x)
                differing += near (expected.getPixelAt (x, y), image.getPixelAt (x, y), 3) ? 0 : 1;
        return differing;
    };
    EXPECT_EQ (badgeFor ("CC20"), 0);
    // A non-zero count for the wrong text shows the comparison can tell badges apart.
    EXPECT_GT (badgeFor ("CC10"), 0);
}

// The label shows the value only while the dial is touched: entering, leaving and letting go
// each change that, so each repaints the label and the dial (whose body shows the hover too).
TEST (Knob, TouchingAndLettingGoRepaintLabelAndDial)
{
    TorvalProcessor p;
    Knob knob (p, "inputGain", "INPUT");
    knob.setBounds (0, 0, 101, 90);
    knob.setVisible (true);
    auto* recorder = new RepaintRecorder();
    // The recorder catches the knob's repaint areas. The knob deletes it.
    knob.setCachedComponentImage (recorder); // owned by the knob

    auto& dial = knob.slider;
    // The label is the 16 px strip that starts one pixel below the dial.
    const juce::Rectangle<int> label (0, dial.getBottom() + 1, knob.getWidth(), 16);
    const auto at = dial.getLocalBounds().getCentre().toFloat();
    const juce::ModifierKeys none;

    const auto expectRepaintOf = [&] (const char* what, const std::function<void()>& act)
    {
        recorder->clear();
        act();
        EXPECT_TRUE (recorder->covers (label)) << what << ": the label";
        EXPECT_TRUE (recorder->covers (dial.getBounds())) << what << ": the dial";
    };

    expectRepaintOf ("pointer in", [&] { dial.mouseEnter (mouseAt (dial, at, none, at)); });
    expectRepaintOf ("pointer out", [&] { dial.mouseExit (mouseAt (dial, at.translated (0, 80), none, at)); });

    // A drag; the pointer leaves the dial on the way and the release comes after.
    dial.mouseEnter (mouseAt (dial, at, none, at));
    dial.mouseDown (pressAt (dial, at, leftButton));
    dial.mouseDrag (mouseAt (dial, at.translated (0, -40), leftButton, at, 1, true));
    // The drag must really move the value, so the release ends a real change.
    ASSERT_GT (getParam (p, "inputGain"), 1.0f);
    expectRepaintOf ("drag end", [&] { dial.mouseUp (mouseAt (dial, at.translated (0, -40), leftButton, at, 1, true)); });
    // The pointer left the dial during the drag. Its exit after the release must still repaint
    // both.
    expectRepaintOf ("pointer out after the drag", [&] { dial.mouseExit (mouseAt (dial, at.translated (0, -40), none, at)); });

    // A click that moves nothing ends its press too.
    dial.mouseDown (pressAt (dial, at, leftButton));
    expectRepaintOf ("release of a click", [&] { dial.mouseUp (pressAt (dial, at, leftButton)); });
}

TEST (Knob, ShotsForBothSkins)
{
    ScopedLookAndFeel lnf;
    TorvalProcessor p;
    setParam (p, "lowGain", -5.0f);
    setParam (p, "midQ", 4.0f);
    setParam (p, "highGain", 3.5f);
    for (int skin : { 0, 1 })
    {
        lnf.setSkin (skin);
        juce::Component row;
        row.setSize (505, 90);
        Knob a (p, "lowGain", "LOW"), b (p, "midQ", "MID Q"), c (p, "limCeiling", "CEILING"), d (p, "satDrive", "DRIVE"),
            e (p, "highGain", "HIGH");
        int x = 0;
        for (auto* k : { &a, &b, &c, &d, &e })
        {
            row.addAndMakeVisible (*k);
            k->setBounds (x, 0, 101, 90);
            x += 101;
        }
        // One dial is disabled so the shots also show the disabled look.
        b.slider.setEnabled (false);
        // The shots are saved at twice the component's size.
        saveScaledShot (row, skin == 0 ? "knobs-velm" : "knobs-space", 2.0f);
    }
}
