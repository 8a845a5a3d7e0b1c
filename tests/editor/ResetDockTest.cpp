/*
 * Tests for the reset dock: nine chips, one per reset group, three quick buttons that only tick
 * chips, RESET and CANCEL buttons, and a hidden amount slider. The dock reports through its
 * onApply and onClose callbacks, and only plain RETURN and ESC act on it. Its choice round-trips
 * as "amount|names" text through applyResetChoice and resetChoiceText. In the editor,
 * toggleResetPanel opens and closes the dock, and each close stores that text under the "reset"
 * setting that storedReset reads. A CANCEL or ESC close happens through a later call, so a close
 * still pending must not touch a newer dock or an editor that is gone.
 */
#include "EditorTestSupport.h"

#include "editor/EditorSettings.h"
#include "editor/ResetDock.h"
#include "processor/ModuleTables.h"
#include "ui/UiTestSupport.h"

using namespace editortest;
using velm::torval::ui::RandomDock;

namespace
{
    // The default ticked set, and what the first quick button ticks.
    const juce::StringArray soundOnly { "EQ", "GLUE", "MULTIBAND", "STEREO", "SATURATE", "LIMITER" };
    // All nine groups in chip order, which is also the order of the names in tickedNames and in
    // the stored text.
    const juce::StringArray allNine { "INPUT", "EQ", "GLUE", "MULTIBAND", "STEREO", "SATURATE", "LIMITER", "TARGET", "MONITOR" };

    juce::String storedReset()
    {
        return velm::torval::editor::openSettings()->getValue ("reset");
    }
}

TEST (ResetDock, IsMadeFromTheResetGroupsWithItsQuickChoices)
{
    auto dock = velm::torval::ui::makeResetDock();
    // Each chip's tooltip is the matching description in resetGroupTable.
    ASSERT_EQ (dock->getNumChips(), 9);
    for (int i = 0; i < 9; ++i)
    {
        EXPECT_EQ (dock->getChip (i).getButtonText(), allNine[i]);
        EXPECT_EQ (dock->getChip (i).getTooltip(), juce::String (resetGroupTable()[(size_t) i].description));
        EXPECT_EQ (dock->getChip (i).getProperties()["style"].toString(), "pill");
    }
    EXPECT_EQ (dock->getChip (8).getTooltip(), "MONITOR: BYPASS and LEVEL MATCH let go");

    struct Quick { juce::String label, tip; };
    const Quick quicks[] = {
        { "SOUND ONLY", "Tick EQ, GLUE, MULTIBAND, STEREO, SATURATE, LIMITER" },
        { "ALL BUT THE TARGET", "Tick INPUT, EQ, GLUE, MULTIBAND, STEREO, SATURATE, LIMITER, MONITOR" },
        { "EVERYTHING", "Tick everything" },
    };
    ASSERT_EQ (dock->getNumQuicks(), 3);
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ (dock->getQuick (i).getButtonText(), quicks[i].label);
        EXPECT_EQ (dock->getQuick (i).getTooltip(), quicks[i].tip);
    }

    EXPECT_EQ (dock->tickedNames(), soundOnly);
    EXPECT_TRUE (dock->getApplyButton().isEnabled());
    EXPECT_TRUE (dock->getApplyButton().getToggleState());
    EXPECT_EQ (dock->getApplyButton().getButtonText(), "RESET");
    EXPECT_EQ (dock->getApplyButton().getTooltip(), "RESET (RETURN): what is ticked goes back to the start, as one undo step");
    EXPECT_EQ (dock->getCloseButton().getButtonText(), "CANCEL");
    EXPECT_EQ (dock->getCloseButton().getTooltip(), "CANCEL (ESC): nothing changes. The RESET key opens it again");
    EXPECT_EQ (dock->getWords().hint, "EVERYTHING ELSE STAYS. UNDO TAKES IT BACK.");
    EXPECT_FALSE (dock->getAmountSlider().isVisible());
    // The slider defaults to 60; the apply callback receives it divided by 100, so it reads 0.6
    // below.
    EXPECT_EQ (dock->getAmountSlider().getValue(), 60.0);
}

