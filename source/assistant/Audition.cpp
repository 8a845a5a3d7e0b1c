/*
 * Lets the user try, keep or dismiss assistant suggestions, each carrying per-parameter from and
 * to values. Hearing applies the to values, and only one suggestion is heard at a time. Every
 * action first opens its own undo step and writes its values straight into it, then bumps
 * suggestionGeneration when the list or its state has changed.
 */
#include "processor/TorvalProcessor.h"

#include "Suggestions.h"

namespace
{
    enum class Side { from, to };

    void applyChanges (juce::AudioProcessorValueTreeState& state, const Suggestion& s, Side side)
    {
        for (const auto& c : s.changes)
            setParameterReal (state, c.id, side == Side::from ? c.from : c.to);

        // Record now, so the values land in the step that was just opened.
        state.copyState();
    }

    // Values still waiting for the parameter state's timer belong to the step before the new one.
    void openStep (juce::AudioProcessorValueTreeState& state, juce::UndoManager& undo, const juce::String& name)
    {
        state.copyState();
        undo.beginNewTransaction (name);
    }

    bool isPosition (const std::vector<Suggestion>& list, int index)
    {
        return index >= 0 && (size_t) index < list.size();
    }
}

void TorvalProcessor::stopAuditioning()
{
    for (auto& s : suggestions)
    {
        if (! s.auditioning)
            continue;
        applyChanges (apvts, s, Side::from);
        s.auditioning = false;
    }
}

void TorvalProcessor::hearSuggestion (int index)
{
    openStep (apvts, undoManager, "ASSISTANT  TRY");
    if (! isPosition (suggestions, index))
        return;

    if (suggestions[(size_t) index].auditioning)
    {
        auto& s = suggestions[(size_t) index];
        applyChanges (apvts, s, Side::from);
        s.auditioning = false;
        statusMessage = "Back to your current settings.";
    }
    else
    {
        // Any other heard suggestion is reverted first, so only one applies its to values at a
        // time.
        stopAuditioning();
        auto& s = suggestions[(size_t) index];
        applyChanges (apvts, s, Side::to);
        s.auditioning = true;
        statusMessage = "Hearing the suggestion. Toggle Hear it on/off to compare, then Keep or dismiss it.";
    }
    ++suggestionGeneration;
}

void TorvalProcessor::keepSuggestion (int index)
{
    openStep (apvts, undoManager, "ASSISTANT  KEEP");
    if (! isPosition (suggestions, index))
        return;

    // If another suggestion is being heard, its from values come back first; a suggestion already
    // heard simply has its to values written again.
    if (! suggestions[(size_t) index].auditioning)
        stopAuditioning();

    const auto& s = suggestions[(size_t) index];
    applyChanges (apvts, s, Side::to);
    // The message is built from s before the erase, which invalidates that reference.
    statusMessage = "Kept: " + s.text + ". Re-analysing...";
    suggestions.erase (suggestions.begin() + index);
    ++suggestionGeneration;
}

void TorvalProcessor::dismissSuggestion (int index)
{
    openStep (apvts, undoManager, "ASSISTANT  DISMISS");
    if (! isPosition (suggestions, index))
        return;

    const auto& s = suggestions[(size_t) index];
    if (s.auditioning)
        applyChanges (apvts, s, Side::from);

    // Compared case-sensitively; the key list is passed to each later refresh of the suggestions.
    dismissedKeys.addIfNotAlreadyThere (s.key, false);
    suggestions.erase (suggestions.begin() + index);
    ++suggestionGeneration;
}

void TorvalProcessor::showDismissedSuggestions()
{
    dismissedKeys.clear();
    dismissedKeys.minimiseStorageOverheads();
    statusMessage = "Dismissed suggestions will come back on the next analysis.";
}
