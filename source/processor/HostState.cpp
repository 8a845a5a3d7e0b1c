#include "TorvalProcessor.h"

#include "HostThreads.h"
#include "ModuleTables.h"
#include "StateReading.h"
#include "assistant/GenreTables.h"

juce::ValueTree TorvalProcessor::copyPresetState()
{
    auto state = apvts.copyState();
    state.setProperty ("program", genreIndex.load(), nullptr);
    state.setProperty ("factory", currentProgram.load(), nullptr);
    state.setProperty ("presetName", presetName, nullptr);
    state.setProperty ("version", JucePlugin_VersionString, nullptr);
    return state;
}

void TorvalProcessor::restorePresetState (const juce::ValueTree& state)
{
    if (! state.isValid() || ! state.hasType (apvts.state.getType()))
        return;

    const int p = state.getProperty ("program", 0);
    // A stored index outside the program list would be reported to the host as the current
    // program and would stop NEXT / PREVIOUS from stepping.
    const int factory = state.getProperty ("factory", p);
    const auto program = juce::jlimit (0, juce::jmax (0, getNumPrograms() - 1), factory);
    const auto name = state.hasProperty ("presetName") ? state.getProperty ("presetName").toString()
                                                       : getProgramName (program);
    {
        const juce::ScopedLock sl (identityLock);
        genreIndex = juce::jlimit (0, (int) genreTargets().size() - 1, p);
        currentProgram = program;
        presetName = name;
    }

    auto copy = state.createCopy();
    StateReading::dropNonFiniteValues (copy);
    apvts.replaceState (copy);
    switchSync.snapAll();
}

//==============================================================================
juce::ValueTree TorvalProcessor::createHostState()
{
    // The same layout as copyPresetState(): the type and properties of the parameter state's tree,
    // one PARAM child per parameter.
    juce::ValueTree state ("PARAMS");
    {
        const juce::ScopedLock sl (identityLock);
        state.setProperty ("program", genreIndex.load(), nullptr);
        state.setProperty ("factory", currentProgram.load(), nullptr);
        state.setProperty ("presetName", presetName, nullptr);
    }
    state.setProperty ("version", JucePlugin_VersionString, nullptr);

    for (const auto& [id, value] : stateValues)
    {
        juce::ValueTree child ("PARAM");
        child.setProperty ("id", id, nullptr);
        child.setProperty ("value", value->load(), nullptr);
        state.appendChild (child, nullptr);
    }
    return state;
}

void TorvalProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    // Hosts call this from any thread, on every autosave: it waits for nobody and leaves the message
    // thread's parameter tree and undo history alone.
    auto state = createHostState();
    state.appendChild (midiMap->createTree(), nullptr);

    if (auto xml = state.createXml())
        copyXmlToBinary (*xml, destData);
}

void TorvalProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    const auto xml = StateReading::parseXml (StateReading::hostStateText (data, sizeInBytes));
    if (xml == nullptr)
        return;

    auto state = juce::ValueTree::fromXml (*xml);

    HostThreads::callSerialised ([this, &state]
    {
        const auto midi = state.getChildWithName ("MIDI_MAP");
        if (midi.isValid())
        {
            midiMap->loadFromTree (midi, true);
            state.removeChild (midi, nullptr);
        }

        restorePresetState (state);
    });
}

//==============================================================================
static juce::File dataFolder()
{
    return juce::File::getSpecialLocation (juce::File::userMusicDirectory)
        .getChildFile ("Morvane")
        .getChildFile ("VELM TORVAL");
}

juce::File TorvalProcessor::getUserPresetFolder()
{
    return dataFolder().getChildFile ("Presets");
}

juce::File TorvalProcessor::getTemplateFolder (int module)
{
    const auto templates = dataFolder().getChildFile ("Templates");
    if (module < 0 || module >= velm::torval::numModules)
        return templates;

    return templates.getChildFile (moduleNames[module]);
}