TEST (ResetDock, NoButtonTakesTheKeyboardFocusSoReturnAlwaysMeansReset)
{
    auto dock = velm::torval::ui::makeResetDock();
    // Only the dock takes the keyboard focus, so RETURN and ESC always reach the dock's keyPressed
    // and never press a focused child button.
    EXPECT_TRUE (dock->getWantsKeyboardFocus());
    for (auto* child : dock->getChildren())
    {
        EXPECT_FALSE (child->getWantsKeyboardFocus()) << child->getName();
        EXPECT_FALSE (child->getMouseClickGrabsKeyboardFocus()) << child->getName();
    }
}

TEST (ResetDock, ChipsQuickButtonsAndKeys)
{
    auto dock = velm::torval::ui::makeResetDock();
    std::vector<juce::StringArray> applied;
    float amount = -1.0f;
    int closes = 0;
    dock->onApply = [&] (const juce::StringArray& names, float a) { applied.push_back (names); amount = a; };
    dock->onClose = [&] { ++closes; };

    // triggerClick posts its click as a message, so the dispatch loop must run before the ticks
    // change.
    dock->getQuick (2).triggerClick();
    juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
    EXPECT_EQ (dock->tickedNames(), allNine);
    EXPECT_TRUE (applied.empty()) << "a quick button only ticks";

    dock->getQuick (1).triggerClick();
    // Quick 1 ticks all but TARGET, and the INPUT chip then turns INPUT off.
    dock->getChip (0).triggerClick(); // INPUT off
    juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
    EXPECT_EQ (dock->tickedNames(), juce::StringArray ({ "EQ", "GLUE", "MULTIBAND", "STEREO", "SATURATE", "LIMITER", "MONITOR" }));

    // used is what keyPressed returns; applies and closes count the callbacks each key fires. Only
    // plain RETURN and plain ESC act; any modifier or another key is passed on.
    struct Key { juce::KeyPress key; bool used; int applies; int closes; };
    const Key keys[] = {
        { juce::KeyPress (juce::KeyPress::returnKey), true, 1, 0 },
        { juce::KeyPress (juce::KeyPress::returnKey, juce::ModifierKeys::shiftModifier, 0), false, 0, 0 },
        { juce::KeyPress (juce::KeyPress::returnKey, juce::ModifierKeys::ctrlModifier, 0), false, 0, 0 },
        { juce::KeyPress (juce::KeyPress::returnKey, juce::ModifierKeys::altModifier, 0), false, 0, 0 },
        { juce::KeyPress (juce::KeyPress::escapeKey), true, 0, 1 },
        { juce::KeyPress (juce::KeyPress::escapeKey, juce::ModifierKeys::shiftModifier, 0), false, 0, 0 },
        { juce::KeyPress (juce::KeyPress::spaceKey), false, 0, 0 },
    };
    for (const auto& k : keys)
    {
        const auto a = applied.size();
        const int c = closes;
        EXPECT_EQ (dock->keyPressed (k.key), k.used) << k.key.getTextDescription();
        EXPECT_EQ ((int) (applied.size() - a), k.applies) << k.key.getTextDescription();
        EXPECT_EQ (closes - c, k.closes) << k.key.getTextDescription();
    }
    // The single apply received the names ticked at that moment.
    EXPECT_EQ (applied.front(), dock->tickedNames());
    EXPECT_FLOAT_EQ (amount, 0.6f);

    dock->setTicked ({});
    EXPECT_FALSE (dock->getApplyButton().isEnabled());
    // RETURN is still consumed with nothing ticked, but neither it nor a direct apply() calls
    // onApply.
    EXPECT_TRUE (dock->keyPressed (juce::KeyPress (juce::KeyPress::returnKey)));
    dock->apply();
    EXPECT_EQ (applied.size(), 1u) << "nothing ticked: RETURN does nothing";

    // Chip 7 is TARGET; ticking one chip enables RESET again.
    dock->getChip (7).triggerClick();
    juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
    EXPECT_TRUE (dock->getApplyButton().isEnabled());
}

