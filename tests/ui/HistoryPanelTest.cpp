/*
 * Drives HistoryPanel from a real juce::UndoManager. History records one transaction per name, and
 * each transaction sets property v to its step number, so value() shows how many steps are
 * applied. The tests cover several behaviours. Rows run newest first, with redo steps above the
 * "NOW" row and "OPENED" at the bottom. A click undoes or redoes to the clicked row, after
 * flushing pending history and only on an up-to-date list. The tests also cover layout, scrolling
 * on change, Escape handling and highlighting in both skins.
 */
#include "UiTestSupport.h"

#include "ui/HistoryPanel.h"
#include "ui/UndoNames.h"

using velm::torval::ui::HistoryPanel;

namespace
{
    // A fixed millisecond timestamp. It is appended after the separator to give a step a time.
    constexpr juce::int64 stampMs = 1'700'000'000'000;
    const juce::String sep = juce::String::charToString (velm::torval::ui::stepTimeSeparator);

    // The expected time column is this stamp formatted as local clock time, so it follows the
    // machine's time zone.
    juce::String stampClock() { return juce::Time (stampMs).formatted ("%H:%M:%S"); }

    // An undo manager with steps that each set one property of a tree to their number.
    struct History
    {
        explicit History (const juce::StringArray& names)
        {
            // Step i gets value i + 1. After all n steps value() is n, and undoing k steps leaves
            // n - k.
            for (int i = 0; i < names.size(); ++i)
                add (names[i], i + 1);
        }

        void add (const juce::String& name, int value)
        {
            // Opening a transaction before each change makes every name a separate undo step.
            um.beginNewTransaction (name);
            tree.setProperty ("v", value, &um);
        }

        int value() const { return (int) tree["v"]; }

        // At most 30000 units, keeping at least 30 transactions, so no step here is dropped.
        juce::UndoManager um { 30000, 30 };
        juce::ValueTree tree { "T" };
    };

    // The five names cover a stamped label, a plain name, an empty name, a stamp with no label,
    // and a stamped label with a value change. Both the empty name and the stamp with no label are
    // shown as "CHANGE".
    const juce::StringArray fiveSteps { "PRESET  ONE" + sep + juce::String (stampMs), "MATCH TARGET", "",
                                        sep + juce::String (stampMs), "LOW GAIN  0.0 dB > 3.5 dB" + sep + juce::String (stampMs) };

    // Mirrors the row fields the panel exposes through rowAt.
    struct Expected { juce::String text, time; bool current, redo; };

    void expectRows (HistoryPanel& panel, const std::vector<Expected>& rows, const std::string& what)
    {
        // ASSERT ends this helper on a count mismatch, so rowAt is never asked for a row past the
        // end.
        ASSERT_EQ (panel.getNumRows(), (int) rows.size()) << what;
        for (size_t i = 0; i < rows.size(); ++i)
        {
            const auto row = panel.rowAt ((int) i);
            EXPECT_EQ (row.text, rows[i].text) << what << " row " << i;
            EXPECT_EQ (row.time, rows[i].time) << what << " row " << i;
            EXPECT_EQ (row.current, rows[i].current) << what << " row " << i;
            EXPECT_EQ (row.redo, rows[i].redo) << what << " row " << i;
        }
    }
}

TEST (HistoryPanel, RowsListEveryStepNewestFirstWithRedoStepsAbove)
{
    {
        History h ({});
        HistoryPanel panel (h.um);
        // An empty history still gives one row: the opened state, marked current.
        expectRows (panel, { { "NOW   OPENED", "", true, false } }, "empty history");
    }

    History h (fiveSteps);
    HistoryPanel panel (h.um);
    expectRows (panel, {
        { "NOW   LOW GAIN  0.0 dB > 3.5 dB", stampClock(), true, false },
        { "CHANGE", stampClock(), false, false },   // stamped with an empty label
        { "CHANGE", "", false, false },        // opened without a name
        { "MATCH TARGET", "", false, false },  // plain name
        { "PRESET  ONE", stampClock(), false, false },
        { "OPENED", "", false, false },
    }, "five steps");

    // After two undos the last two steps are redoable. They are listed above "NOW", with the
    // furthest redo step on top.
    h.um.undo();
    h.um.undo();
    // The panel rebuilds its rows on refresh after the manager changes.
    panel.refresh();
    expectRows (panel, {
        { "LOW GAIN  0.0 dB > 3.5 dB", stampClock(), false, true },  // the furthest redo step on top
        { "CHANGE", stampClock(), false, true },
        { "NOW   CHANGE", "", true, false },
        { "MATCH TARGET", "", false, false },
        { "PRESET  ONE", stampClock(), false, false },
        { "OPENED", "", false, false },
    }, "two undone");
}

