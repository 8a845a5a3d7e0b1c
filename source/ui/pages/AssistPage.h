#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class TorvalProcessor;

namespace velm::torval::ui
{
    // The ASSIST page's slot. Not built yet; the page is empty.
    class AssistPage : public juce::Component
    {
    public:
        explicit AssistPage (TorvalProcessor&) {}

    private:
        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AssistPage)
    };
}
