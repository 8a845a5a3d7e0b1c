/*
 * Declares the editor's parameter-bound toggles: a text button that ignores the right mouse
 * button, a Pill bound to a switch parameter through a ButtonAttachment, and a PowerLed lamp that
 * flips its parameter and reports changes through onChange.
 */
#pragma once

#include <juce_audio_processors/juce_audio_processors.h>
#include <functional>

#include "ui/controls/RightClickFree.h"

// Only declared here; the constructors take a reference, so the header needs no full definition.
class TorvalProcessor;

namespace velm::torval::ui
{
    // The editor's text button; it leaves the right button to the editor.
    class LearnableButton : public RightClickFree<juce::TextButton>
    {
    public:
        explicit LearnableButton (const juce::String& text = {});

    private:
        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LearnableButton)
    };

    // A toggle bound to one switch parameter; "acid" gives the BYPASS look.
    class Pill : public LearnableButton
    {
    public:
        Pill (TorvalProcessor& processor, const juce::String& paramId, const juce::String& text, bool acid);
        ~Pill() override;

        std::unique_ptr<juce::AudioProcessorValueTreeState::ButtonAttachment> attachment;

    private:
        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Pill)
    };

    // A module's on/off lamp.
    class PowerLed : public juce::Component,
                     public juce::SettableTooltipClient
    {
    public:
        PowerLed (TorvalProcessor& processor, const juce::String& paramId);
        ~PowerLed() override;

        void mouseDown (const juce::MouseEvent&) override;
        void mouseEnter (const juce::MouseEvent&) override;
        void mouseExit (const juce::MouseEvent&) override;
        void paint (juce::Graphics&) override;

        // Runs after each value the attachment reports. The initial update in the constructor runs
        // before any owner can set it.
        std::function<void()> onChange;
        std::unique_ptr<juce::ParameterAttachment> attachment;
        // Mirrors the parameter: set only by the attachment's callback, read by paint and
        // mouseDown.
        bool isOn = false;

    private:
        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PowerLed)
    };
}
