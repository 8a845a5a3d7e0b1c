#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class TorvalProcessor;

namespace velm::torval::ui
{
    // The TORVAL page's slot: the chain at a glance. Its views are not built yet; the page is empty.
    class TorvalPage : public juce::Component
    {
    public:
        explicit TorvalPage (TorvalProcessor&) {}

    private:
        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TorvalPage)
    };
}
