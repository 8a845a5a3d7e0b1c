/*
 * Maps MIDI controllers to plugin parameters or to the three preset actions, and keeps that map as
 * XML. The map is a flat table of 2048 atomic slots, one per channel and controller, each holding
 * target + 1. loadFromTree and createTree convert between that table and a "MIDI_MAP" tree, and
 * save writes the tree to getFile. On the audio thread, processMidi decodes each event and passes
 * controller messages to handleController, which finishes a pending learn or drives the linked
 * target. Actions and program changes are left in atomics for the message thread to pick up.
 */
#include "MidiMap.h"

namespace
{
    // A toggle or action fires only when a controller crosses from below 64 to 64 or more: 0 then
    // 127 fires, but 127 then 100 does not.
    constexpr int risingThreshold = 64;

    // Reads an int attribute wide, so that huge numbers clamp instead of wrapping around.
    juce::int64 intProperty (const juce::ValueTree& tree, const juce::Identifier& name, juce::int64 fallback)
    {
        // A missing attribute gives a null pointer and so the fallback; a present one is read as
        // int64.
        const auto* value = tree.getPropertyPointer (name);
        return value != nullptr ? static_cast<juce::int64> (*value) : fallback;
    }
}

juce::String midiTargetName (const juce::Array<juce::AudioProcessorParameter*>& parameters, int target)
{
    // Indices below midiActionBase that fit the array name parameters, and a null entry gives an
    // empty name; other indices go to the switch, so an out-of-range parameter index also comes
    // back empty.
    if (target >= 0 && target < midiActionBase && target < parameters.size())
    {
        if (auto* p = parameters[target])
            return p->getName (40);
        return {};
    }

    switch (target)
    {
        case midiActionBase + 0: return "NEXT PRESET";
        case midiActionBase + 1: return "PREVIOUS PRESET";
        case midiActionBase + 2: return "A / B";
        default: return {};
    }
}

MidiMap::MidiMap (std::vector<juce::RangedAudioParameter*> parameters, juce::String folder)
    : params (std::move (parameters)), folderName (std::move (folder))
{
    for (auto& entry : map)
        entry.store (0);
}

juce::File MidiMap::getFile() const
{
    return juce::File::getSpecialLocation (juce::File::userMusicDirectory)
        .getChildFile ("Morvane")
        .getChildFile (folderName)
        .getChildFile ("MIDI Map.xml");
}

int MidiMap::findParameter (const juce::String& paramId) const
{
    if (paramId.isEmpty())
        return -1;

    for (size_t i = 0; i < params.size(); ++i)
        if (params[i] != nullptr && params[i]->getParameterID() == paramId)
            return static_cast<int> (i);

    return -1;
}

void MidiMap::loadFromTree (const juce::ValueTree& tree, bool saveAfter)
{
    if (! tree.hasType ("MIDI_MAP"))
        return;

    // The table is emptied first, so links missing from the tree are dropped rather than kept.
    for (auto& entry : map)
        entry.store (0);

    for (const auto& child : tree)
    {
        const auto channel = intProperty (child, "channel", 1);
        const auto cc = intProperty (child, "cc", 0);

        int target = -1;
        // An "action" attribute takes precedence over "param"; an unknown action or parameter ID
        // leaves target at -1 and the child is skipped.
        if (child.hasProperty ("action"))
        {
            // Only the known actions; anything else would name no action or pose as a parameter.
            const auto action = intProperty (child, "action", -1);
            if (action >= 0 && action < midiNumActions)
                target = midiActionBase + static_cast<int> (action);
        }
        else
        {
            target = findParameter (child.getProperty ("param").toString());
        }

        if (target < 0)
            continue;

        // Out-of-range file values land on an edge slot instead of outside the table: channel 3,
        // cc 7 gives (3 - 1) * 128 + 7 = 263, and channel 40 clamps to 16. A later child for the
        // same slot overwrites an earlier one.
        const auto slot = (juce::jlimit<juce::int64> (1, 16, channel) - 1) * 128 + juce::jlimit<juce::int64> (0, 127, cc);
        map[static_cast<size_t> (slot)].store (target + 1);
    }

    if (saveAfter)
        save();
}

