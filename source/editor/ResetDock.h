#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace velm::torval::ui
{
    // The RESET dock's slot. Not built yet: the editor never opens it; the group reset writes its
    // feedback line here while one is open.
    class RandomDock : public juce::Component
    {
    public:
        RandomDock() = default;

        int getNumChips() const { return 0; }

        std::function<void()> onClose;
        juce::String message;

    private:
        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RandomDock)
    };
}
