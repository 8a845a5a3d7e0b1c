/*
 * Builds a labelled rotary dial bound to one parameter through a SliderAttachment. The nested Dial
 * passes only left-button presses to juce::Slider and remembers whether a press is active, so
 * drags and releases reach the Slider only for presses it began. When touched or let go it
 * repaints the whole Knob, because the Knob paints the label under it. That label shows the value
 * text while the dial is hovered or dragged, "MOVE A CONTROL" while MIDI learn targets this
 * parameter, and a CC tag for the first mapped slot.
 */
#include "Knob.h"

#include "processor/TorvalProcessor.h"
#include "ui/HelpTexts.h"
#include "ui/Skin.h"
#include "ui/controls/PressObserver.h"

namespace velm::torval::ui
{
    Knob::Dial::Dial() = default;

    void Knob::Dial::mouseDown (const juce::MouseEvent& e)
    {
        // The right button belongs to the editor's MIDI learn menu; the event still reaches it
        // as a mouse listener.
        if (e.mods.isRightButtonDown())
            return;

        // Set here and cleared on mouseUp, so a drag or release whose press was a right click
        // never reaches the Slider.
        pressActive = true;
        notifyPressStarting (*this, e); // an Alt-click sets the default inside Slider::mouseDown
        juce::Slider::mouseDown (e);
    }

    void Knob::Dial::mouseDrag (const juce::MouseEvent& e)
    {
        if (pressActive)
            juce::Slider::mouseDrag (e);
    }

    void Knob::Dial::mouseUp (const juce::MouseEvent& e)
    {
        // A press that began with the left button always ends its gesture, whatever else is held.
        if (! pressActive)
            return;

        pressActive = false;
        juce::Slider::mouseUp (e);
        repaintKnob(); // the drag is over: the label goes back to the name once the pointer is away
    }

    void Knob::Dial::mouseEnter (const juce::MouseEvent& e)
    {
        juce::Slider::mouseEnter (e);
        repaintKnob();
    }

    void Knob::Dial::mouseExit (const juce::MouseEvent& e)
    {
        juce::Slider::mouseExit (e);
        repaintKnob();
    }

    // The touched state shows in the label and in the dial's body: the whole knob is redrawn.
    void Knob::Dial::repaintKnob()
    {
        // The Knob paints the label, so it is the one repainted; a Dial with no parent repaints
        // only itself.
        if (auto* knob = getParentComponent())
            knob->repaint();
        else
            repaint();
    }

    void Knob::Dial::mouseDoubleClick (const juce::MouseEvent& e)
    {
        // A right double click would otherwise reset the value to the double-click default set in
        // the Knob's constructor.
        if (! e.mods.isRightButtonDown())
            juce::Slider::mouseDoubleClick (e);
    }

    //==============================================================================
    Knob::Knob (TorvalProcessor& p, const juce::String& paramId, const juce::String& labelText)
        : processor (p),
          parameter (p.apvts.getParameter (paramId)),
          label (labelText)
    {
        jassert (parameter != nullptr);
        // -1 stands for no parameter; paint tests for it before the learn check and the CC lookup.
        parameterIndex = parameter != nullptr ? parameter->getParameterIndex() : -1;

        getProperties().set ("midiTarget", parameterIndex);
        getProperties().set ("velmParam", paramId);

        slider.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
        slider.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
        // The dial sweeps from 1.25π to 2.75π radians, 270 degrees; stopAtEnd true keeps a drag
        // from wrapping past either end.
        slider.setRotaryParameters (juce::MathConstants<float>::pi * 1.25f, juce::MathConstants<float>::pi * 2.75f, true);
        slider.setMouseDragSensitivity (220);
        slider.setVelocityBasedMode (false);

        // Bipolar only when the range straddles zero: a range of -24 to 24 qualifies, 0 to 1 does
        // not.
        const auto bipolar = parameter != nullptr && parameter->getNormalisableRange().start < 0.0f
                             && parameter->getNormalisableRange().end > 0.0f;
        slider.getProperties().set ("bipolar", bipolar);

        slider.onValueChange = [this] { repaint(); };
        addAndMakeVisible (slider);

        if (parameter == nullptr)
        {
            // Not a parameter of ours: a dial that changes nothing.
            slider.setEnabled (false);
            return;
        }

        attachment = std::make_unique<juce::AudioProcessorValueTreeState::SliderAttachment> (p.apvts, paramId, slider);
        // The default is stored normalised, so it is converted back to the parameter's own range;
        // for a linear -24 to 24 range, a default of 0.5 gives 0.
        slider.setDoubleClickReturnValue (true, parameter->convertFrom0to1 (parameter->getDefaultValue()));
        slider.setTooltip (helpText (paramId));
    }

    Knob::~Knob()
    {
        label = {};
        attachment.reset();
    }

    void Knob::paint (juce::Graphics& g)
    {
        const auto& palette = currentPalette();
        const auto touched = slider.isMouseOverOrDragging();

        auto text = (touched && parameter != nullptr) ? parameter->getCurrentValueAsText() : label;
        auto colour = touched ? palette.entry (8) : palette.entry (7);

        // learnTarget holds the index being learned; a match overrides both the text and the
        // colour.
        if (parameterIndex >= 0 && processor.midiMap->learnTarget.load() == parameterIndex)
        {
            text = "MOVE A CONTROL";
            colour = palette.entry (9);
        }

        g.setColour (colour);
        g.setFont (juce::Font (13.0f, juce::Font::plain).withExtraKerningFactor (0.06f));
        g.drawFittedText (text.trim(), { 0, slider.getBottom() + 1, getWidth(), 16 },
                          juce::Justification::centredTop, 1, 0.75f);

        if (parameterIndex < 0)
            return;

        const auto& map = processor.midiMap->map;
        for (int slot = 0; slot < (int) map.size(); ++slot)
        {
            // A slot belongs to this knob when it holds the parameter index plus one; only the
            // first such slot is drawn, because of the break below.
            if (map[(size_t) slot].load() != parameterIndex + 1)
                continue;

            const auto w = getWidth(), h = getHeight();
            g.setFont (juce::Font (10.0f, juce::Font::plain).withExtraKerningFactor (0.06f));
            g.setColour (palette.entry (9, 0xcc));
            // slot % 128 gives the CC number shown; for example, slot 130 shows CC2.
            g.drawText ("CC" + juce::String (slot % 128),
                        juce::Rectangle<int> (w - juce::jmin (w, 34), 0, juce::jmin (w, 34), juce::jmin (h, 12)),
                        juce::Justification::centredRight, true);
            break;
        }
    }

    void Knob::resized()
    {
        const auto w = getWidth(), h = getHeight();
        // The dial is square, capped at 58 pixels, with room left below for the label. A 70x90
        // knob gets d = min(60, 66, 58) = 58, placed at (6, 7).
        const auto d = juce::jmax (0, juce::jmin (w - 10, h - 24, 58));
        slider.setBounds (w / 2 - d / 2, (h - 18 - d) / 2, d, d);
    }
}
