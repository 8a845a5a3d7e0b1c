/*
 * Shows the undo manager's history as list rows and moves through it on a click. Rows run from the
 * last redo description at the top, through the undo descriptions, down to a fixed OPENED row. Row
 * r, where r is the number of redo descriptions, holds the first undo description and is marked
 * current; when nothing can be undone, OPENED is current instead. A 200 ms timer polls the undo
 * manager through refresh, which caches both description arrays. goToRow undoes or redoes the
 * distance between the clicked row and row r, then reports the move through onMessage.
 */
#include "HistoryPanel.h"

#include "Skin.h"
#include "UndoNames.h"

namespace velm::torval::ui
{
    namespace
    {
        juce::Font rowFont (float height)
        {
            return juce::Font (height).withExtraKerningFactor (0.06f);
        }

        // Reads the text after the first separator as milliseconds since the epoch; with no
        // separator the rest is empty, parses as 0, and the step shows no time.
        juce::String stepTime (const juce::String& stepName)
        {
            const auto ms = stepName.fromFirstOccurrenceOf (juce::String::charToString (stepTimeSeparator), false, false)
                                    .getLargeIntValue();
            return ms > 0 ? juce::Time (ms).formatted ("%H:%M:%S") : juce::String();
        }

        // Only a bare Escape closes the panel; Escape with Shift, Ctrl or Alt is left to other
        // handlers.
        bool plainEscape (const juce::KeyPress& k)
        {
            const auto m = k.getModifiers();
            return k.getKeyCode() == juce::KeyPress::escapeKey && ! m.isShiftDown() && ! m.isCtrlDown() && ! m.isAltDown();
        }
    }

    HistoryPanel::HistoryPanel (juce::UndoManager& um) : undoManager (um)
    {
        setWantsKeyboardFocus (true);

        listBox.setModel (this);
        listBox.setRowHeight (24);
        listBox.setColour (juce::ListBox::backgroundColourId, juce::Colours::transparentBlack);
        listBox.setColour (juce::ListBox::outlineColourId, juce::Colours::transparentBlack);
        addAndMakeVisible (listBox);

        closeButton.getProperties().set ("style", "pill");
        closeButton.setTooltip ("Close HISTORY (ESC)");
        closeButton.onClick = [this]
        {
            if (onClose != nullptr)
                onClose();
        };
        addAndMakeVisible (closeButton);

        refresh();
        startTimer (200);
    }

    HistoryPanel::~HistoryPanel()
    {
        stopTimer();
        listBox.setModel (nullptr);
    }

    void HistoryPanel::refresh()
    {
        const auto undo = undoManager.getUndoDescriptions();
        const auto redo = undoManager.getRedoDescriptions();
        // The timer calls this every 200 ms, so this early return is needed: without it an
        // unchanged list would be re-laid out and scrolled back to the current row on every tick.
        if (undo == undoLabels && redo == redoLabels)
            return;

        undoLabels = undo;
        redoLabels = redo;
        listBox.updateContent();
        listBox.scrollToEnsureRowIsOnscreen (redoLabels.size());
        listBox.repaint();
    }

    int HistoryPanel::getNumRows()
    {
        // One row per undo and redo description plus the OPENED row, so an empty history still
        // shows one row, and that row is current.
        return undoLabels.size() + redoLabels.size() + 1;
    }

    HistoryPanel::Row HistoryPanel::rowAt (int row) const
    {
        const int r = redoLabels.size(), u = undoLabels.size();
        Row result;
        juce::String name;
        bool opened = false;

        // Example with 2 redo and 3 undo descriptions: rows 0 and 1 show redoLabels[1] and
        // redoLabels[0], and row 2 shows undoLabels[0] and is current. Rows 3 and 4 show
        // undoLabels[1] and undoLabels[2], and row 5 is OPENED. Any row outside 0 to 5 gives an
        // empty Row.
        if (row < 0 || row > r + u)
            return result;
        if (row < r)
        {
            name = redoLabels[r - 1 - row];
            result.redo = true;
        }
        else if (row < r + u)
        {
            name = undoLabels[row - r];
            result.current = (row == r);
        }
        else
        {
            opened = true;
            result.current = (u == 0);
        }

        const auto label = opened ? juce::String ("OPENED") : transactionLabel (name);
        result.text = result.current ? "NOW   " + label : label;
        result.time = opened ? juce::String() : stepTime (name);
        return result;
    }

