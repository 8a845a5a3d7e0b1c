/*
 * Tests the section panel through its public members: where it lays out knob cells, header
 * children, the power lamp and its top and bottom views; how its knobs dim while the power
 * parameter is off; and what its right-click menu does. A menu is used in two steps. buildMenu
 * fills a PopupMenu and a MenuContext, then the static applyMenuResult takes that context and a
 * chosen item ID, so a result can arrive after the section is gone. Most sections come from
 * makeSection and the detailSections table, which also gives the sizes and the page of the shot
 * test.
 */
#include <set>
#include <thread>

#include "UiTestSupport.h"
#include "support/ProcessorFixture.h"
#include "ui/UndoNames.h"
#include "ui/controls/GroupResetter.h"
#include "ui/controls/Section.h"

using namespace velm::torval::ui;
using namespace velm::torval::ui::test;

namespace
{
    // An editor as the section sees it: the processor's editor, with or without the group reset.
    struct PlainEditor : juce::AudioProcessorEditor
    {
        // A section added to this editor has an editor above it, which buildMenu needs before it
        // offers a menu at all.
        explicit PlainEditor (TorvalProcessor& p) : juce::AudioProcessorEditor (p) { setSize (1000, 640); }
    };

    // Also a GroupResetter, but it only records each request as the names joined by "|", so a test
    // can see that the section handed its reset to the editor instead of changing anything itself.
    struct ResettingEditor : PlainEditor, GroupResetter
    {
        using PlainEditor::PlainEditor;
        void resetGroups (const juce::StringArray& names) override { calls.add (names.joinIntoString ("|")); }
        juce::StringArray calls;
    };

    // One detail-page section: its title, its size, its number of knob rows, its (parameter ID,
    // label) knobs in order, and whether it gets a templates chip.
    struct Layout { const char* title; int w, h, rows; std::vector<std::pair<const char*, const char*>> knobs; bool chip; };

    // The widths and heights here are the ones the shot test places on its 952-wide page, and the
    // ones the expected cell bounds in the layout test are worked out from.
    const Layout detailSections[] = {
        { "INPUT", 112, 150, 1, { { "inputGain", "INPUT" } }, false },
        { "EQ", 828, 150, 1, { { "lowCut", "LOW CUT" }, { "lowFreq", "LOW FREQ" }, { "lowGain", "LOW" }, { "midFreq", "MID FREQ" },
                               { "midGain", "MID" }, { "midQ", "MID Q" }, { "highFreq", "HIGH FREQ" }, { "highGain", "HIGH" } }, true },
        { "MULTIBAND", 952, 228, 2, { { "xoLow", "X-OVER LOW" }, { "mbLowThresh", "LOW THRESH" }, { "mbLowRatio", "LOW RATIO" },
                                      { "mbLowGain", "LOW GAIN" }, { "mbMidThresh", "MID THRESH" }, { "mbMidRatio", "MID RATIO" },
                                      { "mbMidGain", "MID GAIN" }, { "xoHigh", "X-OVER HIGH" }, { "mbHighThresh", "HIGH THRESH" },
                                      { "mbHighRatio", "HIGH RATIO" }, { "mbHighGain", "HIGH GAIN" }, { "mbAttack", "ATTACK" },
                                      { "mbRelease", "RELEASE" } }, true },
        { "GLUE", 330, 150, 1, { { "compThresh", "THRESH" }, { "compRatio", "RATIO" }, { "compAttack", "ATTACK" },
                                 { "compRelease", "RELEASE" }, { "compMakeup", "MAKEUP" } }, true },
        { "STEREO", 152, 150, 1, { { "width", "WIDTH" }, { "bassMono", "BASS MONO" } }, false },
        { "LIMITER", 282, 150, 1, { { "limGain", "GAIN" }, { "limCeiling", "CEILING" }, { "limRelease", "RELEASE" },
                                    { "targetLufs", "TARGET" } }, true },
    };

    // The title decides the power parameter; INPUT gets nullptr, so makeSection never calls
    // setPower for it and its powerLed stays null.
    const char* powerOf (const juce::String& title)
    {
        if (title == "EQ") return "eqOn";
        if (title == "MULTIBAND") return "mbOn";
        if (title == "GLUE") return "compOn";
        if (title == "STEREO") return "stereoOn";
        if (title == "LIMITER") return "limOn";
        return nullptr;
    }

