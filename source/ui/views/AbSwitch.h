#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class TorvalProcessor;

namespace velm::torval::ui
{
    // The two-segment A / B key: shows the active slot and switches slots on a left press.
    class AbSwitch : public juce::Component
    {
    public:
        explicit AbSwitch (TorvalProcessor&);

        void paint (juce::Graphics&) override;
        void mouseDown (const juce::MouseEvent&) override;

    private:
        TorvalProcessor& processor;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AbSwitch)
    };
}
