#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class TorvalProcessor;
struct AnalysisSnapshot;

namespace velm::torval::ui
{
    // A band's value under its bar: "+" unless the bar points down, then the deviation with one decimal.
    juce::String balanceValueText (float deviation);

    // Eight bars: how far each analysis band of the song lies from the genre's target curve, with
    // the overall level taken out. Shows the input while the ASSIST page listens, else the output.
    class TonalBalance : public juce::Component,
                         public juce::Timer
    {
    public:
        explicit TonalBalance (TorvalProcessor&);
        ~TonalBalance() override;

        void timerCallback() override { repaint(); }
        void paint (juce::Graphics&) override;

        // Draws the view for a given analysis, source and genre (any index; it is clamped).
        void draw (juce::Graphics&, const AnalysisSnapshot&, bool capturing, int genre) const;

        TorvalProcessor& processor;

    private:
        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TonalBalance)
    };
}