    // Power first, then the chip, then the knobs in table order, which is the order
    // collectParamIds later reports; the size is set only once every child is in place.
    std::unique_ptr<Section> makeSection (TorvalProcessor& p, const Layout& l)
    {
        auto s = std::make_unique<Section> (l.title);
        s->knobRows = l.rows;
        if (auto* power = powerOf (l.title))
            s->setPower (p, power);
        if (l.chip)
            s->addTemplatesChip (p, velm::torval::Module::eq);
        for (const auto& [id, label] : l.knobs)
            s->addKnob (p, id, label);
        s->setSize (l.w, l.h);
        return s;
    }

    // An unknown title falls back to the first row (INPUT); every title the tests pass is in the
    // table.
    const Layout& layoutOf (const juce::String& title)
    {
        for (const auto& l : detailSections)
            if (title == l.title)
                return l;
        return detailSections[0];
    }

    // Each item becomes "itemID:text", so a whole menu, header item 0 included, compares as one
    // array.
    juce::StringArray menuTexts (const juce::PopupMenu& menu)
    {
        juce::StringArray texts;
        for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
            texts.add (juce::String (it.getItem().itemID) + ":" + it.getItem().text);
        return texts;
    }
}

// Cells are laid out side by side at one width per section; for EQ, eight cells 101 wide from x 10
// put the last at 10 + 7 × 101 = 717, and for GLUE the last of five 62-wide cells is at 10 + 4 ×
// 62 = 258.
TEST (Section, KnobCellsAndHeaderChildrenAtTheDetailPageSizes)
{
    TorvalProcessor p;
    // chipX is -1 for the sections made without a chip (INPUT and STEREO), which skips the chip
    // check.
    struct Case { const char* title; juce::Rectangle<int> firstCell, lastCell; int chipX; };
    const Case cases[] = {
        { "INPUT", { 8, 50, 96, 90 }, { 8, 50, 96, 90 }, -1 },
        { "EQ", { 10, 50, 101, 90 }, { 717, 50, 101, 90 }, 696 },
        { "MULTIBAND", { 10, 50, 133, 84 }, { 77 + 5 * 133, 134, 133, 84 }, 820 },
        { "GLUE", { 10, 50, 62, 90 }, { 258, 50, 62, 90 }, 198 },
        { "STEREO", { 8, 50, 68, 90 }, { 76, 50, 68, 90 }, -1 },
        { "LIMITER", { 9, 50, 66, 90 }, { 207, 50, 66, 90 }, 150 },
    };
    for (const auto& c : cases)
    {
        auto s = makeSection (p, layoutOf (c.title));
        EXPECT_EQ (s->knobs.front()->getBounds(), c.firstCell) << c.title;
        EXPECT_EQ (s->knobs.back()->getBounds(), c.lastCell) << c.title;
        // The chip always sits at y 10 and is 120 × 22; only its x depends on the section.
        if (c.chipX >= 0)
        {
            EXPECT_EQ (s->extraChildren.front()->getBounds(), juce::Rectangle<int> (c.chipX, 10, 120, 22)) << c.title;
        }
        // Only sections given a power parameter have a lamp, and every lamp sits at the same
        // place, 12, 11.
        if (s->powerLed != nullptr)
        {
            EXPECT_EQ (s->powerLed->getBounds(), juce::Rectangle<int> (12, 11, 20, 20));
        }
    }

    // MULTIBAND: rows of 7 and 6, the second row centred.
    auto mb = makeSection (p, layoutOf ("MULTIBAND"));
    // Thirteen knobs in two rows of 7 and 6: knob 6 ends the first row at 10 + 6 × 133 = 808, and
    // knob 7 starts the second row at (952 − 6 × 133) / 2 = 77, one 84-pixel row lower at y 134.
    EXPECT_EQ (mb->knobs[6]->getBounds(), juce::Rectangle<int> (10 + 6 * 133, 50, 133, 84));
    EXPECT_EQ (mb->knobs[7]->getBounds(), juce::Rectangle<int> (77, 134, 133, 84));
}

