#include "TorvalProcessor.h"

#include "HostThreads.h"
#include "ModuleTables.h"
#include "ParamHelpers.h"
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
    const auto wanted = copy.createCopy(); // the restore writes the values it reached into its tree
    apvts.replaceState (copy);

    // The parameter state sets each value through its normalised form, which on a skewed range can
    // land a float step away: a host that saves again right after a restore must get the same bytes.
    for (const auto& child : wanted)
    {
        auto* param = apvts.getParameter (child.getProperty ("id").toString());
        if (param == nullptr || ! child.hasProperty ("value"))
            continue;

        const auto value = (float) (double) child.getProperty ("value");
        if (apvts.getRawParameterValue (param->getParameterID())->load() == value)
            continue;

        if (const auto normalised = ParamHelpers::exactNormalised (*param, value))
            param->setValueNotifyingHost (*normalised);
    }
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
    // Hosts call this from any thread, on every autosave: it leaves the message thread's parameter tree
    // and undo history alone, and waits only while a program change the host asked for (by MIDI or from
    // inside a block) is still to be loaded, so that the state holds it, or while values of one are held
    // back, so that the host's own view of them matches the state it gets.
    if ((hasPendingProgramChange() || valuesHeldBack.load())
        && ! HostThreads::ProcessingScope::isCurrentThread (processingThread))
        HostThreads::callOnMessageThread ([this]
        {
            applyMailboxes();
            reportHeldBackValues();
        });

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
        // Program changes asked for before the restore must not land after it, nor the values of one
        // the host picked just before (as a DAW does when it reopens a session).
        pendingHostProgram = -1;
        valuesHeldBack = false;
        midiMap->pendingProgram = -1;
        midiMap->pendingAction = -1;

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
