#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "ui/controls/RightClickFree.h"

namespace velm::torval::ui
{
    // The undo history as a list of named steps, newest at the top of the undoable ones; a click on
    // a row undoes or redoes as many steps as lie between it and the current one.
    class HistoryPanel : public juce::Component,
                         public juce::ListBoxModel,
                         public juce::Timer
    {
    public:
        explicit HistoryPanel (juce::UndoManager& um);
        ~HistoryPanel() override;

        // What a row shows.
        struct Row
        {
            juce::String text;  // "NOW   " + label on the current row
            juce::String time;  // local "%H:%M:%S" of a stamped step; empty otherwise
            bool current = false;
            bool redo = false;
        };

        Row rowAt (int row) const;
        void refresh();

        int getNumRows() override;
        void paintListBoxItem (int row, juce::Graphics&, int width, int height, bool rowIsSelected) override;
        void listBoxItemClicked (int row, const juce::MouseEvent&) override;

        void paint (juce::Graphics&) override;
        void resized() override;
        bool keyPressed (const juce::KeyPress&) override;
        void timerCallback() override { refresh(); }

        // Moves the undo position to a row (what a click does).
        void goToRow (int row);

        juce::ListBox& getListBox() noexcept { return listBox; }
        juce::TextButton& getCloseButton() noexcept { return closeButton; }

        std::function<void()> onClose;
        std::function<void (const juce::String&)> onMessage;
        // Called before the panel reads or moves the history, so values still waiting to be
        // recorded land in the step they belong to.
        std::function<void()> beforeHistoryAccess;

    private:
        void flushPending() { if (beforeHistoryAccess != nullptr) beforeHistoryAccess(); }

        juce::UndoManager& undoManager;
        juce::ListBox listBox;
        RightClickFree<juce::TextButton> closeButton { "CLOSE" };
        juce::StringArray undoLabels, redoLabels;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (HistoryPanel)
    };
}