// Header children are packed from the right edge, 12 px in and 6 px apart, each 22 high at y 10. A
// plain component is given 56 px, and a text button its text width + 22, at least 44. The top view
// goes under the header and the bottom view to the foot, and the knobs take the space left between
// them.
TEST (Section, HeaderButtonsAndViews)
{
    TorvalProcessor p;
    Section s ("SPECTRUM");
    // Handed to the section's extraChildren below, so the section, not the test, keeps them.
    auto* narrow = new juce::TextButton ("A");
    auto* wide = new juce::TextButton ("LEVEL MATCH");
    auto* plain = new juce::Component();
    for (auto* c : { static_cast<juce::Component*> (narrow), static_cast<juce::Component*> (wide), plain })
    {
        s.extraChildren.emplace_back (c);
        s.addAndMakeVisible (c);
    }
    juce::Component top, bottom;
    s.addAndMakeVisible (top);
    s.addAndMakeVisible (bottom);
    s.topView = &top;
    s.topViewHeight = 100;
    s.bottomView = &bottom;
    s.bottomViewHeight = 40;
    s.addKnob (p, "inputGain", "INPUT");
    s.setSize (600, 300);

    // The wide button's expected width, worked out the same way the layout rule above gives it.
    const auto wideWidth = juce::jmax (44, (int) juce::Font (12.5f).withExtraKerningFactor (0.06f).getStringWidthFloat ("LEVEL MATCH") + 22);
    EXPECT_EQ (plain->getBounds(), juce::Rectangle<int> (600 - 12 - 56, 10, 56, 22));
    EXPECT_EQ (wide->getBounds(), juce::Rectangle<int> (600 - 12 - 56 - 6 - wideWidth, 10, wideWidth, 22));
    EXPECT_EQ (narrow->getWidth(), 44);
    EXPECT_EQ (narrow->getRight(), wide->getX() - 6);

    // At 600 × 300: views are 600 − 2 × 12 = 576 wide. The bottom view sits at 300 − 10 − 40 =
    // 250, the top view fills 50 to 150, and the knob row fills 156 to 250, 94 high, with an 8 px
    // margin on each side.
    EXPECT_EQ (bottom.getBounds(), juce::Rectangle<int> (12, 250, 576, 40));
    EXPECT_EQ (top.getBounds(), juce::Rectangle<int> (12, 50, 576, 100));
    EXPECT_EQ (s.knobs[0]->getBounds(), juce::Rectangle<int> (8, 156, 584, 94));

    // Too small for its views: nothing gets a negative size.
    s.setSize (20, 40);
    // At 20 × 40 the heights the views ask for no longer fit, and they are held at zero.
    EXPECT_EQ (top.getHeight(), 0);
    EXPECT_EQ (bottom.getHeight(), 0);
    EXPECT_GE (s.knobs[0]->getWidth(), 0);
}

// Whatever sets the power parameter, host automation, the menu or undo, every knob and the top
// view follow it: alpha 0.45 while off and 1 while on. The view is only assigned as topView and is
// not added as a child.
TEST (Section, KnobsDimWhileTheModuleIsOffWhateverSwitchesIt)
{
    TorvalProcessor p;
    setParam (p, "compOn", 0.0f);
    ResettingEditor editor (p);
    auto glue = makeSection (p, layoutOf ("GLUE"));
    editor.addAndMakeVisible (*glue);
    juce::Component view;
    glue->topView = &view;

    // Collected into a set, so size 1 means all knobs share one alpha.
    auto alphaOfKnobs = [&]
    {
        std::set<float> alphas;
        for (auto& k : glue->knobs)
            alphas.insert (k->getAlpha());
        return alphas;
    };
    // Already off when the lamp arrives: dimmed from the start.
    ASSERT_EQ (alphaOfKnobs().size(), 1u);
    EXPECT_NEAR (*alphaOfKnobs().begin(), 0.45f, 0.005f);

    // Set straight on the parameter, the way a host's automation would.
    setParam (p, "compOn", 1.0f); // automation
    EXPECT_EQ (alphaOfKnobs(), std::set<float> { 1.0f });
    EXPECT_EQ (view.getAlpha(), 1.0f);

    // The menu's TURN OFF, then undo.
    juce::PopupMenu menu;
    // Filled by buildMenu; in the menus built here item 1 is the power toggle and item 2 the
    // reset.
    Section::MenuContext context;
    ASSERT_TRUE (glue->buildMenu (menu, context));
    Section::applyMenuResult (context, 1);
    EXPECT_NEAR (*alphaOfKnobs().begin(), 0.45f, 0.005f);
    EXPECT_NEAR (view.getAlpha(), 0.45f, 0.005f);
    // Undo turns the power back on, and the knobs light up again without any other call.
    p.undoManager.undo();
    EXPECT_EQ (getParam (p, "compOn"), 1.0f);
    EXPECT_EQ (alphaOfKnobs(), std::set<float> { 1.0f });
}

