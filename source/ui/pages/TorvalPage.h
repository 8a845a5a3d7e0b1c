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

    private:
        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TorvalPage)
    };
}
