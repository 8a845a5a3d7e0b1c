#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "ui/views/ViewBackdrop.h"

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

        // Repaints only when what the view shows changed since it was last drawn whole.
        void timerCallback() override;
        void paint (juce::Graphics&) override;
        void alphaChanged() override { ViewBackdrop::updateOpacity (*this); }

        // Draws the view for a given analysis, source and genre (any index; it is clamped).
        void draw (juce::Graphics&, const AnalysisSnapshot&, bool capturing, int genre) const;

        // What the view shows: the title's source and genre, whether there is enough audio, each
        // bar's top to a sixteenth of a pixel with its colour, and each value as its text.
        struct Reading
        {
            bool capturing = false, measured = false;
            int genre = 0;
            int barTops[8] {};
            bool close[8] {};
            juce::String values[8];

            bool operator== (const Reading&) const;
        };
        Reading read() const;

        // True when the reading changed since the last whole paint, or the last paint covered only
        // part of the view.
        bool readingMoved() const { return ! drawnValid || ! (read() == drawn); }

        TorvalProcessor& processor;

    private:
        void drawReadings (juce::Graphics&, const AnalysisSnapshot&, bool capturing, int genre) const;
        Reading readingOf (const AnalysisSnapshot&, bool capturing, int genre) const;

        ViewBackdrop backdrop;
        Reading drawn;
        bool drawnValid = false;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TonalBalance)
    };
}
