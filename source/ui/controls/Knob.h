#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

class TorvalProcessor;

namespace velm::torval::ui
{
    // A labelled dial bound to one continuous parameter.
    class Knob : public juce::Component
    {
    public:
        Knob (TorvalProcessor& processor, const juce::String& paramId, const juce::String& label);
        ~Knob() override;

        void paint (juce::Graphics&) override;
        void resized() override;

        // A rotary slider that leaves the right button to the editor's MIDI learn menu, tells the
        // editor before a press that changes the value at once (Alt-click), and repaints its knob
        // when it is touched or let go (the label shows the value only meanwhile).
        class Dial : public juce::Slider
        {
        public:
            Dial();
            void mouseDown (const juce::MouseEvent&) override;
            void mouseDrag (const juce::MouseEvent&) override;
            void mouseUp (const juce::MouseEvent&) override;
            void mouseDoubleClick (const juce::MouseEvent&) override;
            void mouseEnter (const juce::MouseEvent&) override;
            void mouseExit (const juce::MouseEvent&) override;

        private:
            void repaintKnob();

            bool pressActive = false;
        };

        TorvalProcessor& processor;
        Dial slider;
        std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment> attachment;
        juce::RangedAudioParameter* parameter = nullptr;
        juce::String label;

    private:
        int parameterIndex = -1;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Knob)
    };
}
