/*
 * Tests the small controls against a real TorvalProcessor. It covers right presses that must
 * neither click nor toggle, pills bound to parameters by id, and a power lamp that tells a
 * PressObserver parent before changing its parameter. It also checks menu chips that answer only
 * the left button, and the lamp and chip colours for both skins, and saves screenshots of pills.
 * Presses are built by pressAt and sent straight to the mouse handlers.
 */
#include "UiTestSupport.h"
#include "processor/ParamHelpers.h"
#include "support/ProcessorFixture.h"
#include "ui/controls/Buttons.h"
#include "ui/controls/MenuChip.h"
#include "ui/controls/PressObserver.h"
#include "presets/TemplatesChip.h"

using namespace velm::torval::ui;
using namespace velm::torval::ui::test;

namespace
{
    // Stands in for the editor: a parent that records the parameter's value each time a child
    // reports that a press is starting, so the test sees the value from before the change.
    struct Observer : juce::Component, PressObserver
    {
        Observer (TorvalProcessor& p, juce::String id) : processor (p), paramId (std::move (id)) {}

        void controlPressStarting (juce::Component&, const juce::MouseEvent&) override
        {
            valuesSeen.push_back (getParam (processor, paramId));
        }

        TorvalProcessor& processor;
        juce::String paramId;
        std::vector<float> valuesSeen;
    };
}

TEST (Buttons, RightButtonNeitherPressesNorToggles)
{
    TorvalProcessor p;
    LearnableButton next (">");
    Pill bypass (p, "bypass", "BYPASS", true);
    int clicks = 0;
    next.onClick = [&clicks] { ++clicks; };

    for (juce::Button* b : { static_cast<juce::Button*> (&next), static_cast<juce::Button*> (&bypass) })
    {
        juce::Component& c = *b;
        b->setSize (60, 22);
        const juce::Point<float> at (10.0f, 10.0f);

        // A right release over a button that looks pressed would click it in a stock button.
        b->setState (juce::Button::buttonDown);
        c.mouseDown (pressAt (*b, at, rightButton));
        EXPECT_EQ (b->getState(), juce::Button::buttonDown);
        c.mouseUp (pressAt (*b, at, rightButton));
        // On the first pass, over next, no click has happened yet. On the second pass the count is
        // already 1 from next's left release, and bypass's right release adds nothing.
        EXPECT_EQ (clicks, b == &next ? 0 : 1); // only the left release below clicked
        EXPECT_FALSE (b->getToggleState());

        // The left button still works.
        c.mouseUp (pressAt (*b, at, leftButton));
    }
    // Each left release clicked once: next's handler ran once, and bypass toggled on and wrote 1
    // to its parameter.
    EXPECT_EQ (clicks, 1);
    EXPECT_TRUE (bypass.getToggleState());
    EXPECT_EQ (getParam (p, "bypass"), 1.0f);
}

TEST (Buttons, PillsCarryTheirParameter)
{
    TorvalProcessor p;
    struct Case { const char* id; bool acid; const char* style; int target; };
    // midiTarget is the parameter's index (bypass is 41), or -1 with no attachment for an id that
    // names no parameter. The acid flag chooses the style "acid" over "pill".
    const Case cases[] = { { "bypass", true, "acid", 41 }, { "levelMatch", false, "pill", 42 }, { "noSuchId", false, "pill", -1 } };
    for (const auto& c : cases)
    {
        Pill pill (p, c.id, "X", c.acid);
        EXPECT_EQ (pill.getProperties()["style"].toString(), c.style) << c.id;
        EXPECT_EQ ((int) pill.getProperties()["midiTarget"], c.target) << c.id;
        EXPECT_EQ (pill.getProperties()["velmParam"].toString(), c.id);
        EXPECT_EQ (pill.getTooltip(), helpText (c.id));
        EXPECT_EQ (pill.attachment != nullptr, c.target >= 0) << c.id;
    }
    EXPECT_EQ (ParamHelpers::indexOf ("bypass"), 41);

    // The toggle follows the parameter from any source; a pill without a parameter toggles alone.
    Pill match (p, "levelMatch", "LEVEL MATCH", false);
    // Setting the parameter directly, with no click, must reach the pill's toggle.
    setParam (p, "levelMatch", 1.0f);
    EXPECT_TRUE (match.getToggleState());
    Pill loose (p, "noSuchId", "LOOSE", false);
    loose.setSize (60, 22);
    // Released over itself while pressed, a pill with no parameter flips its own toggle.
    loose.setState (juce::Button::buttonDown);
    static_cast<juce::Component&> (loose).mouseUp (pressAt (loose, { 5, 5 }, leftButton));
    EXPECT_TRUE (loose.getToggleState());
}

