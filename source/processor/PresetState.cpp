#include "TorvalProcessor.h"

#include "HostThreads.h"
#include "ParamHelpers.h"
#include "StateReading.h"
#include "assistant/GenreTables.h"
#include "presets/FactoryPresets.h"
#include "ui/UndoNames.h"

#include <cmath>

namespace
{
    // The identity (name, genre, program) of a preset load, as the undo manager sees it.
    // The parameter values of the step are recorded by the parameter state itself.
    struct IdentitySwap : public juce::UndoableAction
    {
        IdentitySwap (std::function<void()> redo, std::function<void()> undoIt, bool skipFirst)
            : redoAction (std::move (redo)), undoAction (std::move (undoIt)), skipFirstPerform (skipFirst) {}

        bool perform() override
        {
            if (! skipFirstPerform)
                redoAction();
            skipFirstPerform = false;
            return true;
        }

        bool undo() override
        {
            undoAction();
            return true;
        }

        std::function<void()> redoAction;
        std::function<void()> undoAction;
        bool skipFirstPerform = false;
    };
}

//==============================================================================
void TorvalProcessor::applyPreset (const std::function<std::optional<float> (const juce::String&)>& valueOf,
                                   const juce::String& name, int genre, int program)
{
    for (auto& s : suggestions)
        s.auditioning = false;

    // Values still waiting for the parameter state's timer belong to the step before this one.
    apvts.copyState();
    undoManager.beginNewTransaction (velm::torval::ui::makeTransactionName ("PRESET  " + name));

    for (auto* p : getParameters())
    {
        auto* param = dynamic_cast<juce::RangedAudioParameter*> (p);
        if (param == nullptr || ParamHelpers::isMonitorParameter (param->getParameterID()))
            continue;

        auto value = valueOf (param->getParameterID());
        if (value && ! std::isfinite (*value))
            value.reset();

        ParamHelpers::setWithGesture (*param, value ? *value : param->convertFrom0to1 (param->getDefaultValue()));
    }

    const auto oldName = presetName;
    const auto oldGenre = genreIndex.load();
    const auto oldProgram = currentProgram.load();

    auto identity = [this] (const juce::String& n, int g, int prog)
    {
        return [this, n, g, prog]
        {
            {
                const juce::ScopedLock sl (identityLock);
                presetName = n;
                genreIndex = g;
                currentProgram = prog;
            }
            outputMeter.resetRequested = true;
            inputMeter.resetRequested = true;
            maxTruePeakDb = -100.0f;
        };
    };

    auto redo = identity (name, genre, program);
    redo();
    undoManager.perform (new IdentitySwap (redo, identity (oldName, oldGenre, oldProgram), true));

    // The parameter state records changed values on its own timer, up to half a second later;
    // by then another step may be open. Write them now, into this step.
    apvts.copyState();
    switchSync.snapAll();
}

void TorvalProcessor::loadFactoryPreset (int index)
{
    const auto& table = getFactoryPresets();
    if (index < 0 || index >= (int) table.size())
        return;

    const auto& row = table[(size_t) index];
    applyPreset ([&row] (const juce::String& id) -> std::optional<float>
                 {
                     for (const auto& v : row.values)
                         if (v.id == id)
                             return v.value;
                     return std::nullopt;
                 },
                 row.name, row.genre, index);
}

void TorvalProcessor::setCurrentProgram (int index)
{
    // The audio thread never waits for the message thread: the timer loads the program instead.
    if (HostThreads::ProcessingScope::isCurrentThread (processingThread))
    {
        pendingHostProgram.store (index);
        return;
    }

    HostThreads::callOnMessageThread ([this, index] { loadHostProgram (index); });
}

void TorvalProcessor::loadHostProgram (int index)
{
    if (index < 0 || index >= getNumPrograms())
        return;

    if (hostReports->runUnreported ([this, index] { loadFactoryPreset (index); }))
    {
        samplesWhenHeldBack = samplesProcessed.load();
        heldBackSince = juce::Time::getMillisecondCounter();
        valuesHeldBack = true;
    }
}