// The parameter changes on a thread that is not the message thread, so the dimming is expected to
// arrive later on the message thread. The loop runs the dispatch loop in 10 ms steps, up to 50
// times, until knob 0 changes. The other knob and the lamp are checked after that.
TEST (Section, AutomationFromAnotherThreadDimsOnTheMessageThread)
{
    TorvalProcessor p;
    auto stereo = makeSection (p, layoutOf ("STEREO"));
    EXPECT_EQ (stereo->knobs[0]->getAlpha(), 1.0f);

    std::thread host ([&p] { setParam (p, "stereoOn", 0.0f); });
    host.join();
    for (int i = 0; i < 50 && stereo->knobs[0]->getAlpha() == 1.0f; ++i)
        juce::MessageManager::getInstance()->runDispatchLoopUntil (10);
    EXPECT_NEAR (stereo->knobs[1]->getAlpha(), 0.45f, 0.005f);
    EXPECT_FALSE (stereo->powerLed->isOn);
}

TEST (Section, PowerItemIsOneNamedStepThatKeepsItsNeighboursApart)
{
    // The parameter state's timer never runs here: only explicit flushes write undo actions.
    TorvalProcessor p;
    // A ResettingEditor rather than a PlainEditor, though the power item never calls resetGroups.
    ResettingEditor editor (p);
    auto glue = makeSection (p, layoutOf ("GLUE"));
    editor.addAndMakeVisible (*glue);
    setParam (p, "compRatio", 6.0f);
    p.apvts.copyState();

    juce::PopupMenu menu;
    Section::MenuContext context;
    ASSERT_TRUE (glue->buildMenu (menu, context));
    EXPECT_EQ (menuTexts (menu), juce::StringArray ({ "0:GLUE", "1:TURN OFF  (every setting stays)",
                                                      "2:RESET GLUE  (its settings back to the start; UNDO takes it back)" }));

    // A knob move whose undo action the parameter state has not written yet belongs to the step before.
    p.undoManager.beginNewTransaction ("KNOB");
    // This change lands in the open "KNOB" transaction, and the power step must not absorb it.
    setParam (p, "width", 150.0f);

    Section::applyMenuResult (context, 1);
    EXPECT_EQ (getParam (p, "compOn"), 0.0f);
    EXPECT_EQ (getParam (p, "compRatio"), 6.0f); // every setting stays
    EXPECT_EQ (transactionLabel (p.undoManager.getUndoDescription()), "GLUE  OFF");
    // The full description carries more text after stepTimeSeparator; transactionLabel yields only
    // the part before it.
    EXPECT_TRUE (p.undoManager.getUndoDescription().startsWith ("GLUE  OFF" + juce::String::charToString (stepTimeSeparator)));

    // The first undo removes the power step alone, and width stays at 150. The second undo takes
    // width back to 100, and the two redos restore both steps in order.
    p.undoManager.undo();
    EXPECT_EQ (getParam (p, "compOn"), 1.0f);
    EXPECT_EQ (getParam (p, "width"), 150.0f);
    EXPECT_EQ (p.undoManager.getUndoDescription(), "KNOB");
    p.undoManager.undo();
    EXPECT_EQ (getParam (p, "width"), 100.0f);
    p.undoManager.redo();
    p.undoManager.redo();
    EXPECT_EQ (getParam (p, "compOn"), 0.0f);

    // Now off: the item turns it on again, as "GLUE  ON".
    juce::PopupMenu again;
    // The same context is filled again, and the item's text now reflects the current state of the
    // parameter.
    ASSERT_TRUE (glue->buildMenu (again, context));
    EXPECT_TRUE (menuTexts (again).contains ("1:TURN ON"));
    Section::applyMenuResult (context, 1);
    EXPECT_EQ (getParam (p, "compOn"), 1.0f);
    EXPECT_EQ (transactionLabel (p.undoManager.getUndoDescription()), "GLUE  ON");

    // Dismissed, or the section gone: nothing happens.
    Section::applyMenuResult (context, 0);
    // Once the section is destroyed, a result applied through a context built earlier changes
    // nothing.
    glue.reset();
    Section::applyMenuResult (context, 1);
    EXPECT_EQ (getParam (p, "compOn"), 1.0f);
}