TEST (Buttons, LampClickChangesItsParameterOnceAfterTellingTheEditor)
{
    TorvalProcessor p;
    // The lamp sits inside the observer, as it would inside the editor.
    Observer editor (p, "compOn");
    PowerLed lamp (p, "compOn");
    editor.addAndMakeVisible (lamp);
    lamp.setBounds (12, 11, 20, 20);
    int changes = 0;
    lamp.onChange = [&changes] { ++changes; };

    EXPECT_TRUE (lamp.isOn);
    EXPECT_EQ ((int) lamp.getProperties()["midiTarget"], ParamHelpers::indexOf ("compOn"));
    EXPECT_EQ (lamp.getProperties()["velmParam"].toString(), "compOn");
    EXPECT_EQ (lamp.getTooltip(), helpText ("compOn"));

    // A right press neither changes the value, tells the observer nor calls onChange.
    lamp.mouseDown (pressAt (lamp, { 10, 10 }, rightButton));
    EXPECT_EQ (getParam (p, "compOn"), 1.0f);
    EXPECT_TRUE (editor.valuesSeen.empty());
    EXPECT_EQ (changes, 0);

    lamp.mouseDown (pressAt (lamp, { 10, 10 }, leftButton));
    lamp.mouseUp (pressAt (lamp, { 10, 10 }, leftButton));
    EXPECT_EQ (getParam (p, "compOn"), 0.0f);
    EXPECT_FALSE (lamp.isOn);
    EXPECT_EQ (changes, 1);
    ASSERT_EQ (editor.valuesSeen, std::vector<float> { 1.0f }); // told before the change

    // A press alone turns the lamp back on, so the change happens on mouse down, not on release.
    lamp.mouseDown (pressAt (lamp, { 10, 10 }, leftButton));
    EXPECT_EQ (getParam (p, "compOn"), 1.0f);
    EXPECT_EQ (changes, 2);

    // Automation, MIDI or undo reach the lamp without a click.
    setParam (p, "compOn", 0.0f);
    // onChange runs for changes from any source, here a direct parameter set, which brings the
    // count to 3.
    EXPECT_FALSE (lamp.isOn);
    EXPECT_EQ (changes, 3);
}

TEST (Buttons, LampColoursPerSkin)
{
    ScopedLookAndFeel lnf;
    TorvalProcessor p;
    PowerLed lamp (p, "eqOn");
    lamp.setSize (20, 20);
    for (int skin : { 0, 1 })
    {
        lnf.setSkin (skin);
        const auto& pal = currentPalette();

        setParam (p, "eqOn", 1.0f);
        auto lit = render (lamp);
        // Lit, the centre takes palette entry 9. Three pixels from the top, the glow is entry 9 at
        // alpha 0x40 laid over entry 0, within a tolerance of 3.
        EXPECT_TRUE (near (lit.getPixelAt (10, 10), pal.entry (9))) << skin;
        EXPECT_TRUE (near (lit.getPixelAt (10, 3), over (pal.entry (0), pal.entry (9, 0x40)), 3)) << skin; // the glow
        saveScaledShot (lamp, "lamp-lit-" + juce::String (skin), 4.0f);

        setParam (p, "eqOn", 0.0f);
        auto unlit = render (lamp);
        // Unlit, the centre takes entry 3, the glow spot is plain entry 0, and entry 7 appears
        // somewhere as the outline.
        EXPECT_TRUE (near (unlit.getPixelAt (10, 10), pal.entry (3))) << skin;
        EXPECT_TRUE (near (unlit.getPixelAt (10, 3), pal.entry (0))) << skin; // no glow
        EXPECT_TRUE (hasColour (unlit, pal.entry (7), 24)) << skin;         // the outline
        saveScaledShot (lamp, "lamp-unlit-" + juce::String (skin), 4.0f);
    }
}