TEST (ResetDock, LayoutAtTheEditorsWidthAndNarrower)
{
    auto dock = velm::torval::ui::makeResetDock();
    dock->setSize (560, 176);
    // At width 560 the chips fill the 528 px between the two 16 px margins: six chips of 83 with
    // five 6 px gaps make 528, so each x is 16 + 89 * column, and the second row sits 30 px lower.
    const int xs[] = { 16, 105, 194, 283, 372, 461 };
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ (dock->getChip (i).getBounds(), juce::Rectangle<int> (xs[i % 6], i < 6 ? 38 : 68, 83, 24)) << i;
    int x = 16;
    for (int i = 0; i < 3; ++i)
    {
        const auto b = dock->getQuick (i).getBounds();
        EXPECT_EQ (b.getX(), x) << i;
        EXPECT_EQ (b.getY(), 102) << i;
        EXPECT_EQ (b.getHeight(), 24) << i;
        EXPECT_GE (b.getWidth(), 66) << i;
        // The quick buttons run left to right, 6 px apart, each at least as wide as its pinned
        // minimum.
        x = b.getRight() + 6;
    }
    // RESET ends 16 px from the right edge (456 + 88 = 544) and CANCEL ends 6 px to its left (374
    // + 76 = 450).
    EXPECT_EQ (dock->getApplyButton().getBounds(), juce::Rectangle<int> (456, 140, 88, 24));
    EXPECT_EQ (dock->getCloseButton().getBounds(), juce::Rectangle<int> (374, 140, 76, 24));

    dock->setSize (300, 200); // three chips a row, three rows
    // Width 300 leaves 268 px between the margins; three chips and two 6 px gaps give (268 - 12) /
    // 3 = 85 px per chip, written here as (268 + 6 - 18) / 3.
    const int narrow = (268 + 6 - 18) / 3;
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ (dock->getChip (i).getBounds(), juce::Rectangle<int> (16 + (narrow + 6) * (i % 3), 38 + 30 * (i / 3), narrow, 24)) << i;
    // Three rows end at 38 + 90 - 6 = 122, and the quick buttons start 10 px below that.
    EXPECT_EQ (dock->getQuick (0).getY(), 38 + 90 + 4);
    EXPECT_GE (dock->getQuick (0).getWidth(), 56);
    // RESET keeps a 16 px right margin (196 + 88 = 284) and ends 12 px above the bottom (164 + 24
    // = 188), as at 176 px height (140 + 24 = 164).
    EXPECT_EQ (dock->getApplyButton().getBounds(), juce::Rectangle<int> (196, 164, 88, 24));
}

TEST (ResetDock, StoredChoiceIsReadAndWritten)
{
    struct Case { juce::String stored; juce::StringArray ticks; double amount; juce::String writtenBack; };
    // Empty or barless text gives the defaults; the amount is clamped to 0..100, so 150 and the
    // huge number give 100 while " -20" and unreadable "abc" give 0; unknown or lower-case names
    // are dropped; "35|" keeps the amount with nothing ticked; a second bar leaves nothing ticked.
    const Case cases[] = {
        { "", soundOnly, 60, "60|EQ GLUE MULTIBAND STEREO SATURATE LIMITER" },
        { "no bar at all", soundOnly, 60, "60|EQ GLUE MULTIBAND STEREO SATURATE LIMITER" },
        { "150|TARGET", { "TARGET" }, 100, "100|TARGET" },
        { "abc|EQ FOO eq  MONITOR", { "EQ", "MONITOR" }, 0, "0|EQ MONITOR" },
        { " -20|INPUT", { "INPUT" }, 0, "0|INPUT" },
        { "35|", {}, 35, "35|" },
        { "99999999999999|LIMITER|EQ", {}, 100, "100|" },
    };
    for (const auto& c : cases)
    {
        auto dock = velm::torval::ui::makeResetDock();
        velm::torval::ui::applyResetChoice (*dock, c.stored);
        EXPECT_EQ (dock->tickedNames(), c.ticks) << c.stored;
        EXPECT_EQ (dock->getAmountSlider().getValue(), c.amount) << c.stored;
        // RESET is enabled exactly when something is ticked.
        EXPECT_EQ (dock->getApplyButton().isEnabled(), ! c.ticks.isEmpty()) << c.stored;
        EXPECT_EQ (velm::torval::ui::resetChoiceText (*dock), c.writtenBack) << c.stored;
    }
}

