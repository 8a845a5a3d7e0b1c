#include "SwitchSync.h"

namespace
{
    void setExactly (juce::AudioProcessorParameter& param, bool on)
    {
        const float value = on ? 1.0f : 0.0f;
        if (param.getValue() == value)
            return;

        param.beginChangeGesture();
        param.setValueNotifyingHost (value);
        param.endChangeGesture();
    }
}

SwitchSync::SwitchSync (juce::AudioProcessorValueTreeState& state, juce::UndoManager& undo)
    : apvts (state), undoManager (undo)
{
    for (auto* p : apvts.processor.getParameters())
        if (auto* b = dynamic_cast<juce::AudioParameterBool*> (p))
            switches.push_back (b);

    apvts.state.addListener (this);
}

SwitchSync::~SwitchSync()
{
    apvts.state.removeListener (this);
}

void SwitchSync::snapAll()
{
    for (auto* param : switches)
        setExactly (*param, param->get());
}

void SwitchSync::valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property)
{
    // Only undo and redo: the parameter state's own writes into the tree follow host and
    // editor changes, and those keep whatever value they were given.
    if (! undoManager.isPerformingUndoRedo() || property.toString() != "value")
        return;

    // This listener may run before the parameter state's own, so the switch whose value is
    // being restored takes the restored value, the others their own rounding.
    const auto changedId = tree.getProperty ("id").toString();
    for (auto* param : switches)
    {
        if (param->getParameterID() == changedId)
            setExactly (*param, (float) tree.getProperty (property) >= 0.5f);
        else
            setExactly (*param, param->get());
    }
}
