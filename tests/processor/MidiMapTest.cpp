/*
 * Exercises how processBlock turns incoming MIDI into parameter changes, learned links, actions
 * and program requests through MidiMap. The fixture prepares a stereo processor at 44.1 kHz with
 * 512-sample blocks and sends each message set as one block. It also checks that processBlock
 * leaves the MIDI buffer empty. Links are written straight into map at slot (channel - 1) × 128 +
 * cc as target + 1. learnTarget, pendingAction and pendingProgram use -1 for none, and
 * lastLearnedSlot holds slot + 1.
 */
#include <gtest/gtest.h>

#include "processor/TorvalProcessor.h"
#include "support/ProcessorFixture.h"

namespace
{
    constexpr int eqOnIndex = 1;
    constexpr int widthIndex = 34;

    int slotOf (int channel, int cc) { return (channel - 1) * 128 + cc; }

    class MidiMapProcessing : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            p.setPlayConfigDetails (2, 2, 44100.0, 512);
            p.prepareToPlay (44100.0, 512);
        }

        MidiMap& map() { return *p.midiMap; }

        // Runs one block carrying the given messages and checks that the processor consumed them all.
        void process (std::initializer_list<juce::MidiMessage> messages)
        {
            juce::MidiBuffer midi;
            // Each message gets its own sample position in the order given.
            int position = 0;
            for (const auto& m : messages)
                midi.addEvent (m, position++);
            process (midi);
        }

        void process (juce::MidiBuffer& midi)
        {
            juce::AudioBuffer<float> audio (2, 512);
            audio.clear();
            p.processBlock (audio, midi);
            EXPECT_TRUE (midi.isEmpty());
        }

        void cc (int channel, int controller, int value)
        {
            process ({ juce::MidiMessage::controllerEvent (channel, controller, value) });
        }

        void link (int channel, int controller, int target)
        {
            map().map[(size_t) slotOf (channel, controller)] = target + 1;
        }

        // Normalised 0..1 value, where getParam reads width in its 0..200 range.
        float normalised (int index) { return p.getParameters()[index]->getValue(); }

        TorvalProcessor p;
    };
}

TEST_F (MidiMapProcessing, LearnLinksTheNextControllerAndDrivesNothing)
{
    link (5, 20, widthIndex); // an older link of the same target must go
    const float widthBefore = getParam (p, "width");

    map().learnTarget = widthIndex;
    // Channel 3, cc 7 is slot 2 × 128 + 7 = 263, so that slot gets width and lastLearnedSlot
    // becomes 264.
    cc (3, 7, 100);

    EXPECT_EQ (map().map[263].load(), widthIndex + 1);
    EXPECT_EQ (map().map[(size_t) slotOf (5, 20)].load(), 0);
    EXPECT_EQ (map().getLinks().size(), 1u);
    // The learning message itself does not move width.
    EXPECT_FLOAT_EQ (getParam (p, "width"), widthBefore);
    EXPECT_EQ (map().learnTarget.load(), -1);
    EXPECT_EQ (map().lastLearnedSlot.load(), 264);

    // Learning is over: the same controller now drives the parameter.
    cc (3, 7, 127);
    EXPECT_FLOAT_EQ (normalised (widthIndex), 1.0f);
}

TEST_F (MidiMapProcessing, LearnOnALinkedSlotReplacesTheOtherTarget)
{
    link (1, 10, widthIndex);
    map().learnTarget = eqOnIndex;
    cc (1, 10, 0);

    const auto links = map().getLinks();
    ASSERT_EQ (links.size(), 1u);
    EXPECT_EQ (links[0].channel, 1);
    EXPECT_EQ (links[0].cc, 10);
    EXPECT_EQ (links[0].target, eqOnIndex);
    EXPECT_EQ (map().lastLearnedSlot.load(), slotOf (1, 10) + 1);
}

TEST_F (MidiMapProcessing, SwitchesToggleOnRisingEdgesOnly)
{
    // A switch toggles when a value of 64 or more follows one below 64. In the first case 63 does
    // nothing, 64 toggles 1 to 0, 127 stays high, 0 goes low and the last 127 toggles back to 1.
    // The second case shows the edge state starts low.
    struct Case { const char* name; std::vector<int> values; std::vector<float> expected; };
    const Case cases[] = {
        { "63 64 127 0 127", { 63, 64, 127, 0, 127 }, { 1, 0, 0, 0, 1 } },
        { "first value counts from 0", { 127 }, { 0 } },
        { "staying low does nothing", { 0, 10, 63 }, { 1, 1, 1 } },
    };

    int controller = 0;
    for (const auto& c : cases)
    {
        setParam (p, "eqOn", 1.0f);
        // Each case gets a fresh controller, so edge state does not carry over, and eqOn starts at
        // 1.
        link (2, ++controller, eqOnIndex);
        for (size_t i = 0; i < c.values.size(); ++i)
        {
            cc (2, controller, c.values[i]);
            EXPECT_FLOAT_EQ (getParam (p, "eqOn"), c.expected[i]) << c.name << " step " << i;
        }
    }
}

