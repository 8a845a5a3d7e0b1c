#include <gtest/gtest.h>

#include "StateTestSupport.h"
#include "processor/ParamHelpers.h"

#include <functional>

namespace
{
    const char* const switchIds[] = { "eqOn", "compOn", "mbOn", "satOn", "stereoOn", "limOn", "bypass", "levelMatch" };

    juce::RangedAudioParameter& switchParam (TorvalProcessor& p, const char* id)
    {
        return *p.apvts.getParameter (id);
    }

    // Fractions a host may leave behind; each still rounds to `on`.
    void leaveFractions (TorvalProcessor& p, bool on)
    {
        const float onFractions[] = { 0.7f, 0.5f, 0.99f }, offFractions[] = { 0.3f, 0.01f, 0.49f };
        int k = 0;
        for (const auto* id : switchIds)
        {
            const float f = on ? onFractions[k % 3] : offFractions[k % 3];
            ++k;
            switchParam (p, id).setValueNotifyingHost (f);
            ASSERT_EQ (switchParam (p, id).getValue(), f) << id;
        }
        ASSERT_EQ (getParam (p, "limOn"), on ? 1.0f : 0.0f);
    }
}

// What the host reads of a parameter is its normalised value: after the plug-in puts values back
// itself, a switch must read exactly 0 or 1, never a fraction left over from before.
TEST (ExactSwitches, EveryRestoreLeavesEverySwitchAtExactlyZeroOrOne)
{
    struct Case
    {
        const char* name;
        std::function<void (TorvalProcessor&, bool on)> run; // leaves fractions, then restores
        bool restoresAll;                                     // false: only the monitoring switches keep `on`
    };

    const Case cases[] = {
        { "host state",
          [] (TorvalProcessor& p, bool on)
          {
              juce::MemoryBlock saved;
              p.getStateInformation (saved);
              leaveFractions (p, on);
              p.setStateInformation (saved.getData(), (int) saved.getSize());
          },
          true },
        { "A/B switch",
          [] (TorvalProcessor& p, bool on)
          {
              leaveFractions (p, on);
              p.selectAbSlot (1); // B starts as a copy of A
          },
          true },
        { "factory preset",
          [] (TorvalProcessor& p, bool on)
          {
              leaveFractions (p, on);
              p.loadFactoryPreset (7);
          },
          false },
        { "undo of another step",
          [] (TorvalProcessor& p, bool on)
          {
              leaveFractions (p, on);
              p.undoManager.beginNewTransaction ("WIDTH");
              setParam (p, "width", 150.0f);
              p.apvts.copyState();
              ASSERT_TRUE (p.undoManager.undo());
          },
          true },
        { "redo of another step",
          [] (TorvalProcessor& p, bool on)
          {
              p.undoManager.beginNewTransaction ("WIDTH");
              setParam (p, "width", 150.0f);
              p.apvts.copyState();
              ASSERT_TRUE (p.undoManager.undo());
              leaveFractions (p, on);
              ASSERT_TRUE (p.undoManager.redo());
          },
          true },
    };

    for (const auto& c : cases)
    {
        for (const bool on : { true, false })
        {
            SCOPED_TRACE (juce::String (c.name) + (on ? ", switches on" : ", switches off"));
            TorvalProcessor p;
            for (const auto* id : switchIds)
                setParam (p, id, on ? 1.0f : 0.0f);
            p.apvts.copyState();
            p.undoManager.clearUndoHistory();

            c.run (p, on);

            for (const auto* id : switchIds)
            {
                const float value = switchParam (p, id).getValue();
                EXPECT_TRUE (value == 0.0f || value == 1.0f) << id << " reads " << value;
                const bool keeps = c.restoresAll || ParamHelpers::isMonitorParameter (id);
                if (keeps)
                {
                    EXPECT_EQ (value, on ? 1.0f : 0.0f) << id;
                }
                EXPECT_EQ (getParam (p, id), value) << id; // the audio side agrees
            }
        }
    }
}

// An undo that puts a switch back to the other position sets it from the restored value at once,
// without first telling the host the old position.
TEST (ExactSwitches, UndoOfASwitchTellsTheHostOnlyTheRestoredValue)
{
    struct Recorder : juce::AudioProcessorParameter::Listener
    {
        std::vector<float> values;
        void parameterValueChanged (int, float v) override { values.push_back (v); }
        void parameterGestureChanged (int, bool) override {}
    };

    TorvalProcessor p;
    setParam (p, "limOn", 0.0f);
    p.apvts.copyState();
    p.undoManager.clearUndoHistory();

    p.undoManager.beginNewTransaction ("LIMITER");
    switchParam (p, "limOn").setValueNotifyingHost (0.8f); // on, as a fraction
    p.apvts.copyState();

    Recorder recorder;
    switchParam (p, "limOn").addListener (&recorder);
    ASSERT_TRUE (p.undoManager.undo());
    switchParam (p, "limOn").removeListener (&recorder);

    EXPECT_EQ (recorder.values, std::vector<float> { 0.0f });
    EXPECT_EQ (switchParam (p, "limOn").getValue(), 0.0f);
    EXPECT_EQ (getParam (p, "limOn"), 0.0f);
}
