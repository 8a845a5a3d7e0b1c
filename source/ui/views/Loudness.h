#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "ui/controls/Knob.h"
#include "ui/views/ViewBackdrop.h"

class TorvalProcessor;

namespace velm::torval::ui
{
    // The loudness readout beside the spectrum: integrated loudness against the target, the
    // short-term, momentary and true-peak readings, MATCH TARGET and RESET, INPUT and TARGET.
    class Loudness : public juce::Component,
                     public juce::Timer
    {
    public:
        explicit Loudness (TorvalProcessor&);
        ~Loudness() override;

        void timerCallback() override { repaint(); }
        void paint (juce::Graphics&) override;
        void resized() override;
        void alphaChanged() override { ViewBackdrop::updateOpacity (*this); }

        TorvalProcessor& processor;
        juce::TextButton matchButton { "MATCH TARGET" };
        juce::TextButton resetButton { "RESET" };
        Knob inputKnob;
        Knob targetKnob;

    private:
        ViewBackdrop backdrop;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Loudness)
    };
}
