/*
 * Builds the processor: the parameter state, the raw-value cache, parameter listeners, an
 * id-sorted list of live values for the host state, a MIDI map read from its file, and a 50 ms
 * timer. The constructor also reports a first latency. Factory presets serve as the host's
 * programs. Only stereo in and out is accepted. parameterChanged only records that something
 * changed and at which processed sample.
 */
#include "TorvalProcessor.h"

#include "ParamHelpers.h"
#include "StateReading.h"
#include "editor/VelmTorvalEditor.h"
#include "presets/FactoryPresets.h"

#include <algorithm>

TorvalProcessor::TorvalProcessor()
    : AudioProcessor (BusesProperties()
                          .withInput ("Input", juce::AudioChannelSet::stereo(), true)
                          .withOutput ("Output", juce::AudioChannelSet::stereo(), true)),
      apvts (*this, &undoManager, "PARAMS", ParamHelpers::createLayout())
{
    hostReports = HostReports::make (*this);
    rawParams = std::make_unique<RawParams>();
    // Index i of the cache takes the live value of ids[i]; an id the layout lacks leaves a null
    // pointer, which RawParams::get reads as 0.
    for (size_t i = 0; i < RawParams::ids.size(); ++i)
        rawParams->values[i] = apvts.getRawParameterValue (RawParams::ids[i]);

    // Monitor parameters get no listener, so moving them never marks the parameters as changed.
    for (auto* p : getParameters())
        if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (p))
            if (! ParamHelpers::isMonitorParameter (ranged->getParameterID()))
                apvts.addParameterListener (ranged->getParameterID(), this);

    // The parameter state's tree lists its parameters sorted by id.
    for (auto* p : getParameters())
        if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (p))
            stateValues.emplace_back (ranged->getParameterID(), apvts.getRawParameterValue (ranged->getParameterID()));
    // Each pair keeps an id with its live value, so the host state can be written by walking this
    // list in order.
    std::sort (stateValues.begin(), stateValues.end(),
               [] (const auto& a, const auto& b) { return a.first.compare (b.first) < 0; });

    {
        // Every parameter goes in, in the processor's order; one that is not ranged is passed as
        // nullptr.
        std::vector<juce::RangedAudioParameter*> ranged;
        for (auto* p : getParameters())
            ranged.push_back (dynamic_cast<juce::RangedAudioParameter*> (p));
        auto map = std::make_unique<MidiMap> (std::move (ranged), "VELM TORVAL");
        // When the map file is missing or unreadable, loading is skipped.
        if (auto xml = StateReading::parseXmlFile (map->getFile()))
            map->loadFromTree (juce::ValueTree::fromXml (*xml), false);
        midiMap = std::move (map);
    }

    // Prepared at the starting rate of 44100; prepareToPlay prepares them again at the host's
    // rate.
    inputAnalysis.prepare (sampleRate);
    outputAnalysis.prepare (sampleRate);

    // The host's bypass is the delay-compensated `bypass` parameter; hosts read the latency
    // before they prepare, so it is reported for the starting rate already.
    bypassParameter = apvts.getParameter ("bypass");
    setLatencySamples (latencyForRate (sampleRate));

    startTimer (50);
}

TorvalProcessor::~TorvalProcessor()
{
    // A host destroying the plug-in on its own thread must not pull it from under a timer callback.
    if (! juce::MessageManager::existsAndIsCurrentThread()
        && juce::MessageManager::getInstanceWithoutCreating() != nullptr)
        destructionLock.emplace();

    // The timer is stopped before the listeners are removed, so no tick runs against a
    // half-torn-down processor.
    stopTimer();

    for (auto* p : getParameters())
        if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (p))
            apvts.removeParameterListener (ranged->getParameterID(), this);
}

juce::AudioProcessorEditor* TorvalProcessor::createEditor()
{
    return new VelmTorvalEditor (*this);
}

int TorvalProcessor::getNumPrograms()
{
    return (int) getFactoryPresets().size();
}

const juce::String TorvalProcessor::getProgramName (int index)
{
    const auto& table = getFactoryPresets();
    // An index outside the preset table gives an empty name.
    if (index < 0 || index >= (int) table.size())
        return {};
    return table[(size_t) index].name;
}

bool TorvalProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    return layouts.getMainOutputChannelSet() == juce::AudioChannelSet::stereo()
        && layouts.getMainInputChannelSet() == juce::AudioChannelSet::stereo();
}

void TorvalProcessor::parameterChanged (const juce::String&, float)
{
    // Both are atomics, so this may run on any thread. The change is stamped with the running
    // sample count, not with a clock time.
    parametersChanged = true;
    lastChangeSample = samplesProcessed.load();
}

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new TorvalProcessor();
}