juce::ValueTree MidiMap::createTree() const
{
    juce::ValueTree tree ("MIDI_MAP");

    for (const auto& link : getLinks())
    {
        juce::ValueTree child ("LINK");
        child.setProperty ("channel", link.channel, nullptr);
        child.setProperty ("cc", link.cc, nullptr);

        // Parameters are stored by ID, not by index. A target that is neither an action nor an
        // existing parameter writes a LINK with only channel and cc, and loadFromTree skips it
        // because an empty ID finds nothing.
        if (link.target >= midiActionBase)
            child.setProperty ("action", link.target - midiActionBase, nullptr);
        else if (link.target < static_cast<int> (params.size()) && params[static_cast<size_t> (link.target)] != nullptr)
            child.setProperty ("param", params[static_cast<size_t> (link.target)]->getParameterID(), nullptr);

        tree.appendChild (child, nullptr);
    }

    return tree;
}

void MidiMap::save() const
{
    const auto file = getFile();
    // If the folder cannot be created, nothing is written; a folder that already exists does not
    // count as a failure.
    if (file.getParentDirectory().createDirectory().failed())
        return;

    if (auto xml = createTree().createXml())
        xml->writeTo (file);
}

std::vector<MidiLink> MidiMap::getLinks() const
{
    std::vector<MidiLink> links;

    for (int slot = 0; slot < numSlots; ++slot)
    {
        const int entry = map[static_cast<size_t> (slot)].load();
        if (entry != 0)
            links.push_back ({ slot / 128 + 1, slot % 128, entry - 1 });
    }

    return links;
}

void MidiMap::processMidi (juce::MidiBuffer& midi) noexcept
{
    for (const auto metadata : midi)
    {
        if (metadata.numBytes < 1)
            continue;

        const auto* data = metadata.data;
        const int status = data[0];

        // Short events are dropped; data bytes are 7-bit, so a stray high bit cannot reach past the table.
        if ((status & 0xF0) == 0xB0 && metadata.numBytes >= 3)
            handleController (status & 0x0F, data[1] & 0x7F, data[2] & 0x7F);
        else if ((status & 0xF0) == 0xC0 && metadata.numBytes >= 2)
            pendingProgram.store (data[1] & 0x7F);
    }

    // Every event, mapped or not, is gone from the buffer after this.
    midi.clear();
}

void MidiMap::handleController (int channel, int controller, int value) noexcept
{
    // The channel is 0 to 15 and the controller 0 to 127, so the slot is 0 to 2047.
    const auto slot = static_cast<size_t> (channel * 128 + controller);

    // The last value is updated even while learning or for unmapped slots, so later edge tests
    // compare against the true previous value. Because it starts at 0, the first message of 64 or
    // more counts as rising.
    const int old = lastCcValue[slot];
    lastCcValue[slot] = static_cast<juce::uint8> (value);

    const int learning = learnTarget.load();
    if (learning >= 0)
    {
        // Keep each learned target in one slot only.
        for (auto& entry : map)
            if (entry.load() == learning + 1)
                entry.store (0);

        // This overwrites whatever target the slot held. The message that completes a learn does
        // not also move the parameter.
        map[slot].store (learning + 1);
        lastLearnedSlot.store (static_cast<int> (slot) + 1);
        learnTarget.store (-1);
        return;
    }

    const int target = map[slot].load() - 1;
    if (target < 0)
        return;

    const bool risingEdge = old < risingThreshold && value >= risingThreshold;

    if (target >= midiActionBase)
    {
        // If several actions fire in one buffer, only the last one stays pending.
        if (risingEdge)
            pendingAction.store (target - midiActionBase);
        return;
    }

    if (target >= static_cast<int> (params.size()))
        return;

    auto* param = params[static_cast<size_t> (target)];
    if (param == nullptr)
        return;

    // A two-state parameter flips on a rising edge, so 0.7 becomes 0. Other parameters follow the
    // controller linearly: 64 gives 64 / 127 ≈ 0.504.
    if (param->isBoolean() || param->getNumSteps() == 2)
    {
        if (risingEdge)
            param->setValueNotifyingHost (param->getValue() >= 0.5f ? 0.0f : 1.0f);
    }
    else
    {
        param->setValueNotifyingHost (static_cast<float> (value) / 127.0f);
    }
}
