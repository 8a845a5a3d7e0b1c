#pragma once

#include <juce_core/juce_core.h>

class TorvalProcessor;

namespace velm::torval::ui
{
    // One em dash: the text of a reading that has not been measured.
    extern const juce::String dashText;

    // What the loudness view shows, read from the meters and parameters at one moment.
    // Colours are palette entries.
    struct LoudnessReadings
    {
        bool measured = false;       // integrated loudness above -69 LUFS
        juce::String integrated;     // the big number, or the dash
        juce::String distance;       // "+1.3 LU vs target"; empty while nothing is measured
        int distanceColour = 9;

        struct Row
        {
            juce::String label, value;
            int colour = 8;
        };
        Row rows[3];                 // SHORT-TERM, MOMENTARY, TRUE PEAK

        static LoudnessReadings read (TorvalProcessor&);
    };

    // MATCH TARGET: one undo step "MATCH TARGET" that puts the limiter gain where the measured
    // integrated loudness lands on the target; then the meters start again. With the limiter off
    // or without a measured loudness it only writes its status text.
    void matchLoudnessTarget (TorvalProcessor&);

    // RESET: the loudness meters and the true-peak hold start again. No parameter, no undo step.
    void restartLoudnessReadings (TorvalProcessor&);
}
