/*
 * Tests the audition cycle for assistant suggestions. hearSuggestion toggles a suggestion's
 * changes in or out, keepSuggestion commits and removes one, dismissSuggestion puts back a heard
 * one and remembers its key, and stopAuditioning restores values without touching status. The
 * three seeded suggestions all change "width", so switching between them shows that each swap-out
 * restores its own "from" values. heard() and keys() reduce the list to short strings for
 * comparison. Each hear, keep or dismiss on a valid index raises suggestionGeneration by one and
 * records a named undo step.
 */
#include <gtest/gtest.h>

#include "support/ProcessorFixture.h"

namespace
{
    class Audition : public ::testing::Test
    {
    protected:
        TorvalProcessor p;

        void SetUp() override
        {
            // All three suggestions overlap on "width", and the third names an ID the processor
            // does not have.
            p.suggestions.push_back (make ("width", "Narrower", { { "width", 100.0f, 80.0f }, { "limGain", 0.0f, 3.0f } }));
            p.suggestions.push_back (make ("bassmono", "Mono bass", { { "width", 100.0f, 120.0f }, { "bassMono", 0.0f, 120.0f } }));
            p.suggestions.push_back (make ("corr", "Correlation", { { "satMix", 50.0f, 20.0f }, { "noSuchId", 0.0f, 1.0f } }));
        }

        static Suggestion make (const char* key, const char* text, std::vector<ParamChange> changes)
        {
            Suggestion s;
            s.key = key;
            s.text = text;
            s.changes = std::move (changes);
            return s;
        }

        // Space-separated keys of the suggestions whose auditioning flag is set. It is empty when
        // none is heard.
        juce::String heard() const
        {
            juce::String keys;
            for (const auto& s : p.suggestions)
                if (s.auditioning)
                    keys << s.key << " ";
            return keys.trim();
        }

        // All keys in list order, joined by commas. This shows which suggestions were removed and
        // how later indices shifted.
        juce::String keys() const
        {
            juce::StringArray k;
            for (const auto& s : p.suggestions)
                k.add (s.key);
            return k.joinIntoString (",");
        }
    };
}

TEST_F (Audition, HearTwiceSwitchesBackToTheCurrentSettings)
{
    p.hearSuggestion (0);
    EXPECT_EQ (getParam (p, "width"), 80.0f);
    EXPECT_EQ (getParam (p, "limGain"), 3.0f);
    EXPECT_EQ (heard(), "width");
    EXPECT_EQ (p.statusMessage, "Hearing the suggestion. Toggle Hear it on/off to compare, then Keep or dismiss it.");

    // Values changed in between do not matter: switching out restores the values it was made from.
    setParam (p, "width", 150.0f);
    p.hearSuggestion (0);
    EXPECT_EQ (getParam (p, "width"), 100.0f);
    EXPECT_EQ (getParam (p, "limGain"), 0.0f);
    EXPECT_EQ (heard(), "");
    EXPECT_EQ (p.statusMessage, "Back to your current settings.");
    EXPECT_EQ (p.suggestionGeneration, 2);
    EXPECT_EQ (p.undoManager.getUndoDescriptions()[0], "ASSISTANT  TRY");
}

TEST_F (Audition, HearingAnotherOneSwitchesTheFirstOut)
{
    p.hearSuggestion (0);
    // Hearing index 1 while 0 is heard first restores 0's from values (limGain back to 0), then
    // applies 1's to values.
    p.hearSuggestion (1);
    EXPECT_EQ (heard(), "bassmono");
    EXPECT_EQ (getParam (p, "width"), 120.0f);
    EXPECT_EQ (getParam (p, "bassMono"), 120.0f);
    EXPECT_EQ (getParam (p, "limGain"), 0.0f);

    // An unknown ID is skipped; the rest still applies.
    p.hearSuggestion (2);
    EXPECT_EQ (heard(), "corr");
    EXPECT_EQ (getParam (p, "satMix"), 20.0f);
    EXPECT_EQ (getParam (p, "width"), 100.0f);
    EXPECT_EQ (getParam (p, "bassMono"), 0.0f);
}

TEST_F (Audition, UndoOfATryRestoresValuesButNotTheFlag)
{
    p.hearSuggestion (0);
    // Undo brings back the parameter values, but the auditioning flag stays set because the flag
    // is not part of the undo step.
    ASSERT_TRUE (p.undoManager.undo());
    EXPECT_EQ (getParam (p, "width"), 100.0f);
    EXPECT_EQ (getParam (p, "limGain"), 0.0f);
    EXPECT_EQ (heard(), "width");
}

