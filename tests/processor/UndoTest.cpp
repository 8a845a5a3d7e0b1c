/*
 * Tests how preset loads become undo steps: makeTransactionName stamps a label with the time and
 * transactionLabel reads it back, and a load opens a step named "PRESET  " plus the preset name.
 * That step holds parameter values with the preset identity, and undo or redo restores both and
 * asks the meters to reset.
 */
#include <gtest/gtest.h>

#include "StateTestSupport.h"
#include "ui/UndoNames.h"

using velm::torval::ui::makeTransactionName;
using velm::torval::ui::transactionLabel;

namespace
{
    // The separator stamped names place between the label and the millisecond time.
    const juce::String sep = juce::String::charToString (0x1f);

    // Loads a user preset written on the spot; its values are the only ones a test cares about.
    void loadPreset (TorvalProcessor& p, const juce::String& name, std::initializer_list<std::pair<const char*, const char*>> values,
                     const char* genre = "0", const char* factory = "0")
    {
        // The file goes into the user preset folder; its "program" attribute becomes the genre
        // index and "factory" the current program, as the first PresetUndo test checks.
        auto folder = TorvalProcessor::getUserPresetFolder();
        folder.createDirectory();
        auto file = folder.getChildFile (name + ".velmtorval");
        file.replaceWithText (makeStateXml (values, { { "program", genre }, { "factory", factory } })->toString());
        ASSERT_TRUE (p.loadUserPreset (file));
    }

    juce::String newestLabel (TorvalProcessor& p)
    {
        return transactionLabel (p.undoManager.getUndoDescription());
    }
}

