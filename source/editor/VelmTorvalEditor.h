#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

class TorvalProcessor;

class VelmTorvalEditor : public juce::AudioProcessorEditor
{
public:
    explicit VelmTorvalEditor (TorvalProcessor&);

    void paint (juce::Graphics&) override;

    static constexpr int canvasWidth = 1000;
    static constexpr int canvasHeight = 640;

private:
    juce::Typeface::Ptr titleTypeface;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VelmTorvalEditor)
};
