#include "AbSwitch.h"

#include "processor/TorvalProcessor.h"
#include "ui/controls/PressObserver.h"

namespace velm::torval::ui
{
    AbSwitch::AbSwitch (TorvalProcessor& p) : processor (p) {}

    void AbSwitch::mouseDown (const juce::MouseEvent& e)
    {
        // The right button belongs to the editor's MIDI learn menu.
        if (e.mods.isRightButtonDown())
            return;

        notifyPressStarting (*this, e);
        processor.selectAbSlot (e.x >= getWidth() / 2 ? 1 : 0);
        repaint();
    }

    void AbSwitch::paint (juce::Graphics&)
    {
    }
}
