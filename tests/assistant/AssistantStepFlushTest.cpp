#include <gtest/gtest.h>

#include "support/ProcessorFixture.h"
#include "support/TestSignals.h"

// JUCE's parameter state records a change into the undo manager on its own timer. A hand change
// still waiting for that timer when an assistant step opens belongs to the step before: undoing
// the assistant's step must not take the hand change with it.
namespace
{
    struct Fixture
    {
        Fixture()
        {
            p.apvts.copyState();
            p.undoManager.clearUndoHistory();
            Suggestion s;
            s.key = "width";
            s.text = "Narrower";
            s.changes = { { "width", 100.0f, 80.0f } };
            p.suggestions = { s, s };
            p.suggestions[1].key = "other";
        }

        // A knob moved by hand in a step of its own, not yet recorded by the state's timer.
        void handChange (const juce::String& id, float value)
        {
            p.undoManager.beginNewTransaction ("HAND");
            setParam (p, id, value);
        }

        juce::StringArray steps() { return p.undoManager.getUndoDescriptions(); }

        TorvalProcessor p;
    };

    // Fills the input analysis with 11 s of pink noise, as LISTEN would.
    void listenTo (TorvalProcessor& p)
    {
        p.setRateAndBufferSizeDetails (48000.0, 512);
        p.prepareToPlay (48000.0, 512);
        p.inputAnalysis.reset();
        p.captureInput = true;
        const auto noise = testsignals::pinkNoise (48000 * 11, 0.1f, 3);
        for (size_t done = 0; done < noise.size(); done += 48000)
        {
            const int n = (int) std::min<size_t> (48000, noise.size() - done);
            p.inputAnalysis.push (noise.data() + done, noise.data() + done, n);
            p.inputAnalysis.processPending (150.0f, 4000.0f);
        }
    }
}

TEST (AssistantStepFlush, CardActionsLeaveAPendingHandChangeInItsOwnStep)
{
    struct Case { const char* name; bool hearFirst; std::function<void (TorvalProcessor&)> act; float widthAfterUndo; };
    const Case cases[] = {
        { "ASSISTANT  TRY", false, [] (TorvalProcessor& p) { p.hearSuggestion (0); }, 100.0f },
        { "ASSISTANT  KEEP", false, [] (TorvalProcessor& p) { p.keepSuggestion (0); }, 100.0f },
        { "ASSISTANT  DISMISS", true, [] (TorvalProcessor& p) { p.dismissSuggestion (0); }, 80.0f },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        Fixture f;
        if (c.hearFirst)
            f.p.hearSuggestion (0);
        const auto before = f.steps();

        f.handChange ("lowGain", 1.5f);
        c.act (f.p);

        auto expected = before;
        expected.insert (0, "HAND");
        expected.insert (0, c.name);
        EXPECT_EQ (f.steps(), expected);

        ASSERT_TRUE (f.p.undoManager.undo());
        EXPECT_NEAR (getParam (f.p, "width"), c.widthAfterUndo, 1.0e-4f);
        EXPECT_NEAR (getParam (f.p, "lowGain"), 1.5f, 1.0e-4f);
    }
}

TEST (AssistantStepFlush, AutoMasterLeavesAPendingHandChangeInItsOwnStep)
{
    Fixture f;
    listenTo (f.p);
    f.handChange ("inputGain", 2.0f);
    ASSERT_TRUE (f.p.applyAutoMaster()) << f.p.statusMessage;
    EXPECT_EQ (f.steps(), juce::StringArray ({ "AUTO MASTER", "HAND" }));
    ASSERT_TRUE (f.p.undoManager.undo());
    EXPECT_NEAR (getParam (f.p, "inputGain"), 2.0f, 1.0e-4f);
}

TEST (AssistantStepFlush, LoudnessPassLeavesAPendingHandChangeInItsOwnStep)
{
    Fixture f;
    auto& p = f.p;
    p.setRateAndBufferSizeDetails (48000.0, 512);
    p.prepareToPlay (48000.0, 512);
    const auto noise = testsignals::pinkNoise (48000, 0.05f, 4);
    for (int second = 0; second < 11; ++second)
    {
        p.outputAnalysis.push (noise.data(), noise.data(), (int) noise.size());
        p.outputAnalysis.processPending (150.0f, 4000.0f);
    }

    f.handChange ("inputGain", 1.0f);
    // Half a second of audio went by after the change, but the state's timer has not run.
    p.parametersChanged = false;
    p.autoLoudnessActive = true;
    p.autoLoudnessPass = 0;
    p.timerCallback();

    ASSERT_EQ (p.autoLoudnessPass, 1) << p.statusMessage;
    EXPECT_EQ (f.steps(), juce::StringArray ({ "LOUDNESS MATCH", "HAND" }));
    ASSERT_TRUE (p.undoManager.undo());
    EXPECT_NEAR (getParam (p, "inputGain"), 1.0f, 1.0e-4f);
}
