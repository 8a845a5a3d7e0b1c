/*
 * Runs the processor's message-thread housekeeping on each timer tick: MIDI and host mailboxes
 * first, then the analysers, then two slower jobs driven by the output analysis. Limiter gain is
 * corrected pass by pass toward the loudness target, and the assistant's suggestions are rebuilt
 * every 30 ticks. A pending parameter change holds both jobs back, and an active loudness run
 * blocks the refresh. Each mailbox is emptied by exchange, so each request is acted on once.
 */
#include "processor/TorvalProcessor.h"

#include "GenreTables.h"
#include "Suggestions.h"
#include "presets/FactoryPresets.h"

#include <cmath>

namespace
{
    constexpr int ticksPerRefresh = 30; // 1.5 s at 50 ms
    // The stop check sees the pass count already incremented, so a run makes at most three gain
    // corrections.
    constexpr int maxLoudnessPasses = 3;
    constexpr float maxLimiterGainDb = 24.0f;
}

void TorvalProcessor::timerCallback()
{
    applyMailboxes();
    if (heldBackIsDue() && ! released.load())
        reportHeldBackValues();
    timerTick();
}

bool TorvalProcessor::hasPendingProgramChange() const
{
    // -1 marks an empty mailbox; the applying flag keeps this true while applyMailboxes runs,
    // after its exchanges have already emptied the mailboxes.
    return applyingMailboxes.load() || pendingHostProgram.load() >= 0 || midiMap->pendingProgram.load() >= 0
        || midiMap->pendingAction.load() >= 0;
}

void TorvalProcessor::applyMailboxes()
{
    // Sets applyingMailboxes for the whole call and clears it on every return, covering the gap
    // between the exchanges and the loads they trigger.
    struct Applying
    {
        explicit Applying (std::atomic<bool>& f) : flag (f) { flag = true; }
        ~Applying() { flag = false; }
        std::atomic<bool>& flag;
    } applying { applyingMailboxes };

    // 1. Take every MIDI mailbox before acting on any of them.
    int learned = midiMap->lastLearnedSlot.exchange (0);
    // 0 means nothing learned, and out-of-range values are dropped the same way. Slots are 1-based
    // and map entries hold target + 1, so an empty entry gives -1.
    if (learned > MidiMap::numSlots)
        learned = 0;
    int learnedTarget = -1;
    if (learned >= 1)
    {
        learnedTarget = midiMap->map[(size_t) (learned - 1)].load() - 1;
        midiMap->save();
    }
    const int action = midiMap->pendingAction.exchange (-1);
    const int program = midiMap->pendingProgram.exchange (-1);
    const int hostProgram = pendingHostProgram.exchange (-1);

    // 2. Learn feedback.
    if (learned >= 1)
    {
        const int slot = learned - 1;
        // The slot packs CC and channel: learned 130 gives slot 129, so CC 1 on channel 2.
        statusMessage = "MIDI  |  " + midiTargetName (getParameters(), learnedTarget) + "  <  CC "
                        + juce::String (slot % 128) + ", CHANNEL " + juce::String (slot / 128 + 1);
    }

    // 3. Program changes: the host's (chosen inside processBlock), then MIDI's.
    if ((unsigned int) hostProgram < (unsigned int) getNumPrograms())
        loadHostProgram (hostProgram);

    // The unsigned cast turns -1 into a huge value, so one compare rejects both an empty mailbox
    // and an out-of-range program; programs past the factory list change only the status text.
    if ((unsigned int) program < (unsigned int) getNumPrograms())
    {
        if ((size_t) program < getFactoryPresets().size())
            loadFactoryPreset (program);
        statusMessage = "MIDI  |  PROGRAM " + juce::String (program) + "  |  " + presetName;
    }

    // 4. MIDI actions: NEXT, PREVIOUS, A / B.
    if (action == 2)
    {
        selectAbSlot (1 - activeAbSlot);
        statusMessage = juce::String ("MIDI  |  ") + (activeAbSlot == 0 ? "A" : "B");
    }
    else if (action == 0 || action == 1)
    {
        const int n = getNumPrograms();
        if (n > 0)
        {
            // Previous adds n - 1 rather than subtracting, so the index wraps without going
            // negative: with 10 programs, previous from 0 gives 9.
            const int i = (currentProgram.load() + (action == 0 ? 1 : n - 1)) % n;
            if (i >= 0 && (size_t) i < getFactoryPresets().size())
                loadFactoryPreset (i);
        }
        statusMessage = "MIDI  |  " + presetName;
    }
}

