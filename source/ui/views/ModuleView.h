#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "ui/views/EqResponse.h"
#include "ui/views/ViewBackdrop.h"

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

        // Repaints only when what the view shows moved since it was last drawn whole.
        void timerCallback() override;
        void paint (juce::Graphics&) override;
        void alphaChanged() override { ViewBackdrop::updateOpacity (*this); }

        // Everything the view's live drawing is made from, read at once: paint draws one reading
        // and the timer compares the next with it.
        struct Reading
        {
            EqCurve eq;                      // EQ
            float values[3] {};              // gain reductions; correlation; drive and mix; limiter GR and ceiling
            bool flag = false;               // correlation measured; saturation on

            bool operator== (const Reading& o) const
            {
                return eq == o.eq && flag == o.flag && values[0] == o.values[0] && values[1] == o.values[1] && values[2] == o.values[2];
            }
        };
        Reading read() const;

        // True when the reading moved since the last whole paint, or the last paint covered only
        // part of the view.
        bool readingMoved() const { return ! drawnValid || ! (read() == drawn); }

    private:
        void paintEq (juce::Graphics&, const Reading&, float w, float h);
        void paintCorrelation (juce::Graphics&, const Reading&, float w, float h);
        void paintTransfer (juce::Graphics&, const Reading&, float w, float h);

        TorvalProcessor& processor;
        int module;
        ViewBackdrop backdrop;

        // The drawn curve's outline (EQ or SATURATE), kept while what it is drawn from holds.
        struct CurveKey
        {
            EqCurve eq;
            float drive = 0.0f, mix = 0.0f;
            bool on = false;
            juce::Rectangle<float> area;
            float scale = 0.0f;

            bool operator== (const CurveKey& o) const
            {
                return eq == o.eq && drive == o.drive && mix == o.mix && on == o.on && area == o.area && scale == o.scale;
            }
        };
        juce::Path curveOutline;
        CurveKey curveKey;
        bool curveValid = false;

        // The reading the last whole paint drew.
        Reading drawn;
        bool drawnValid = false;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ModuleView)
    };

    // One horizontal gain-reduction meter: label, bar (12 dB full scale) and value.
    void drawGrMeter (juce::Graphics&, juce::Rectangle<float> area, const juce::String& label, float gainReductionDb);
}
