/*
 * Declares the detail page, which holds its seven Sections as public members built with their
 * titles. The constructor uses the processor only to bind controls; no member stores a reference
 * to it.
 */
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "ui/controls/Section.h"

class TorvalProcessor;

namespace velm::torval::ui
{
    // Every module with all its controls: seven sections, 35 knobs and 6 power lamps.
    class DetailPage : public juce::Component
    {
    public:
        explicit DetailPage (TorvalProcessor& processor);
        ~DetailPage() override;

        void resized() override;

        Section inputSection { "INPUT" };
        Section eqSection { "EQ" };
        Section multibandSection { "MULTIBAND" };
        Section glueSection { "GLUE" };
        Section stereoSection { "STEREO" };
        Section saturateSection { "SATURATE" };
        Section limiterSection { "LIMITER" };

    private:
        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DetailPage)
    };
}