void TorvalProcessor::timerTick()
{
    // 5. Drain the analysers with the current crossovers.
    const float lowSplit = rawParams->get (RawParams::xoLow);
    const float highSplit = rawParams->get (RawParams::xoHigh);
    if (captureInput.load())
        inputAnalysis.processPending (lowSplit, highSplit);
    outputAnalysis.processPending (lowSplit, highSplit);

    // 6. Restart the output analysis half a second after a change, else keep the limiter average.
    if (parametersChanged.load()
        && samplesProcessed.load() - lastChangeSample.load() > (juce::int64) (sampleRate * 0.5))
    {
        // Reached once half a second of audio has passed since the last change (24000 samples at
        // 48 kHz), so the analysis restarts after the parameters settle.
        parametersChanged = false;
        outputAnalysis.reset();
        limiterReductionSum = 0.0;
        limiterReductionCount = 0;
    }
    else if (outputMeter.momentaryLufs.load() > -50.0f)
    {
        // Only audio above -50 LUFS momentary adds to the average, so silence does not dilute it.
        limiterReductionSum += (double) limiterReductionDb.load();
        ++limiterReductionCount;
    }

    // 7. Automatic loudness passes toward the target (never while the host has the plug-in deactivated).
    if (autoLoudnessActive && ! parametersChanged.load() && ! released.load())
    {
        AnalysisSnapshot snapshot;
        outputAnalysis.getSnapshot (snapshot);
        const double needed = autoLoudnessPass == 0 ? 10.0 : 8.0;

        if (snapshot.seconds >= needed && snapshot.integratedLufs > -70.0f)
        {
            const float gain = rawParams->get (RawParams::limGain);
            const float target = rawParams->get (RawParams::targetLufs);
            const float measured = snapshot.integratedLufs;

            // Loudness change per dB of gain since the last pass, clamped to 0.25..1 and kept at 1
            // if the gain barely moved: gain 6 to 8 dB with -12 to -11 LUFS gives 0.5, so toward
            // -9 LUFS the next gain is 8 + 2 / 0.5 = 12 dB.
            float slope = 1.0f;
            if (autoLoudnessPass >= 1)
            {
                const float dg = gain - autoLoudnessLastGain;
                if (std::abs (dg) > 0.1f)
                    slope = juce::jlimit (0.25f, 1.0f, (measured - autoLoudnessLastLufs) / dg);
            }

            const bool onTarget = std::abs (target - measured) <= 0.5f;
            if (onTarget || autoLoudnessPass >= maxLoudnessPasses)
            {
                autoLoudnessActive = false;
                statusMessage = onTarget
                    ? "Loudness on target: " + oneDecimal (measured) + " LUFS with limiter gain " + oneDecimal (gain)
                          + " dB. Assistant suggestions follow shortly."
                    : "Loudness fine-tuning stopped at " + oneDecimal (measured) + " LUFS (target "
                          + oneDecimal (target) + " LUFS) with limiter gain " + oneDecimal (gain) + " dB.";
            }
            else
            {
                autoLoudnessLastGain = gain;
                autoLoudnessLastLufs = measured;
                ++autoLoudnessPass;

                apvts.copyState(); // a change still waiting for the state's timer belongs to the step before
                undoManager.beginNewTransaction ("LOUDNESS MATCH");
                const float newGain = juce::jlimit (0.0f, maxLimiterGainDb, gain + (target - measured) / slope);
                setParameterReal (apvts, "limGain", newGain);
                apvts.copyState(); // record the new gain into this step

                outputMeter.resetRequested = true;
                inputMeter.resetRequested = true;
                maxTruePeakDb = -100.0f;

                statusMessage = "Fine-tuning loudness (pass " + juce::String (autoLoudnessPass) + "): measured "
                                + oneDecimal (measured) + " LUFS, limiter gain now " + oneDecimal (newGain)
                                + " dB. Keep playing...";

                // The gain is pinned: another pass cannot get closer.
                if (newGain >= maxLimiterGainDb || newGain <= 0.0f)
                {
                    autoLoudnessActive = false;
                    statusMessage = "Loudness fine-tuning stopped at " + oneDecimal (measured) + " LUFS (target "
                                    + oneDecimal (target) + " LUFS) with limiter gain " + oneDecimal (newGain) + " dB.";
                }
            }
        }
    }

    // 8. Refresh the suggestions every 1.5 s, never while one is heard or the loudness passes run.
    ++timerTicks;
    if (timerTicks % ticksPerRefresh == 0 && ! autoLoudnessActive)
    {
        // A suggestion being heard holds back the whole refresh; returning here skips nothing else
        // because this is the last step.
        for (const auto& s : suggestions)
            if (s.auditioning)
                return;

        AnalysisSnapshot snapshot;
        outputAnalysis.getSnapshot (snapshot);
        if (snapshot.seconds >= 8.0 && snapshot.integratedLufs > -70.0f && ! parametersChanged.load())
        {
            const float average = limiterReductionCount > 0
                                      ? (float) (limiterReductionSum / limiterReductionCount)
                                      : 0.0f;
            const int genre = juce::jlimit (0, (int) genreTargets().size() - 1, genreIndex.load());
            std::vector<Suggestion> fresh;
            generateSuggestions (fresh, snapshot, genre, apvts, average, dismissedKeys);
            // Built apart and moved in, so the list is replaced only when the analysis qualifies;
            // the generation counter marks each replacement.
            suggestions = std::move (fresh);
            ++suggestionGeneration;
        }
    }
}