TEST (HistoryPanel, AClickMovesUndoAndRedoToThatStep)
{
    // Rows count from the top. With k steps undone, rows 0..k-1 are redo steps, row k is current,
    // and row 5 is OPENED. For example, 3 undone with a click on row 0 redoes 3 steps, leaving 5
    // undoable and the message "FORWARD 3 STEPS".
    struct Case { int undoneBefore; int row; int undoableAfter; juce::String message; };
    const Case cases[] = {
        { 3, 0, 5, "REDO  |  FORWARD 3 STEPS" },  // top of three redo rows
        { 3, 2, 3, "REDO  |  FORWARD 1 STEP" },
        { 2, 2, 3, "" },                          // the current row
        { 2, 3, 2, "UNDO  |  BACK 1 STEP" },
        { 2, 5, 0, "UNDO  |  BACK 3 STEPS" },     // OPENED undoes every kept step
        { 0, 5, 0, "UNDO  |  BACK 5 STEPS" },
    };

    for (const auto& c : cases)
    {
        History h (fiveSteps);
        // Each case starts from a fresh five-step history.
        for (int i = 0; i < c.undoneBefore; ++i)
            h.um.undo();
        HistoryPanel panel (h.um);
        juce::StringArray messages;
        panel.onMessage = [&] (const juce::String& m) { messages.add (m); };
        int flushes = 0;
        // Counts how often the panel flushes before reading the manager. Every click must do this
        // exactly once.
        panel.beforeHistoryAccess = [&] { ++flushes; };

        panel.listBoxItemClicked (c.row, velm::torval::ui::test::pressAt (panel, {}, velm::torval::ui::test::leftButton));

        const auto what = "undone " + std::to_string (c.undoneBefore) + ", row " + std::to_string (c.row);
        EXPECT_EQ (h.um.getUndoDescriptions().size(), c.undoableAfter) << what;
        EXPECT_EQ (h.um.getRedoDescriptions().size(), 5 - c.undoableAfter) << what;
        // Step i sets v to i, so the value equals the number of undoable steps.
        EXPECT_EQ (h.value(), c.undoableAfter) << what;
        EXPECT_EQ (flushes, 1) << what;
        EXPECT_EQ (messages, c.message.isEmpty() ? juce::StringArray() : juce::StringArray (c.message)) << what;
        // The list follows at once, not at the next tick.
        EXPECT_TRUE (panel.rowAt (5 - c.undoableAfter).current) << what;
    }
}

TEST (HistoryPanel, AClickOnAnOutOfDateListOnlyBringsItUpToDate)
{
    History h ({ "ONE" });
    HistoryPanel panel (h.um);
    // A step recorded only when the pending values are flushed, as the parameter state does.
    panel.beforeHistoryAccess = [&] { if (h.um.getUndoDescriptions().size() == 1) h.add ("TWO", 2); };

    // The click on stale row 1 only refreshes the list. The flushed step TWO stays applied, and
    // the list now starts with it.
    panel.goToRow (1); // "OPENED" in the list as it was shown
    EXPECT_EQ (h.value(), 2);
    EXPECT_EQ (panel.rowAt (0).text, "NOW   TWO");

    // In the refreshed list, row 2 is OPENED, so both steps are undone.
    panel.goToRow (2);
    EXPECT_EQ (h.value(), 0);
    EXPECT_TRUE (panel.rowAt (2).current);
}

