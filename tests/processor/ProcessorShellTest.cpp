/*
 * Checks the processor's fixed traits apart from sound and stored state. These are the starting
 * values of identity, meters, suggestions and A/B slots, the empty names outside the program list,
 * the only bus layout it accepts, which parameter changes mark the analysis as stale, and that
 * constructing and destroying an instance with no MIDI map file creates no folder. Each test uses
 * a fresh instance.
 */
#include <gtest/gtest.h>

#include "processor/ParamHelpers.h"
#include "processor/TorvalProcessor.h"
#include "support/ProcessorFixture.h"

TEST (ProcessorShell, NewInstanceStartsNeutral)
{
    TorvalProcessor p;
    EXPECT_EQ (p.getName(), "VELM TORVAL");
    EXPECT_EQ (p.getCurrentProgram(), 0);
    EXPECT_EQ (p.presetName, "Default (Flat)");
    EXPECT_EQ (p.genreIndex.load(), 0);
    EXPECT_TRUE (p.statusMessage.isEmpty());
    // The peak and loudness meters start at the -100 floor, and the gain-reduction readouts start
    // at 0.
    EXPECT_FLOAT_EQ (p.outputPeakDb[0].load(), -100.0f);
    EXPECT_FLOAT_EQ (p.inputPeakDb[1].load(), -100.0f);
    EXPECT_FLOAT_EQ (p.maxTruePeakDb.load(), -100.0f);
    EXPECT_FLOAT_EQ (p.outputPeakDb[1].load(), -100.0f);
    EXPECT_FLOAT_EQ (p.inputPeakDb[0].load(), -100.0f);
    EXPECT_FLOAT_EQ (p.glueReductionDb.load(), 0.0f);
    EXPECT_FLOAT_EQ (p.limiterReductionDb.load(), 0.0f);
    for (const auto& band : p.bandReductionDb)
        EXPECT_FLOAT_EQ (band.load(), 0.0f);
    for (const auto* meter : { &p.outputMeter, &p.inputMeter })
    {
        EXPECT_FLOAT_EQ (meter->momentaryLufs.load(), -100.0f);
        EXPECT_FLOAT_EQ (meter->shortTermLufs.load(), -100.0f);
        EXPECT_FLOAT_EQ (meter->integratedLufs.load(), -100.0f);
    }
    EXPECT_FALSE (p.captureInput.load());
    EXPECT_TRUE (p.suggestions.empty());
    EXPECT_EQ (p.activeAbSlot, 0);
    // Both A/B slots start invalid. The first switch fills them.
    EXPECT_FALSE (p.abSlots[0].isValid());
    EXPECT_FALSE (p.abSlots[1].isValid());
    EXPECT_TRUE (p.acceptsMidi());
    EXPECT_FALSE (p.producesMidi());
    EXPECT_EQ (p.getTailLengthSeconds(), 0.0);
    EXPECT_TRUE (p.hasEditor());
}

TEST (ProcessorShell, ProgramNamesOutsideTheListAreEmpty)
{
    TorvalProcessor p;
    EXPECT_EQ (p.getProgramName (-1), "");
    EXPECT_EQ (p.getProgramName (p.getNumPrograms()), "");
    EXPECT_EQ (p.getProgramName (0), "Flat");
}

TEST (ProcessorShell, AcceptsOnlyStereoInAndOut)
{
    TorvalProcessor p;
    using CS = juce::AudioChannelSet;
    struct Case { CS in, out; bool ok; };
    // Only stereo in and stereo out is accepted. Mono on either side, a disabled input and 5.1 are
    // all refused.
    const Case cases[] = {
        { CS::stereo(), CS::stereo(), true },
        { CS::mono(), CS::stereo(), false },
        { CS::stereo(), CS::mono(), false },
        { CS::disabled(), CS::stereo(), false },
        { CS::create5point1(), CS::create5point1(), false },
    };
    for (const auto& c : cases)
    {
        juce::AudioProcessor::BusesLayout layout;
        layout.inputBuses.add (c.in);
        layout.outputBuses.add (c.out);
        EXPECT_EQ (p.checkBusesLayoutSupported (layout), c.ok) << c.in.getDescription() << " -> " << c.out.getDescription();
    }
}

TEST (ProcessorShell, OnlyNonMonitoringParametersMarkTheAnalysisStale)
{
    TorvalProcessor p;
    // The sample counter is set to a known value so the test can see lastChangeSample copied from
    // it on a relevant change.
    p.samplesProcessed = 12345;

    // The monitoring switches leave both the stale flag and the change sample untouched.
    setParam (p, "bypass", 1.0f);
    setParam (p, "levelMatch", 1.0f);
    EXPECT_FALSE (p.parametersChanged.load());
    EXPECT_EQ (p.lastChangeSample.load(), 0);

    setParam (p, "width", 150.0f);
    EXPECT_TRUE (p.parametersChanged.load());
    EXPECT_EQ (p.lastChangeSample.load(), 12345);
}

TEST (ProcessorShell, MissingMidiMapFileCreatesNothing)
{
    const auto music = juce::File::getSpecialLocation (juce::File::userMusicDirectory);
    {
        // The inner scope runs the destructor before the check, so neither construction nor
        // teardown may create the folder.
        TorvalProcessor p;
    }
    EXPECT_FALSE (music.getChildFile ("Morvane").exists());
}
