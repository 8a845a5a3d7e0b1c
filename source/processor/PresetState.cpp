#include "TorvalProcessor.h"

void TorvalProcessor::setCurrentProgram (int)
{
}

void TorvalProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    if (auto xml = apvts.copyState().createXml())
        copyXmlToBinary (*xml, destData);
}

void TorvalProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    if (auto xml = getXmlFromBinary (data, sizeInBytes))
        if (xml->hasTagName (apvts.state.getType()))
            apvts.replaceState (juce::ValueTree::fromXml (*xml));
}

void TorvalProcessor::applyPreset (const std::function<std::optional<float> (const juce::String&)>&,
                                   const juce::String&, int, int) {}
void TorvalProcessor::loadFactoryPreset (int) {}
bool TorvalProcessor::loadUserPreset (const juce::File&) { return false; }
void TorvalProcessor::selectAbSlot (int) {}
juce::ValueTree TorvalProcessor::copyPresetState() { return apvts.copyState(); }
void TorvalProcessor::restorePresetState (const juce::ValueTree&) {}
juce::File TorvalProcessor::getUserPresetFolder() { return {}; }
juce::File TorvalProcessor::getTemplateFolder (int) { return {}; }
void TorvalProcessor::applyModuleValues (int, const std::vector<ParamValue>&, const juce::String&) {}