TEST_F (Audition, KeepCommitsAndRemoves)
{
    p.hearSuggestion (0);
    // Keeping the heard suggestion leaves its values in place, removes it from the list and does
    // not add its key to dismissedKeys.
    p.keepSuggestion (0);
    EXPECT_EQ (getParam (p, "width"), 80.0f);
    EXPECT_EQ (getParam (p, "limGain"), 3.0f);
    EXPECT_EQ (keys(), "bassmono,corr");
    EXPECT_TRUE (p.dismissedKeys.isEmpty());
    EXPECT_EQ (p.statusMessage, "Kept: Narrower. Re-analysing...");
    EXPECT_EQ (p.suggestionGeneration, 2);

    // Keeping one while another is heard puts the heard one back first.
    p.hearSuggestion (1);
    p.keepSuggestion (0);
    EXPECT_EQ (getParam (p, "satMix"), 50.0f);
    EXPECT_EQ (getParam (p, "width"), 120.0f);
    EXPECT_EQ (getParam (p, "bassMono"), 120.0f);
    EXPECT_EQ (keys(), "corr");
    EXPECT_EQ (heard(), "");
    EXPECT_EQ (p.undoManager.getUndoDescriptions()[0], "ASSISTANT  KEEP");
}

TEST_F (Audition, DismissRestoresAHeardSuggestionAndRemembersTheKeyOnce)
{
    // A fourth suggestion reuses the key "width", so dismissing both can show the key is
    // remembered once.
    p.suggestions.push_back (make ("width", "Narrower again", { { "width", 100.0f, 70.0f } }));

    p.hearSuggestion (0);
    p.statusMessage = "unchanged";
    // Dismissing a heard suggestion restores its from values but leaves the status text alone.
    p.dismissSuggestion (0);
    EXPECT_EQ (getParam (p, "width"), 100.0f);
    EXPECT_EQ (getParam (p, "limGain"), 0.0f);
    EXPECT_EQ (keys(), "bassmono,corr,width");
    EXPECT_EQ (p.statusMessage, "unchanged");
    EXPECT_EQ (p.undoManager.getUndoDescriptions()[0], "ASSISTANT  DISMISS");

    setParam (p, "width", 110.0f);
    // Index 2 is now the second "width" suggestion, which is not heard. Its key is already in
    // dismissedKeys and is not added twice.
    p.dismissSuggestion (2);
    EXPECT_EQ (getParam (p, "width"), 110.0f); // not heard: no parameter moves
    EXPECT_EQ (p.dismissedKeys, juce::StringArray ("width"));
    EXPECT_EQ (p.suggestionGeneration, 3);

    // This clears the remembered keys without putting dismissed suggestions back or bumping the
    // generation.
    p.showDismissedSuggestions();
    EXPECT_TRUE (p.dismissedKeys.isEmpty());
    EXPECT_EQ (p.statusMessage, "Dismissed suggestions will come back on the next analysis.");
    EXPECT_EQ (keys(), "bassmono,corr");
    EXPECT_EQ (p.suggestionGeneration, 3);
}

TEST_F (Audition, IndexOutsideTheListDoesNothing)
{
    p.statusMessage = "before";
    // The indices -1, one past the end and far past it are all ignored by the three actions.
    // Status, generation, undo history and parameters are untouched.
    for (int index : { -1, 3, 100 })
    {
        p.hearSuggestion (index);
        p.keepSuggestion (index);
        p.dismissSuggestion (index);
    }
    EXPECT_EQ (keys(), "width,bassmono,corr");
    EXPECT_EQ (p.suggestionGeneration, 0);
    EXPECT_EQ (p.statusMessage, "before");
    EXPECT_TRUE (p.dismissedKeys.isEmpty());
    EXPECT_EQ (getParam (p, "width"), 100.0f);
    EXPECT_TRUE (p.undoManager.getUndoDescriptions().isEmpty());
}

TEST_F (Audition, StopAuditioningPutsBackWithoutTouchingTheRest)
{
    // Stopping restores bassmono's from values but keeps the status text and the generation count.
    p.hearSuggestion (1);
    p.statusMessage = "kept";
    const int generation = p.suggestionGeneration;

    p.stopAuditioning();
    EXPECT_EQ (heard(), "");
    EXPECT_EQ (getParam (p, "width"), 100.0f);
    EXPECT_EQ (getParam (p, "bassMono"), 0.0f);
    EXPECT_EQ (p.statusMessage, "kept");
    EXPECT_EQ (p.suggestionGeneration, generation);
}
