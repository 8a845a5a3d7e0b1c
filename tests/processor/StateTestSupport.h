#pragma once

#include <gtest/gtest.h>
#include "processor/TorvalProcessor.h"
#include "support/ProcessorFixture.h"

#include <vector>

// What a state operation may change: every parameter, the preset identity, the A/B table,
// the status line and the undo history.
struct StateSnapshot
{
    std::vector<float> values;
    juce::String name, status;
    int genre = 0, program = 0, activeSlot = 0;
    juce::StringArray undo, redo;

    static StateSnapshot of (TorvalProcessor& p)
    {
        StateSnapshot s;
        for (auto* param : p.getParameters())
            s.values.push_back (getParam (p, dynamic_cast<juce::RangedAudioParameter*> (param)->getParameterID()));
        s.name = p.presetName;
        s.status = p.statusMessage;
        s.genre = p.genreIndex.load();
        s.program = p.currentProgram.load();
        s.activeSlot = p.activeAbSlot;
        s.undo = p.undoManager.getUndoDescriptions();
        s.redo = p.undoManager.getRedoDescriptions();
        return s;
    }

    bool operator== (const StateSnapshot& o) const
    {
        return values == o.values && name == o.name && status == o.status && genre == o.genre
            && program == o.program && activeSlot == o.activeSlot && undo == o.undo && redo == o.redo;
    }
};

inline juce::RangedAudioParameter& paramAt (TorvalProcessor& p, int index)
{
    return *dynamic_cast<juce::RangedAudioParameter*> (p.getParameters()[index]);
}

inline float defaultOf (TorvalProcessor& p, const juce::String& id)
{
    auto* param = p.apvts.getParameter (id);
    return param->convertFrom0to1 (param->getDefaultValue());
}

// What a parameter makes of a real value: snapped to its interval and clamped into its range.
inline float snapped (TorvalProcessor& p, const juce::String& id, float value)
{
    auto* param = p.apvts.getParameter (id);
    return param->convertFrom0to1 (param->convertTo0to1 (value));
}

// Moves every parameter to a reproducible position away from its default.
inline void moveEveryParameter (TorvalProcessor& p, int seed)
{
    juce::Random rng (seed);
    for (auto* param : p.getParameters())
    {
        auto& ranged = *dynamic_cast<juce::RangedAudioParameter*> (param);
        const auto def = ranged.getDefaultValue();
        auto v = rng.nextFloat();
        if (std::abs (v - def) < 0.2f)
            v = def < 0.5f ? 0.9f : 0.1f;
        ranged.beginChangeGesture();
        ranged.setValueNotifyingHost (v);
        ranged.endChangeGesture();
    }
}

// A user preset or state document: "PARAMS" with the given root attributes and PARAM children.
inline std::unique_ptr<juce::XmlElement> makeStateXml (std::initializer_list<std::pair<const char*, const char*>> params,
                                                       std::initializer_list<std::pair<const char*, const char*>> attributes = {})
{
    auto xml = std::make_unique<juce::XmlElement> ("PARAMS");
    for (const auto& a : attributes)
        xml->setAttribute (a.first, a.second);
    for (const auto& pv : params)
    {
        auto* child = xml->createNewChildElement ("PARAM");
        child->setAttribute ("id", pv.first);
        child->setAttribute ("value", pv.second);
    }
    return xml;
}

inline juce::MemoryBlock hostStateOf (const juce::XmlElement& xml)
{
    juce::MemoryBlock block;
    juce::AudioProcessor::copyXmlToBinary (xml, block);
    return block;
}

inline void restoreHostState (TorvalProcessor& p, const juce::MemoryBlock& block)
{
    p.setStateInformation (block.getData(), (int) block.getSize());
}
