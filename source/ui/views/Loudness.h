#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "ui/controls/Buttons.h"
#include "ui/controls/Knob.h"
#include "ui/views/ViewBackdrop.h"

class TorvalProcessor;

namespace velm::torval::ui
{
    struct LoudnessReadings;

    // The loudness readout beside the spectrum: integrated loudness against the target, the
    // short-term, momentary and true-peak readings, MATCH TARGET and RESET, INPUT and TARGET.
    class Loudness : public juce::Component,
                     public juce::Timer
    {
    public:
        explicit Loudness (TorvalProcessor&);
        ~Loudness() override;

        // Repaints only the reading lines whose text or colour differ from what was last asked for.
        void timerCallback() override;
        void paint (juce::Graphics&) override;
        void resized() override;
        void alphaChanged() override { ViewBackdrop::updateOpacity (*this); }

        TorvalProcessor& processor;
        LearnableButton matchButton { "MATCH TARGET" };
        LearnableButton resetButton { "RESET" };
        Knob inputKnob;
        Knob targetKnob;

        // Where the value row draws the big number, its unit and the distance from the target,
        // and the fonts it draws them in.
        struct ValueRow
        {
            juce::Font numberFont, textFont;
            juce::Rectangle<float> number, unit, distance;
        };
        // The VELM skin sets the unit and the distance side by side after the number. The framed
        // skin's wide face leaves no room for that: there they stand one over the other, and the
        // number's font shrinks only when even that cannot hold the whole distance.
        static ValueRow valueRowLayout (juce::Rectangle<float> row, const juce::String& number,
                                        const juce::String& distance);

        // The lines whose drawing differs from what the last ticks asked to be drawn (or that a
        // paint drew from other readings since), in this view's coordinates; marks them asked for.
        juce::RectangleList<int> takeChangedAreas();

    private:
        // The big number with its distance, then SHORT-TERM, MOMENTARY, TRUE PEAK.
        static constexpr int lineCount = 4;

        struct Line
        {
            juce::String text, more;
            int colour = 0;
            bool operator== (const Line& o) const { return text == o.text && more == o.more && colour == o.colour; }
            bool operator!= (const Line& o) const { return ! operator== (o); }
        };

        static void linesOf (const LoudnessReadings&, Line (&lines)[lineCount]);
        void lineAreas (juce::Rectangle<int> (&areas)[lineCount]) const;

        ViewBackdrop backdrop;
        Line asked[lineCount];
        bool askedValid[lineCount] {};

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Loudness)
    };
}