bool TorvalProcessor::heldBackIsDue() const
{
    // Before it has played, a DAW may be reopening a session: its saved state comes next, however long
    // that takes, and then the first block. Once it plays, a restore that follows the pick at once (an
    // undo, another snapshot) still drops them.
    constexpr juce::uint32 restoreWindowMs = 50;
    if (! valuesHeldBack.load())
        return false;
    if (samplesProcessed.load() > samplesWhenHeldBack)
        return true;
    return samplesWhenHeldBack > 0 && juce::Time::getMillisecondCounter() - heldBackSince >= restoreWindowMs;
}

void TorvalProcessor::reportHeldBackValues()
{
    if (! valuesHeldBack.exchange (false))
        return;

    for (auto* p : getParameters())
    {
        auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (p);
        if (ranged == nullptr || ParamHelpers::isMonitorParameter (ranged->getParameterID()))
            continue;

        // The value stays as it is; the host is told it.
        p->beginChangeGesture();
        p->sendValueChangedMessageToListeners (p->getValue());
        p->endChangeGesture();
    }
}

bool TorvalProcessor::loadUserPreset (const juce::File& file)
{
    const auto xml = StateReading::parseXmlFile (file);
    if (xml == nullptr)
        return false;

    const auto tree = juce::ValueTree::fromXml (*xml);
    if (! tree.hasType (apvts.state.getType()))
        return false;

    const int p = tree.getProperty ("program", 0);
    const int factory = tree.getProperty ("factory", p);
    const auto genre = juce::jlimit (0, (int) genreTargets().size() - 1, p);
    // The stored index is only a hint; the host must never be told a program outside its list.
    const auto program = juce::jlimit (0, juce::jmax (0, getNumPrograms() - 1), factory);

    applyPreset ([&tree] (const juce::String& id) -> std::optional<float>
                 {
                     for (const auto& child : tree)
                         if (child.getProperty ("id").toString() == id && child.hasProperty ("value"))
                             return StateReading::finiteValue (child.getProperty ("value"));
                     return std::nullopt;
                 },
                 file.getFileNameWithoutExtension(), genre, program);
    return true;
}

//==============================================================================
void TorvalProcessor::selectAbSlot (int slot)
{
    if ((slot != 0 && slot != 1) || slot == activeAbSlot)
        return;

    for (auto& s : suggestions)
        s.auditioning = false;

    abSlots[activeAbSlot] = copyPresetState();
    if (! abSlots[slot].isValid())
        abSlots[slot] = abSlots[activeAbSlot].createCopy();

    const juce::String monitorIds[] { "bypass", "levelMatch" };
    float monitorValues[2] {};
    for (size_t i = 0; i < 2; ++i)
        if (auto* raw = apvts.getRawParameterValue (monitorIds[i]))
            monitorValues[i] = raw->load();

    // Restore with the monitoring values already in place, so they never flip, not even for one block.
    auto incoming = abSlots[slot].createCopy();
    for (size_t i = 0; i < 2; ++i)
    {
        auto child = incoming.getChildWithProperty ("id", monitorIds[i]);
        if (child.isValid())
            child.setProperty ("value", monitorValues[i], nullptr);
    }
    restorePresetState (incoming);

    for (size_t i = 0; i < 2; ++i)
        if (auto* param = apvts.getParameter (monitorIds[i]))
            ParamHelpers::setWithGesture (*param, monitorValues[i]);

    // Whatever the restore left for the parameter state's timer must not reappear as an undo step.
    apvts.copyState();
    undoManager.clearUndoHistory();

    activeAbSlot = slot;
    statusMessage = juce::String ("Now on ") + (slot == 0 ? "A" : "B") + ". Tip: turn Level Match on for a fair comparison.";
}