TEST (HistoryPanel, LayoutAndScrollingFollowTheCurrentRowOnlyWhenTheHistoryChanges)
{
    juce::StringArray names;
    for (int i = 0; i < 40; ++i)
        names.add ("STEP " + juce::String (i));
    History h (names);
    HistoryPanel panel (h.um);
    panel.setSize (320, 400);

    // At 320 x 400 the list is inset 12 px at the sides and starts 40 px down. The close button
    // sits below it, ending 12 px above the bottom.
    EXPECT_EQ (panel.getListBox().getBounds(), juce::Rectangle<int> (12, 40, 296, 316));
    EXPECT_EQ (panel.getCloseButton().getBounds(), juce::Rectangle<int> (228, 364, 76, 24));
    EXPECT_EQ (panel.getListBox().getRowHeight(), 24);
    EXPECT_EQ (panel.getCloseButton().getButtonText(), "CLOSE");
    EXPECT_EQ (panel.getCloseButton().getTooltip(), "Close HISTORY (ESC)");

    auto* view = panel.getListBox().getViewport();
    view->setViewPosition (0, 300);
    // Refreshing with an unchanged history keeps the user's scroll position of 300.
    panel.refresh(); // nothing changed: the user's scroll position stays
    EXPECT_EQ (view->getViewPositionY(), 300);

    for (int i = 0; i < 20; ++i)
        h.um.undo();
    // With 40 steps and 20 undone, the current row is index 20. At 24 px per row it spans y
    // 480..504, and the view must show all of it.
    panel.refresh(); // the current row (20) is brought into view
    const int top = view->getViewPositionY();
    EXPECT_LE (top, 20 * 24);
    EXPECT_GE (top + view->getViewHeight(), 21 * 24);
}

TEST (HistoryPanel, PlainEscapeClosesAndOtherKeysPassOn)
{
    History h ({ "ONE" });
    HistoryPanel panel (h.um);
    // Plain Escape is consumed even before onClose is set.
    EXPECT_TRUE (panel.keyPressed (juce::KeyPress (juce::KeyPress::escapeKey))); // no onClose yet

    int closes = 0;
    panel.onClose = [&] { ++closes; };
    struct Case { juce::KeyPress key; bool used; };
    const Case cases[] = {
        { juce::KeyPress (juce::KeyPress::escapeKey), true },
        { juce::KeyPress (juce::KeyPress::escapeKey, juce::ModifierKeys::shiftModifier, 0), false },
        { juce::KeyPress (juce::KeyPress::escapeKey, juce::ModifierKeys::ctrlModifier, 0), false },
        { juce::KeyPress (juce::KeyPress::escapeKey, juce::ModifierKeys::altModifier, 0), false },
        { juce::KeyPress (juce::KeyPress::returnKey), false },
    };
    for (const auto& c : cases)
    {
        const int before = closes;
        EXPECT_EQ (panel.keyPressed (c.key), c.used) << c.key.getTextDescription();
        EXPECT_EQ (closes - before, c.used ? 1 : 0) << c.key.getTextDescription();
    }

    panel.getCloseButton().triggerClick();
    // The button's click is delivered through the message loop, so the loop runs briefly. The
    // total of 2 closes is the Escape case plus the button.
    juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
    EXPECT_EQ (closes, 2);
}

TEST (HistoryPanel, OnlyTheCurrentRowIsHighlighted)
{
    for (int skin : { 0, 1 })
    {
        velm::torval::ui::test::ScopedLookAndFeel lnf (skin);
        History h ({ "ONE", "TWO", "THREE" });
        // After one of three steps is undone, the rows are THREE (redo), NOW TWO, ONE and OPENED,
        // so row 1 is current.
        h.um.undo();
        HistoryPanel panel (h.um);
        panel.setSize (320, 400);
        const auto image = velm::torval::ui::test::render (panel);
        velm::torval::ui::test::saveShot (image, "history-panel-skin" + juce::String (skin));

        const auto accent = velm::torval::ui::currentPalette().entry (9);
        // The bar at the left of each row: list at (12, 40), rows of 24, bar at (2, 5) in a row.
        for (int row = 0; row < 4; ++row)
        {
            // Samples the accent bar at x 14, 10 px into each row. Only row 1 may match the accent
            // within a tolerance of 3.
            const auto pixel = image.getPixelAt (12 + 2, 40 + 24 * row + 10);
            EXPECT_EQ (velm::torval::ui::test::near (pixel, accent, 3), row == 1) << "skin " << skin << " row " << row;
        }
    }
}
