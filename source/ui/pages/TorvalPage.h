#pragma once

#include <juce_gui_basics/juce_gui_basics.h>
#include <memory>
#include <vector>

#include "ui/controls/Section.h"
#include "ui/views/AbSwitch.h"
#include "ui/views/Loudness.h"
#include "ui/views/Spectrum.h"

class TorvalProcessor;

namespace velm::torval::ui
{
    // The first page: spectrum and loudness above, the six modules of the chain in a row below.
    class TorvalPage : public juce::Component,
                       public juce::Timer
    {
    public:
        explicit TorvalPage (TorvalProcessor&);
        ~TorvalPage() override;

        void timerCallback() override;
        void paintOverChildren (juce::Graphics&) override;
        void resized() override;

        juce::String statusText;
        TorvalProcessor& processor;
        Section topSection { juce::String (juce::CharPointer_UTF8 ("SPECTRUM  \xc2\xb7  LOUDNESS")) };
        AbSwitch* abSwitch = nullptr;
        Spectrum spectrum;
        Loudness loudness;
        std::unique_ptr<Section> sections[6];
        std::vector<std::unique_ptr<juce::Component>> owned;

        // The top section's right-hand strip with the A/B switch, LEVEL MATCH and BYPASS.
        juce::Rectangle<int> headerStrip() const;

        // True when what the strip shows differs from what the last tick asked to be drawn.
        bool takeStripChange();

    private:
        struct StripState
        {
            int abSlot = 0;
            bool levelMatch = false, bypass = false;
            bool operator== (const StripState& o) const
            {
                return abSlot == o.abSlot && levelMatch == o.levelMatch && bypass == o.bypass;
            }
        };

        StripState stripState() const;

        StripState shownStrip;
        bool stripShown = false;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TorvalPage)
    };
}
