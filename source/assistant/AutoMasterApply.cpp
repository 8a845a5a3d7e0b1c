/*
 * Applies an auto-master plan as one undo step once at least 10 s of input has been analysed,
 * keeping the earlier setting as A and the result as B, then hands off to the timer's loudness
 * passes.
 */
#include "processor/TorvalProcessor.h"

#include "AutoMaster.h"
#include "GenreTables.h"
#include "Suggestions.h"

bool TorvalProcessor::applyAutoMaster()
{
    // Drains pending input audio with the current crossovers so the snapshot is up to date.
    inputAnalysis.processPending (rawParams->get (RawParams::xoLow), rawParams->get (RawParams::xoHigh));
    AnalysisSnapshot input;
    inputAnalysis.getSnapshot (input);

    if (input.seconds < 10.0 || input.integratedLufs <= -70.0f)
    {
        statusMessage = "Need at least 10 s of audio. " + oneDecimal ((float) input.seconds) + " s analysed so far.";
        return false;
    }

    // Stops further input analysis; the timer feeds it only while this is set.
    captureInput = false;

    // A heard suggestion stays in the setting that becomes slot A.
    for (auto& s : suggestions)
        s.auditioning = false;

    abSlots[0] = copyPresetState();
    abSlots[1] = juce::ValueTree();
    activeAbSlot = 1;

    const int genre = juce::jlimit (0, (int) genreProfiles().size() - 1, genreIndex.load());
    AutoMasterPlan plan;
    computeAutoMaster (plan, input, genre, apvts);

    undoManager.beginNewTransaction ("AUTO MASTER");
    for (const auto& c : plan.changes)
        setParameterReal (apvts, c.id, c.to);
    apvts.copyState(); // records the whole plan into this one step

    autoMasterReport = plan.report;
    // Pass 0 waits for 10 s of output analysis before its first correction.
    autoLoudnessActive = true;
    autoLoudnessPass = 0;

    suggestions.clear();
    ++suggestionGeneration;

    outputAnalysis.reset();
    outputMeter.resetRequested = true;
    inputMeter.resetRequested = true;
    maxTruePeakDb = -100.0f;

    statusMessage = juce::String ("Auto-Master applied (") + genreProfiles()[(size_t) genre].name
                    + "). Keep playing: loudness fine-tunes itself in about 10 s. A = before, B = after.";
    return true;
}