// For a title that names a group, item 2 asks the editor's GroupResetter when there is one and
// otherwise resets the section's own parameters in one undo step. For any other title it resets
// only knob parameters and leaves the pills alone.
TEST (Section, ResetGoesThroughTheEditorForAGroupAndStaysLocalOtherwise)
{
    TorvalProcessor p;
    setParam (p, "limGain", 5.0f);
    setParam (p, "targetLufs", -9.0f);
    // Bypass is set so the last block can show that its reset leaves it on.
    setParam (p, "bypass", 1.0f);
    p.apvts.copyState();

    {
        ResettingEditor editor (p);
        auto limiter = makeSection (p, layoutOf ("LIMITER"));
        editor.addAndMakeVisible (*limiter);
        juce::PopupMenu menu;
        Section::MenuContext context;
        ASSERT_TRUE (limiter->buildMenu (menu, context));
        // With a resetter above, the section passes only its title on; limGain keeps its 5.
        Section::applyMenuResult (context, 2);
        EXPECT_EQ (editor.calls, juce::StringArray ("LIMITER"));
        EXPECT_EQ (getParam (p, "limGain"), 5.0f); // the editor's reset does the work
    }

    // A group section without the editor's reset (the editor gone): its own IDs in one step.
    {
        PlainEditor editor (p);
        auto limiter = makeSection (p, layoutOf ("LIMITER"));
        editor.addAndMakeVisible (*limiter);
        juce::PopupMenu menu;
        Section::MenuContext context;
        ASSERT_TRUE (limiter->buildMenu (menu, context));
        // The width move in "BEFORE" stays its own step: undoing the reset brings back limGain and
        // targetLufs, but width stays at 150.
        p.undoManager.beginNewTransaction ("BEFORE");
        setParam (p, "width", 150.0f);
        Section::applyMenuResult (context, 2);
        EXPECT_EQ (getParam (p, "limGain"), 0.0f);
        EXPECT_EQ (getParam (p, "targetLufs"), -14.0f);
        EXPECT_EQ (transactionLabel (p.undoManager.getUndoDescription()), "RESET  LIMITER");
        p.undoManager.undo();
        EXPECT_EQ (getParam (p, "limGain"), 5.0f);
        EXPECT_EQ (getParam (p, "targetLufs"), -9.0f);
        EXPECT_EQ (getParam (p, "width"), 150.0f);
    }

    // A section whose title is no group: only RESET, which never touches the monitor pills.
    {
        ResettingEditor editor (p);
        // No group carries this title, so the menu has only the header and RESET.
        Section top ("SPECTRUM  LOUDNESS");
        editor.addAndMakeVisible (top);
        auto* bypass = new Pill (p, "bypass", "BYPASS", true);
        top.extraChildren.emplace_back (bypass);
        top.addAndMakeVisible (bypass);
        juce::Component view;
        top.addAndMakeVisible (view);
        // A knob inside a plain child view still counts, and context.ids lists it after the pill,
        // in child order.
        Knob target (p, "targetLufs", "TARGET");
        view.addAndMakeVisible (target);

        juce::PopupMenu menu;
        Section::MenuContext context;
        ASSERT_TRUE (top.buildMenu (menu, context));
        EXPECT_EQ (menuTexts (menu).size(), 2);
        EXPECT_EQ (context.ids, juce::StringArray ({ "bypass", "targetLufs" }));
        Section::applyMenuResult (context, 2);
        EXPECT_TRUE (editor.calls.isEmpty());
        EXPECT_EQ (getParam (p, "targetLufs"), -14.0f);
        EXPECT_EQ (getParam (p, "bypass"), 1.0f);
    }
}