TEST (ResetDock, TheEditorsDockIsRememberedAcrossClosingAndReopening)
{
    {
        OpenEditor o;
        auto& e = o.ed();
        e.toggleResetPanel();
        ASSERT_NE (e.resetDock, nullptr);
        // The dock is a child of the editor's content at a fixed place, and the RESET key shows as
        // toggled on while it is open.
        EXPECT_EQ (e.resetDock->getBounds(), juce::Rectangle<int> (24, 440, 560, 176));
        EXPECT_EQ (e.resetDock->getParentComponent(), &e.content);
        EXPECT_TRUE (e.resetKey.getToggleState());
        EXPECT_EQ (e.resetDock->tickedNames(), soundOnly);

        e.toggleResetPanel();
        EXPECT_EQ (e.resetDock, nullptr);
        EXPECT_FALSE (e.resetKey.getToggleState());
        // Closing through the toggle stores the choice at once.
        EXPECT_EQ (storedReset(), "60|EQ GLUE MULTIBAND STEREO SATURATE LIMITER");

        e.toggleResetPanel();
        e.resetDock->setTicked ({ "TARGET", "INPUT" });
        e.resetDock->getCloseButton().triggerClick();
        juce::MessageManager::getInstance()->runDispatchLoopUntil (30);
        // Right after the click the dock still exists; only the posted close, run by the dispatch
        // loop, removes it and stores the names in chip order.
        EXPECT_EQ (e.resetDock, nullptr) << "CANCEL closes through a later call";
        EXPECT_EQ (storedReset(), "60|INPUT TARGET");
    }

    // A new editor (the window closed and opened again) reads the choice back.
    OpenEditor o;
    o.ed().toggleResetPanel();
    EXPECT_EQ (o.ed().resetDock->tickedNames(), juce::StringArray ({ "INPUT", "TARGET" }));

    // The editor's ESC closes the dock, and stores it.
    o.ed().resetDock->setTicked ({});
    // ESC reaches the editor, which closes the dock and stores an empty tick set as "60|".
    EXPECT_TRUE (o.ed().keyPressed (juce::KeyPress (juce::KeyPress::escapeKey)));
    EXPECT_EQ (o.ed().resetDock, nullptr);
    EXPECT_EQ (storedReset(), "60|");
}