TEST (UndoNames, StampedNamesReadBackAsTheirLabel)
{
    // The stamp is the current time in milliseconds, so it must lie between readings taken before
    // and after.
    const auto before = juce::Time::currentTimeMillis();
    const auto stamped = makeTransactionName ("PRESET  Warm");
    const auto after = juce::Time::currentTimeMillis();

    ASSERT_TRUE (stamped.startsWith ("PRESET  Warm" + sep));
    const auto digits = stamped.fromFirstOccurrenceOf (sep, false, false);
    EXPECT_TRUE (digits.containsOnly ("0123456789"));
    EXPECT_GE (digits.getLargeIntValue(), before);
    EXPECT_LE (digits.getLargeIntValue(), after);
    EXPECT_TRUE (makeTransactionName ({}).startsWith (sep));

    struct Case { juce::String name, label; };
    // An empty label, or one that is only separator and stamp, reads as "CHANGE"; with several
    // separators only the text before the first survives.
    const Case cases[] = {
        { "MATCH TARGET", "MATCH TARGET" },
        { stamped, "PRESET  Warm" },
        { {}, "CHANGE" },
        { sep + "123", "CHANGE" },
        { makeTransactionName ({}), "CHANGE" },
        { "A" + sep + "B" + sep + "42", "A" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (transactionLabel (c.name), c.label) << c.name;
}

TEST (PresetUndo, TheNamedStepHoldsItsValuesEvenWhenTheNextStepOpensAtOnce)
{
    TorvalProcessor p;
    setParam (p, "width", 150.0f);
    setParam (p, "lowGain", 4.0f);
    setParam (p, "bypass", 1.0f);
    // copyState flushes pending parameter values into the tree, and clearing history after it
    // leaves the preset load as the only undoable step.
    p.apvts.copyState();
    p.undoManager.clearUndoHistory();
    p.presetName = "Before";
    p.genreIndex = 1;
    p.currentProgram = 3;

    loadPreset (p, "Warm", { { "width", "80" }, { "lowGain", "-2" } }, "4", "12");
    EXPECT_EQ (newestLabel (p), "PRESET  Warm");

    // Another step opens straight away, before the parameter state's own timer could run.
    p.undoManager.beginNewTransaction ("NEXT");
    setParam (p, "satDrive", 9.0f);
    p.apvts.copyState();
    ASSERT_EQ (p.undoManager.getUndoDescription(), "NEXT");
    // Undoing NEXT must keep the preset's width of 80, so the load's values were recorded in its
    // own step.
    p.undoManager.undo();
    EXPECT_FLOAT_EQ (getParam (p, "width"), 80.0f);
    EXPECT_FLOAT_EQ (getParam (p, "satDrive"), defaultOf (p, "satDrive"));

    // Clearing the flags and raising the held peak lets the next undo show it resets both meters
    // and puts the maximum true peak back to -100.
    p.outputMeter.resetRequested = false;
    p.inputMeter.resetRequested = false;
    p.maxTruePeakDb = 2.0f;
    ASSERT_EQ (newestLabel (p), "PRESET  Warm");
    p.undoManager.undo();

    EXPECT_FLOAT_EQ (getParam (p, "width"), 150.0f);
    EXPECT_FLOAT_EQ (getParam (p, "lowGain"), 4.0f);
    EXPECT_EQ (getParam (p, "bypass"), 1.0f);
    EXPECT_EQ (p.presetName, "Before");
    EXPECT_EQ (p.genreIndex.load(), 1);
    EXPECT_EQ (p.getCurrentProgram(), 3);
    EXPECT_TRUE (p.outputMeter.resetRequested.load());
    EXPECT_TRUE (p.inputMeter.resetRequested.load());
    EXPECT_FLOAT_EQ (p.maxTruePeakDb.load(), -100.0f);
    EXPECT_FALSE (p.undoManager.canUndo());

    p.outputMeter.resetRequested = false;
    p.maxTruePeakDb = 2.0f;
    // Redo re-applies the identity from the root attributes, genre 4 and program 12, and resets
    // the meters again.
    p.undoManager.redo();
    EXPECT_FLOAT_EQ (getParam (p, "width"), 80.0f);
    EXPECT_FLOAT_EQ (getParam (p, "lowGain"), -2.0f);
    EXPECT_EQ (p.presetName, "Warm");
    EXPECT_EQ (p.genreIndex.load(), 4);
    EXPECT_EQ (p.getCurrentProgram(), 12);
    EXPECT_TRUE (p.outputMeter.resetRequested.load());
    EXPECT_FLOAT_EQ (p.maxTruePeakDb.load(), -100.0f);
}

TEST (PresetUndo, AnEditMadeJustBeforeALoadStaysInItsOwnStep)
{
    TorvalProcessor p;
    p.undoManager.beginNewTransaction();
    // Without copyState the edit sits only in the parameter, so the load must record it in a step
    // of its own: one undo returns to 150, a second to 100.
    setParam (p, "width", 150.0f); // not yet written to the tree when the preset arrives

    loadPreset (p, "Narrow", { { "width", "60" } });
    p.undoManager.undo();

    EXPECT_FLOAT_EQ (getParam (p, "width"), 150.0f);
    p.undoManager.undo();
    EXPECT_FLOAT_EQ (getParam (p, "width"), 100.0f);
}

TEST (PresetUndo, LoadingTheSamePresetTwiceMakesTwoSteps)
{
    TorvalProcessor p;
    p.loadFactoryPreset (0);
    // A repeated load still opens a new step, holding only the identity since no value moves.
    p.loadFactoryPreset (0);

    const auto names = p.undoManager.getUndoDescriptions();
    ASSERT_EQ (names.size(), 2);
    EXPECT_EQ (transactionLabel (names[0]), "PRESET  " + p.getProgramName (0));
    EXPECT_EQ (transactionLabel (names[1]), "PRESET  " + p.getProgramName (0));
    // Nothing changed the second time: the step holds the identity alone.
    EXPECT_EQ (p.undoManager.getNumActionsInCurrentTransaction(), 1);
}

TEST (PresetUndo, ApplyingAPresetStopsAuditionsWithoutRevertingThem)
{
    TorvalProcessor p;
    p.suggestions.resize (1);
    p.suggestions[0].auditioning = true;
    p.suggestions[0].changes.push_back ({ "width", 100.0f, 160.0f });
    setParam (p, "width", 160.0f);
    p.statusMessage = "kept";

    // The load must end the audition without reverting or discarding the suggestion, and leave the
    // status message alone.
    loadPreset (p, "Plain", { { "lowGain", "1" } });

    EXPECT_FALSE (p.suggestions[0].auditioning);
    EXPECT_EQ (p.suggestions.size(), 1u);
    EXPECT_EQ (p.statusMessage, "kept");
}
