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

        void timerCallback() override { repaint(); }
        void paint (juce::Graphics&) override;
        void alphaChanged() override { ViewBackdrop::updateOpacity (*this); }

    private:
        void paintEq (juce::Graphics&, float w, float h);
        void paintCorrelation (juce::Graphics&, float w, float h);
        void paintTransfer (juce::Graphics&, float w, float h);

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

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ModuleView)
    };

    // One horizontal gain-reduction meter: label, bar (12 dB full scale) and value.
    void drawGrMeter (juce::Graphics&, juce::Rectangle<float> area, const juce::String& label, float gainReductionDb);
}
