#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class TorvalProcessor;

namespace velm::torval::ui
{
    // The live reading of one module (0 EQ ... 5 LIMITER) inside its section on the TORVAL page.
    class ModuleView : public juce::Component,
                       public juce::Timer
    {
    public:
        ModuleView (TorvalProcessor&, int module);
        ~ModuleView() override;

        void timerCallback() override { repaint(); }
        void paint (juce::Graphics&) override;

    private:
        void paintEq (juce::Graphics&, float w, float h);
        void paintCorrelation (juce::Graphics&, float w, float h);
        void paintTransfer (juce::Graphics&, float w, float h);

        TorvalProcessor& processor;
        int module;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ModuleView)
    };

    // One horizontal gain-reduction meter: label, bar (12 dB full scale) and value.
    void drawGrMeter (juce::Graphics&, juce::Rectangle<float> area, const juce::String& label, float gainReductionDb);
}