TEST (Buttons, MenuChipClicksOnlyWithTheLeftButton)
{
    ScopedLookAndFeel lnf;
    MenuChip chip ("TARGET", 90);
    // The chip takes the given width and a height of 22 at the origin.
    EXPECT_EQ (chip.getBounds(), juce::Rectangle<int> (0, 0, 90, 22));
    int clicks = 0;
    chip.mouseDown (pressAt (chip, { 5, 5 }, leftButton)); // no handler yet: nothing
    chip.onClick = [&clicks] { ++clicks; };
    chip.mouseDown (pressAt (chip, { 5, 5 }, rightButton));
    EXPECT_EQ (clicks, 0);
    chip.mouseDown (pressAt (chip, { 5, 5 }, leftButton));
    EXPECT_EQ (clicks, 1);

    TorvalProcessor p;
    TemplatesChip templates (p, velm::torval::Module::glue, 0);
    // The templates chip takes 120 by 22, with its own fixed text and tooltip.
    EXPECT_EQ (templates.getBounds(), juce::Rectangle<int> (0, 0, 120, 22));
    EXPECT_EQ (templates.text, "TEMPLATES");
    EXPECT_EQ (templates.getTooltip(), "Set this module only: factory templates, yours, or save the current one");
    // A left click opens the template menu: tests/editor/MenusOnScreenTest.cpp clicks it on a screen.
    templates.mouseDown (pressAt (templates, { 5, 5 }, rightButton)); // a right click opens nothing

    for (int skin : { 0, 1 })
    {
        lnf.setSkin (skin);
        auto image = render (templates);
        // Entry 8 must fill the chip's body, and entry 7 the small box near its right end where
        // the arrow is drawn.
        EXPECT_TRUE (hasColour (image, currentPalette().entry (8), { 10, 0, 90, 22 }, 30)) << skin;
        EXPECT_TRUE (hasColour (image, currentPalette().entry (7), { 103, 8, 10, 6 }, 30)) << skin; // the arrow
        saveScaledShot (templates, "templates-chip-" + juce::String (skin));
    }
}

TEST (Buttons, ShotsOfPills)
{
    ScopedLookAndFeel lnf;
    TorvalProcessor p;
    for (int skin : { 0, 1 })
    {
        lnf.setSkin (skin);
        juce::Component row;
        row.setSize (400, 30);
        Pill match (p, "levelMatch", "LEVEL MATCH", false), bypass (p, "bypass", "BYPASS", true);
        // These pills name no parameter and so keep a toggle of their own, which lets them show
        // the on state without touching the parameters of the bound pills.
        Pill matchOn (p, "noSuchId", "LEVEL MATCH", false), bypassOn (p, "noSuchId", "BYPASS", true);
        matchOn.setToggleState (true, juce::dontSendNotification);
        bypassOn.setToggleState (true, juce::dontSendNotification);
        // The pills are 92 wide and placed 98 apart from x 4, which leaves 6-pixel gaps.
        int x = 4;
        for (auto* b : { &match, &bypass, &matchOn, &bypassOn })
        {
            row.addAndMakeVisible (*b);
            b->setBounds (x, 4, 92, 22);
            x += 98;
        }
        saveScaledShot (row, "pills-" + juce::String (skin), 2.0f);
    }
}
