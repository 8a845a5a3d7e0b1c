/*
 * Builds the editor's parameter-bound toggles. A Pill drives its parameter through a
 * ButtonAttachment. A PowerLed mirrors its parameter through a ParameterAttachment and flips it on
 * a left press, after telling the nearest PressObserver. Both tag themselves with "velmParam" and
 * with "midiTarget", which holds the parameter index or -1 when the ID is unknown; code above them
 * reads these to find the bound parameter.
 */
#include "Buttons.h"

#include "processor/TorvalProcessor.h"
#include "ui/HelpTexts.h"
#include "ui/Skin.h"
#include "ui/controls/PressObserver.h"

namespace velm::torval::ui
{
    namespace
    {
        int parameterIndexOf (TorvalProcessor& processor, const juce::String& paramId)
        {
            auto* param = processor.apvts.getParameter (paramId);
            // -1 marks a missing parameter, the same value PowerLed stores when its lookup fails.
            return param != nullptr ? param->getParameterIndex() : -1;
        }
    }

    //==============================================================================
    LearnableButton::LearnableButton (const juce::String& buttonText)
        : RightClickFree<juce::TextButton> (buttonText)
    {
    }

    //==============================================================================
    Pill::Pill (TorvalProcessor& processor, const juce::String& paramId, const juce::String& buttonText, bool acid)
        : LearnableButton (buttonText)
    {
        getProperties().set ("midiTarget", parameterIndexOf (processor, paramId));
        setClickingTogglesState (true);
        getProperties().set ("style", acid ? "acid" : "pill");
        getProperties().set ("velmParam", paramId);

        // Without a parameter of that ID the pill stays a plain toggle.
        if (processor.apvts.getParameter (paramId) != nullptr)
            attachment = std::make_unique<juce::AudioProcessorValueTreeState::ButtonAttachment> (processor.apvts, paramId, *this);

        setTooltip (helpText (paramId));
    }

    Pill::~Pill()
    {
        attachment.reset();
    }

    //==============================================================================
    PowerLed::PowerLed (TorvalProcessor& processor, const juce::String& paramId)
    {
        auto* param = processor.apvts.getParameter (paramId);
        jassert (param != nullptr);

        if (param != nullptr)
            attachment = std::make_unique<juce::ParameterAttachment> (*param, [this] (float v)
            {
                // Any value above 0.5 counts as on. This callback is the only place isOn changes,
                // for host changes and this lamp's own presses alike; onChange lets the owner
                // react.
                isOn = v > 0.5f;
                repaint();
                if (onChange)
                    onChange();
            });

        setTooltip (helpText (paramId));
        getProperties().set ("velmParam", paramId);
        getProperties().set ("midiTarget", param != nullptr ? param->getParameterIndex() : -1);
        setMouseCursor (juce::MouseCursor::PointingHandCursor);

        // Runs the callback once with the parameter's present value, so isOn starts in step with
        // it instead of the default false.
        if (attachment != nullptr)
            attachment->sendInitialUpdate();
    }

    PowerLed::~PowerLed()
    {
        attachment.reset();
        onChange = nullptr;
    }

    void PowerLed::mouseDown (const juce::MouseEvent& e)
    {
        // Right presses are left to the editor's listeners; without an attachment a press does
        // nothing.
        if (e.mods.isRightButtonDown() || attachment == nullptr)
            return;

        // The editor's snapshot and new undo step must come before the value changes.
        notifyPressStarting (*this, e);
        // Writes the opposite of the shown state as one begin, set and end gesture; isOn is not
        // touched here but follows through the attachment's callback.
        attachment->setValueAsCompleteGesture (isOn ? 0.0f : 1.0f);
    }

    void PowerLed::mouseEnter (const juce::MouseEvent&)
    {
        repaint();
    }

    void PowerLed::mouseExit (const juce::MouseEvent&)
    {
        repaint();
    }

    void PowerLed::paint (juce::Graphics& g)
    {
        const auto& p = currentPalette();
        // The lamp is a 10-pixel circle centred in the component; for example, a 20x20 lamp puts
        // it at (5, 5).
        const auto x0 = (float) (getWidth() - 10) / 2.0f, y0 = (float) (getHeight() - 10) / 2.0f;

        if (isOn)
        {
            // When on, a translucent 18-pixel halo, 4 pixels wider on each side, is drawn under
            // the filled dot.
            g.setColour (p.entry (9, 0x40));
            g.fillEllipse (x0 - 4.0f, y0 - 4.0f, 18.0f, 18.0f);
            g.setColour (p.entry (9));
            g.fillEllipse (x0, y0, 10.0f, 10.0f);
            return;
        }

        g.setColour (p.entry (3));
        g.fillEllipse (x0, y0, 10.0f, 10.0f);
        // When off, the ring changes colour under the pointer; mouseEnter and mouseExit repaint so
        // the change shows.
        g.setColour (isMouseOver() ? p.entry (8, 0xb2) : p.entry (7));
        g.drawEllipse (x0, y0, 10.0f, 10.0f, 1.2f);
    }
}