TEST_F (MidiMapProcessing, ContinuousParametersFollowEveryValue)
{
    link (1, 1, widthIndex);
    auto* width = p.getParameters()[widthIndex];

    p.parametersChanged = false;
    for (int v : { 127, 0, 64, 64 })
    {
        cc (1, 1, v);
        // Normalised value is v / 127; the tolerance is half a unit of width's 0..200 range.
        EXPECT_NEAR (normalised (widthIndex), (float) v / 127.0f, 0.5f / 200.0f) << v;
    }
    EXPECT_FLOAT_EQ (getParam (p, "width"), p.apvts.getParameter ("width")->convertFrom0to1 (64.0f / 127.0f));
    // Driving a parameter from MIDI sets parametersChanged.
    EXPECT_TRUE (p.parametersChanged.load());

    cc (1, 1, 0);
    EXPECT_FLOAT_EQ (getParam (p, "width"), 0.0f);
    cc (1, 1, 127);
    EXPECT_FLOAT_EQ (getParam (p, "width"), 200.0f);
    EXPECT_FLOAT_EQ (width->getValue(), 1.0f);
}

TEST_F (MidiMapProcessing, ActionsArePostedOnRisingEdges)
{
    link (1, 50, midiActionBase + 2);

    cc (1, 50, 30);
    EXPECT_EQ (map().pendingAction.load(), -1);
    // Going from 30 to 90 is a rising edge and posts action 2; exchange reads and clears it, so
    // the following 127 shows that staying high posts nothing.
    cc (1, 50, 90);
    EXPECT_EQ (map().pendingAction.exchange (-1), 2);
    cc (1, 50, 127);
    EXPECT_EQ (map().pendingAction.load(), -1);
}

TEST_F (MidiMapProcessing, LinksToTargetsBeyondTheParametersDoNothing)
{
    // 43 is past the last parameter and 99999 past the actions; neither posts an action nor starts
    // learning.
    link (1, 1, 43);
    link (1, 2, 99999);
    cc (1, 1, 127);
    cc (1, 2, 127);
    EXPECT_EQ (map().pendingAction.load(), -1);
    EXPECT_EQ (map().learnTarget.load(), -1);
}

TEST_F (MidiMapProcessing, ProgramChangesArePostedOnEveryChannelAndTheLastWins)
{
    process ({ juce::MidiMessage::programChange (9, 5) });
    EXPECT_EQ (map().pendingProgram.exchange (-1), 5);

    // Two program changes in one block: the later one overwrites the first.
    process ({ juce::MidiMessage::programChange (1, 3), juce::MidiMessage::programChange (16, 125) });
    EXPECT_EQ (map().pendingProgram.load(), 125);
}

TEST_F (MidiMapProcessing, MalformedEventsNeitherCompleteALearnNorReachPastTheTable)
{
    map().learnTarget = widthIndex;

    {
        juce::MidiBuffer midi;
        const juce::uint8 shortController[] = { 0xB2, 7 };
        const juce::uint8 shortProgram[] = { 0xC0 };
        midi.addEvent (shortController, 2, 0);
        midi.addEvent (shortProgram, 1, 1);
        process (midi);
    }
    // The short messages leave learning pending and post no program.
    EXPECT_EQ (map().learnTarget.load(), widthIndex);
    EXPECT_EQ (map().pendingProgram.load(), -1);
    EXPECT_TRUE (map().getLinks().empty());

    {
        juce::MidiBuffer midi;
        const juce::uint8 highBits[] = { 0xBF, 0xFF, 0xFF };
        const juce::uint8 program[] = { 0xC0, 0x85 };
        midi.addEvent (highBits, 3, 0);
        midi.addEvent (program, 2, 1);
        process (midi);
    }
    // The oversized bytes still land on the table's last slot, channel 16, cc 127, and the program
    // arrives as 5. So out-of-range values are brought into range instead of reaching past the
    // table.
    EXPECT_EQ (map().lastLearnedSlot.load(), slotOf (16, 127) + 1);
    EXPECT_EQ (map().pendingProgram.load(), 5);
}

TEST_F (MidiMapProcessing, EveryBlockConsumesAllMidiEvenWithoutAudioProcessing)
{
    // Never prepared and given a mono buffer, yet the MIDI is still handled and consumed, and the
    // learn completes on channel 4, cc 1.
    TorvalProcessor unprepared;
    unprepared.midiMap->learnTarget = widthIndex;

    juce::MidiBuffer midi;
    midi.addEvent (juce::MidiMessage::noteOn (1, 60, 0.5f), 0);
    midi.addEvent (juce::MidiMessage::controllerEvent (4, 1, 64), 1);
    const juce::uint8 sysex[] = { 0xF0, 0x7E, 0x01, 0xF7 };
    midi.addEvent (sysex, 4, 2);

    juce::AudioBuffer<float> mono (1, 64);
    mono.clear();
    unprepared.processBlock (mono, midi);

    EXPECT_TRUE (midi.isEmpty());
    EXPECT_EQ (unprepared.midiMap->lastLearnedSlot.load(), slotOf (4, 1) + 1);
}

TEST (MidiTargetName, NamesParametersAndActions)
{
    TorvalProcessor p;
    const auto& params = p.getParameters();
    struct Case { int target; const char* name; };
    // Indices 0 to 42 name parameters and midiActionBase to midiActionBase + 2 name the three
    // actions. Anything else, including 43, -1 and the values either side of the actions, gives an
    // empty name.
    const Case cases[] = {
        { 0, "Input" }, { widthIndex, "Width" }, { 42, "Level Match" }, { 43, "" }, { -1, "" },
        { midiActionBase - 1, "" }, { midiActionBase, "NEXT PRESET" }, { midiActionBase + 1, "PREVIOUS PRESET" },
        { midiActionBase + 2, "A / B" }, { midiActionBase + 3, "" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (midiTargetName (params, c.target), c.name) << c.target;
}