    void HistoryPanel::paintListBoxItem (int row, juce::Graphics& g, int width, int height, bool)
    {
        const auto& p = currentPalette();
        const auto shown = rowAt (row);
        const int w = juce::jmax (width - 4, 0), h = juce::jmax (height - 2, 0);

        if (shown.current)
        {
            g.setColour (p.entry (9, p.flag ? 0x29 : 0x38));
            g.fillRoundedRectangle (2.0f, 1.0f, (float) w, (float) h, 3.0f);
            g.setColour (p.entry (9));
            g.fillRect (2.0f, 5.0f, 2.0f, (float) (h - 8));
        }

        g.setFont (rowFont (13.5f));
        g.setColour (shown.current ? p.entry (8) : shown.redo ? p.entry (7, 0xb2) : p.entry (8, 0xcc));
        // The label stops 64 px short of the text area so it does not run under the time drawn
        // right-aligned in the same row.
        g.drawText (shown.text, 12, 1, juce::jmax (juce::jmax (w - 20, 0) - 64, 0), h, juce::Justification::centredLeft, true);

        g.setFont (rowFont (12.0f));
        g.setColour (shown.redo ? p.entry (7, 0x99) : p.entry (7));
        g.drawText (shown.time, 10, 1, juce::jmax (w - 16, 0), h, juce::Justification::centredRight, true);
    }

    void HistoryPanel::goToRow (int row)
    {
        // Values not yet recorded may make a new step: a click on a list that was out of date
        // only brings the list up to date.
        flushPending();
        // Row indices refer to the list as it was shown; if flushing or polling changed the list,
        // the click is dropped because the row may now name a different step.
        const auto shownUndo = undoLabels, shownRedo = redoLabels;
        refresh();
        if (shownUndo != undoLabels || shownRedo != redoLabels)
            return;

        const int r = redoLabels.size();
        juce::String message;

        // Example with 2 redo descriptions: row 0 redoes 2 steps and row 1 redoes 1. Row 2 is the
        // current row, so clicking it does nothing and sends no message.
        if (row < r)
        {
            const int steps = r - row;
            for (int i = 0; i < steps; ++i)
                undoManager.redo();
            message = "REDO  |  FORWARD " + juce::String (steps) + (steps == 1 ? " STEP" : " STEPS");
        }
        else if (row > r)
        {
            const int steps = row - r;
            for (int i = 0; i < steps; ++i)
                undoManager.undo();
            message = "UNDO  |  BACK " + juce::String (steps) + (steps == 1 ? " STEP" : " STEPS");
        }

        refresh();
        if (message.isNotEmpty() && onMessage != nullptr)
            onMessage (message);
    }

    void HistoryPanel::listBoxItemClicked (int row, const juce::MouseEvent& e)
    {
        // Like every control, a row leaves the right button alone.
        if (! e.mods.isRightButtonDown())
            goToRow (row);
    }

    void HistoryPanel::paint (juce::Graphics& g)
    {
        const auto& p = currentPalette();
        const auto area = getLocalBounds().toFloat();
        g.setColour (p.entry (0, 0xf5));
        g.fillRoundedRectangle (area, 3.0f);
        drawPanel (g, area, 3.0f, "HISTORY");

        g.setColour (p.entry (7));
        g.setFont (rowFont (12.0f));
        // The hint is 120 px narrower than the panel, so it ends before the close button that
        // shares its 36 px strip.
        g.drawText ("CLICK A STEP TO GO THERE", 16, getHeight() - 36, getWidth() - 120, 24, juce::Justification::centredLeft, true);
    }

    void HistoryPanel::resized()
    {
        const int w = getWidth(), h = getHeight();
        // The list starts 40 px down, below the panel title, and leaves 44 px at the bottom for
        // the hint and the close button.
        listBox.setBounds (12, 40, juce::jmax (w - 24, 0), juce::jmax (h - 84, 0));
        closeButton.setBounds (w - 92, h - 36, 76, 24);
    }

    bool HistoryPanel::keyPressed (const juce::KeyPress& k)
    {
        if (! plainEscape (k))
            return false;
        if (onClose != nullptr)
            onClose();
        return true;
    }
}