TEST (ResetDock, ResetIsOneNamedStepAndTheDockShowsIt)
{
    OpenEditor o;
    auto& e = o.ed();
    // Each parameter is moved far from its default: to 0.1 of its range when the default sits
    // above the middle, otherwise to 0.9, so it differs from the default either way.
    for (const auto& id : { "inputGain", "limGain", "targetLufs", "width", "bypass" })
    {
        auto* p = o.processor.apvts.getParameter (id);
        setParam (o.processor, id, p->convertFrom0to1 (p->getDefaultValue() > 0.5f ? 0.1f : 0.9f));
    }
    e.flushParameterState();
    // Flushing and then clearing leaves the reset as the only step in the undo history.
    o.processor.undoManager.clearUndoHistory();

    e.toggleResetPanel();
    e.resetDock->getQuick (1).triggerClick(); // ALL BUT THE TARGET
    juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
    // TARGET is not ticked, so this value must be unchanged after the reset.
    const float target = getParam (o.processor, "targetLufs");
    ASSERT_TRUE (e.resetDock->keyPressed (juce::KeyPress (juce::KeyPress::returnKey)));

    const juce::String label = "RESET  INPUT EQ GLUE MULTIBAND STEREO SATURATE LIMITER MONITOR";
    EXPECT_EQ (o.processor.undoManager.getUndoDescriptions().size(), 1);
    EXPECT_EQ (newestLabel (o.processor), label);
    EXPECT_EQ (e.resetDock->message, label + "  (UNDO takes it back)");
    EXPECT_FLOAT_EQ (getParam (o.processor, "inputGain"), defaultValue (o.processor, "inputGain"));
    // MONITOR is ticked, so bypass goes back to off.
    EXPECT_FLOAT_EQ (getParam (o.processor, "bypass"), 0.0f);
    EXPECT_FLOAT_EQ (getParam (o.processor, "targetLufs"), target);
    EXPECT_NE (e.resetDock, nullptr) << "the dock stays open after a reset";

    // CANCEL does not undo; UNDO does, in one step.
    e.toggleResetPanel();
    EXPECT_FLOAT_EQ (getParam (o.processor, "inputGain"), defaultValue (o.processor, "inputGain"));
    o.processor.undoManager.undo();
    EXPECT_NE (getParam (o.processor, "inputGain"), defaultValue (o.processor, "inputGain"));
    EXPECT_NE (getParam (o.processor, "bypass"), 0.0f);
}

TEST (ResetDock, ALaterCloseOutlivedByItsEditorDoesNothing)
{
    {
        OpenEditor o;
        o.ed().toggleResetPanel();
        // ESC on the dock and on the history panel each ask for a later close; the editor is then
        // destroyed before they run.
        o.ed().resetDock->keyPressed (juce::KeyPress (juce::KeyPress::escapeKey));
        o.ed().toggleHistory();
        o.ed().historyPanel->keyPressed (juce::KeyPress (juce::KeyPress::escapeKey));
    }
    // The pending closes run only now, after their editor is gone, and must neither store a choice
    // nor touch freed objects.
    juce::MessageManager::getInstance()->runDispatchLoopUntil (30);
    EXPECT_EQ (storedReset(), "") << "an editor destroyed with the dock open stores nothing";

    // A close asked for by one dock never closes a newer one.
    OpenEditor o;
    o.ed().toggleResetPanel();
    // ESC asks for a later close of the first dock; the two toggles then close it and open a new
    // one, which that pending close must leave open.
    o.ed().resetDock->keyPressed (juce::KeyPress (juce::KeyPress::escapeKey));
    o.ed().toggleResetPanel();
    o.ed().toggleResetPanel();
    juce::MessageManager::getInstance()->runDispatchLoopUntil (30);
    EXPECT_NE (o.ed().resetDock, nullptr);
}

TEST (ResetDock, Picture)
{
    // Both skins are drawn and saved as pictures; each colour check searches the bottom-left hint
    // strip with the given tolerance.
    for (int skin : { 0, 1 })
    {
        velm::torval::ui::test::ScopedLookAndFeel lnf (skin);
        auto dock = velm::torval::ui::makeResetDock();
        dock->setSize (560, 176);
        auto image = velm::torval::ui::test::render (*dock);
        velm::torval::ui::test::saveShot (image, "reset-dock-skin" + juce::String (skin));
        const auto& p = velm::torval::ui::currentPalette();
        // The hint in entry 7 at the bottom left; after a reset the line turns to entry 8.
        EXPECT_TRUE (velm::torval::ui::test::hasColour (image, p.entry (7), { 16, 140, 300, 24 }, 20));
        dock->message = "RESET  EQ  (UNDO takes it back)";
        image = velm::torval::ui::test::render (*dock);
        EXPECT_TRUE (velm::torval::ui::test::hasColour (image, p.entry (0).overlaidWith (p.entry (8, 0xcc)), { 16, 140, 300, 24 }, 30));
    }
}