// buildMenu returns false with no editor above, with an empty title, or with no parameters under a
// title that names no group.
TEST (Section, NoMenuWithoutTitleEditorOrParameters)
{
    TorvalProcessor p;
    juce::PopupMenu menu;
    Section::MenuContext context;

    auto loose = makeSection (p, layoutOf ("GLUE"));
    EXPECT_FALSE (loose->buildMenu (menu, context)); // no editor above

    ResettingEditor editor (p);
    Section untitled ("");
    untitled.addKnob (p, "width", "WIDTH");
    Section empty ("SUGGESTIONS");
    Section input ("INPUT");
    for (auto* s : { &untitled, &empty, &input })
        editor.addAndMakeVisible (s);

    EXPECT_FALSE (untitled.buildMenu (menu, context));
    EXPECT_FALSE (empty.buildMenu (menu, context));
    juce::PopupMenu inputMenu;
    // INPUT is a group name, so it gets the header and RESET though it holds no control.
    ASSERT_TRUE (input.buildMenu (inputMenu, context)); // a group name: RESET even without controls
    EXPECT_EQ (menuTexts (inputMenu).size(), 2);

    // A left click on the background does nothing at all.
    input.mouseDown (pressAt (input, { 50, 5 }, leftButton));

    // eqOn comes first because makeSection calls setPower before adding the knobs; the chip adds
    // no ID.
    juce::StringArray ids;
    auto eq = makeSection (p, layoutOf ("EQ"));
    collectParamIds (*eq, ids);
    EXPECT_EQ (ids, juce::StringArray ({ "eqOn", "lowCut", "lowFreq", "lowGain", "midFreq", "midGain", "midQ", "highFreq", "highGain" }));
}

// Renders all six detail sections plus a hand-made SATURATE, in each skin, onto one 952 × 552 page
// that reuses the table's sizes. satOn is set to 0 so the SATURATE lamp is dark while GLUE stays
// lit.
TEST (Section, ShotsOfTheDetailSectionsInBothSkins)
{
    ScopedLookAndFeel lnf;
    TorvalProcessor p;
    setParam (p, "satOn", 0.0f);
    setParam (p, "lowGain", 3.5f);
    setParam (p, "compThresh", -18.0f);
    p.midiMap->map[3] = 5;
    for (int skin : { 0, 1 })
    {
        lnf.setSkin (skin);
        juce::Component page;
        page.setSize (952, 552);
        std::vector<std::unique_ptr<Section>> sections;
        const juce::Rectangle<int> bounds[] = { { 0, 0, 112, 150 }, { 124, 0, 828, 150 }, { 0, 162, 952, 228 },
                                                { 0, 402, 330, 150 }, { 342, 402, 152, 150 }, { 670, 402, 282, 150 } };
        int i = 0;
        for (const auto& l : detailSections)
        {
            sections.push_back (makeSection (p, l));
            page.addAndMakeVisible (*sections.back());
            sections.back()->setBounds (bounds[i++]);
        }
        Section saturate ("SATURATE");
        saturate.setPower (p, "satOn");
        saturate.addKnob (p, "satDrive", "DRIVE");
        saturate.addKnob (p, "satMix", "MIX");
        page.addAndMakeVisible (saturate);
        saturate.setBounds (506, 402, 152, 150);

        const auto image = render (page);
        saveShot (image, skin == 0 ? "detail-sections-velm" : "detail-sections-space");

        // The dark SATURATE lamp dims its title; the lit GLUE title is brighter.
        const auto& pal = currentPalette();
        // The lit title's colour differs by skin; the area checked is GLUE's header, at page y 402
        // + 10, right of its lamp.
        const auto litTitle = skin == 1 ? pal.entry (8, 0xbf) : pal.entry (7);
        EXPECT_TRUE (hasColour (image, over (pal.entry (1), litTitle), { 36, 412, 100, 22 }, 40)) << skin;
    }
}
