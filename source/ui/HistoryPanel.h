#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace velm::torval::ui
{
    // The undo history panel's slot. Not built yet: the editor never opens it.
    class HistoryPanel : public juce::Component
    {
    public:
        explicit HistoryPanel (juce::UndoManager& um) : undoManager (um) {}

        std::function<void()> onClose;
        juce::UndoManager& undoManager;

    private:
        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (HistoryPanel)
    };
}
