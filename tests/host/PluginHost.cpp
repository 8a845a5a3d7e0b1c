#include "PluginHost.h"

namespace host
{
juce::File bundle()
{
    return juce::File (VELM_VST3_BUNDLE);
}

std::unique_ptr<juce::AudioPluginInstance> load (double sampleRate, int blockSize)
{
    juce::VST3PluginFormat format;
    juce::OwnedArray<juce::PluginDescription> types;
    format.findAllTypesForFile (types, bundle().getFullPathName());
    if (types.isEmpty())
        return {};

    juce::String error;
    auto instance = format.createInstanceFromDescription (*types[0], sampleRate, blockSize, error);
    return instance;
}

juce::Array<juce::AudioProcessorParameter*> ownParameters (juce::AudioPluginInstance& plugin)
{
    juce::Array<juce::AudioProcessorParameter*> result;
    for (auto* p : plugin.getParameters())
    {
        const auto name = p->getName (100);
        const bool foreignBypass = p == plugin.getBypassParameter() && name != "Bypass (Delay-Compensated)";
        if (name.startsWith ("MIDI CC ") || name == "Program" || foreignBypass)
            continue;
        result.add (p);
    }
    return result;
}

juce::AudioProcessorParameter* findParameter (juce::AudioPluginInstance& plugin, const juce::String& name, int occurrence)
{
    for (auto* p : ownParameters (plugin))
        if (p->getName (100) == name && occurrence-- == 0)
            return p;
    return nullptr;
}

void pumpMessages (int milliseconds)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
}
}
