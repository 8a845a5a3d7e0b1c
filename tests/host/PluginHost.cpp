/*
 * Loads the built VST3 bundle through JUCE's host classes and reads values out of an instance.
 * load takes the first plug-in type found in the bundle. ownParameters filters the host's
 * parameter list, and findParameter searches that filtered list. pluginState decodes the host's
 * state XML, base64-decodes its IComponent child, and hands those bytes to pluginStateIn.
 */
#include "PluginHost.h"

#include <cstring>

namespace host
{
juce::File bundle()
{
    // VELM_BUNDLE picks another build of the bundle, so a benchmark can compare two builds.
    const auto other = juce::SystemStats::getEnvironmentVariable ("VELM_BUNDLE", {});
    return juce::File (other.isNotEmpty() ? other : juce::String (VELM_VST3_BUNDLE));
}

std::unique_ptr<juce::AudioPluginInstance> load (double sampleRate, int blockSize)
{
    juce::VST3PluginFormat format;
    juce::OwnedArray<juce::PluginDescription> types;
    format.findAllTypesForFile (types, bundle().getFullPathName());
    if (types.isEmpty())
        return {};

    juce::String error;
    // On failure the instance is null and the error text is dropped, so callers only test for
    // nullptr.
    auto instance = format.createInstanceFromDescription (*types[0], sampleRate, blockSize, error);
    return instance;
}

juce::Array<juce::AudioProcessorParameter*> ownParameters (juce::AudioPluginInstance& plugin)
{
    juce::Array<juce::AudioProcessorParameter*> result;
    for (auto* p : plugin.getParameters())
    {
        const auto name = p->getName (100);
        // A bypass parameter is kept only when its name is the plug-in's own bypass switch.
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

std::unique_ptr<juce::AudioPluginInstance> loadWithStateOf (juce::AudioPluginInstance& source)
{
    juce::MemoryBlock state;
    source.getStateInformation (state);

    // A source that was never prepared reports rate 0, so 44100 Hz is used instead. The block size
    // is always 512.
    auto fresh = load (source.getSampleRate() > 0.0 ? source.getSampleRate() : 44100.0, 512);
    if (fresh != nullptr)
    {
        fresh->setStateInformation (state.getData(), (int) state.getSize());
        pumpMessages();
    }
    return fresh;
}

std::unique_ptr<juce::XmlElement> pluginState (juce::AudioPluginInstance& plugin)
{
    juce::MemoryBlock block;
    plugin.getStateInformation (block);
    const auto outer = juce::AudioProcessor::getXmlFromBinary (block.getData(), (int) block.getSize());
    if (outer == nullptr || outer->getChildByName ("IComponent") == nullptr)
        return {};

    juce::MemoryBlock component;
    component.fromBase64Encoding (outer->getChildByName ("IComponent")->getAllSubText());
    return pluginStateIn (component);
}

std::unique_ptr<juce::XmlElement> pluginStateIn (const juce::MemoryBlock& component)
{
    const auto* bytes = static_cast<const char*> (component.getData());
    // The search stops when nine or fewer bytes remain from i. The first match of the marker is
    // decoded from that point to the end of the block.
    for (size_t i = 0; i + 8 < component.getSize(); ++i)
        if (std::memcmp (bytes + i, "VC2!", 4) == 0)
            return juce::AudioProcessor::getXmlFromBinary (bytes + i, (int) (component.getSize() - i));
    return {};
}

void pumpMessages (int milliseconds)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
}
}
