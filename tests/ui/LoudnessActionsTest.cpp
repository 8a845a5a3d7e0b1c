/*
 * Tests the loudness page's readings and actions on a TorvalProcessor. LoudnessReadings::read
 * turns the output meter, the held true peak, the target and the limiter parameters into texts and
 * colour indices. matchLoudnessTarget moves limGain by the distance to the target in one undo step
 * named "MATCH TARGET" and asks for a meter reset; restartLoudnessReadings only asks for the
 * reset. setMeters writes the meter values directly, so readings can be set up without playing
 * audio. The last two tests run audio through prepare and process: one shows that the audio thread
 * carries out reset requests, the other that the meters agree with a libebur128-based reference.
 */
#include <gtest/gtest.h>

#include "processor/ChainTestSupport.h"
#include "support/ReferenceLoudness.h"
#include "support/TestSignals.h"
#include "ui/views/LoudnessReadings.h"

using velm::torval::ui::dashText;
using velm::torval::ui::LoudnessReadings;
using velm::torval::ui::matchLoudnessTarget;
using velm::torval::ui::restartLoudnessReadings;

namespace
{
    // Writes the output meter's values and the held true peak straight into the processor,
    // standing in for what the audio thread would measure.
    void setMeters (TorvalProcessor& p, float integrated, float shortTerm, float momentary, float truePeak)
    {
        p.outputMeter.integratedLufs = integrated;
        p.outputMeter.shortTermLufs = shortTerm;
        p.outputMeter.momentaryLufs = momentary;
        p.maxTruePeakDb = truePeak;
    }

    bool resetsRequested (TorvalProcessor& p)
    {
        // A reset request shows in three places: both meters' flags, and the held true peak back
        // at -100 dB, the value that reads as nothing measured.
        return p.outputMeter.resetRequested && p.inputMeter.resetRequested && p.maxTruePeakDb.load() == -100.0f;
    }
}

TEST (LoudnessReadings, TextsAndColoursFollowTheMetersAndTheThresholds)
{
    const auto dash = dashText;
    // The dash is the em dash (U+2014), used for every value not yet measured.
    EXPECT_EQ (dash, juce::String::charToString (0x2014));

    struct Case
    {
        float integrated, shortTerm, momentary, truePeak, ceiling;
        bool limOn;
        const char* bigNumber;
        juce::String distance;
        int distanceColour;
        juce::String shortText, momentaryText, peakText;
        int peakColour;
    };
    // -100 and -69 both count as not measured, yet a momentary value of -68.9 is shown. The
    // distance is integrated minus the default target of -14: +5.0 and -1.2 get colour 10, while
    // -0.5 and +1.0 get 9. The true peak gets 10 only when the limiter is on and the shown value
    // passes the ceiling: -0.96 shows as -1.0 and stays 8 at a -1.0 ceiling, whereas -0.94 shows
    // -0.9 and gets 10.
    const Case cases[] = {
        { -100.0f, -100.0f, -100.0f, -100.0f, -1.0f, true, "", "", 9, dash + " LUFS", dash + " LUFS", dash, 8 },
        { -69.0f, -69.0f, -68.9f, -99.0f, -1.0f, true, "", "", 9, dash + " LUFS", "-68.9 LUFS", dash, 8 },
        { -9.0f, -8.5f, -7.3f, -0.96f, -1.0f, true, "-9.0", "+5.0 LU vs target", 10, "-8.5 LUFS", "-7.3 LUFS", "-1.0 dBTP", 8 },
        { -14.5f, -14.0f, -13.0f, -0.94f, -1.0f, true, "-14.5", "-0.5 LU vs target", 9, "-14.0 LUFS", "-13.0 LUFS", "-0.9 dBTP", 10 },
        { -13.0f, -14.0f, -13.0f, -0.94f, -1.0f, false, "-13.0", "+1.0 LU vs target", 9, "-14.0 LUFS", "-13.0 LUFS", "-0.9 dBTP", 8 },
        { -15.2f, -14.0f, -13.0f, 0.3f, 0.0f, true, "-15.2", "-1.2 LU vs target", 10, "-14.0 LUFS", "-13.0 LUFS", "0.3 dBTP", 10 },
    };
    for (const auto& c : cases)
    {
        TorvalProcessor p;
        setParam (p, "limCeiling", c.ceiling);
        setParam (p, "limOn", c.limOn ? 1.0f : 0.0f);
        setMeters (p, c.integrated, c.shortTerm, c.momentary, c.truePeak);

        const auto r = LoudnessReadings::read (p);
        // An empty bigNumber in a case means the integrated text must be the dash.
        const juce::String big = *c.bigNumber != 0 ? juce::String (c.bigNumber) : dash;
        EXPECT_EQ (r.integrated, big) << c.integrated;
        EXPECT_EQ (r.distance, c.distance) << c.integrated;
        // The distance colour is checked only for measured readings, since for unmeasured ones the
        // distance text is empty.
        if (r.measured)
        {
            EXPECT_EQ (r.distanceColour, c.distanceColour) << c.integrated;
        }
        EXPECT_EQ (r.rows[0].label, "SHORT-TERM");
        EXPECT_EQ (r.rows[1].label, "MOMENTARY");
        EXPECT_EQ (r.rows[2].label, "TRUE PEAK");
        EXPECT_EQ (r.rows[0].value, c.shortText);
        EXPECT_EQ (r.rows[1].value, c.momentaryText);
        EXPECT_EQ (r.rows[2].value, c.peakText);
        EXPECT_EQ (r.rows[2].colour, c.peakColour) << c.truePeak;
    }
}

TEST (MatchTarget, SetsTheLimiterGainInOneNamedStepThatUndoes)
{
    // expected is gain + (target - integrated), clamped to 0 to 24. For example, 3 + (-14 + 18.2)
    // = 7.2; 2 + (-23 + 5) = -16 clamps to 0; 20 + (-5 + 20) = 35 clamps to 24.
    struct Case { float gain, target, integrated, expected; const char* shown; };
    const Case cases[] = {
        { 3.0f, -14.0f, -18.2f, 7.2f, "7.2" },
        { 2.0f, -23.0f, -5.0f, 0.0f, "0.0" },     // -16 clamped
        { 20.0f, -5.0f, -20.0f, 24.0f, "24.0" },  // 35 clamped
    };
    for (const auto& c : cases)
    {
        TorvalProcessor p;
        setParam (p, "limGain", c.gain);
        setParam (p, "targetLufs", c.target);
        setParam (p, "width", 140.0f); // an earlier change, still waiting for the state's timer
        setMeters (p, c.integrated, -16.0f, -15.0f, -0.5f);
        // History is cleared so that the only undo step present is the one matchLoudnessTarget
        // makes.
        p.undoManager.clearUndoHistory();

        matchLoudnessTarget (p);
        // The next press opens a step at once; the new gain must already sit in this one.
        p.undoManager.beginNewTransaction ("NEXT");
        p.apvts.copyState();

        EXPECT_NEAR (getParam (p, "limGain"), c.expected, 1.0e-4) << c.integrated;
        EXPECT_EQ (p.statusMessage, juce::String ("Limiter gain set to ") + c.shown
                                        + " dB. Replay the loudest section to re-measure.");
        // Matching also restarts the meters, since the old readings were measured at the old gain.
        EXPECT_TRUE (resetsRequested (p));
        EXPECT_EQ (p.undoManager.getUndoDescription(), "MATCH TARGET");

        ASSERT_TRUE (p.undoManager.undo());
        p.apvts.copyState();
        EXPECT_NEAR (getParam (p, "limGain"), c.gain, 1.0e-4) << "undo puts the gain back";
        // Undo must restore limGain only; width keeps the value set before the action.
        EXPECT_NEAR (getParam (p, "width"), 140.0f, 1.0e-4) << "the earlier change is not part of the step";
    }
}

TEST (MatchTarget, WithoutAMeasuredLoudnessOnlyTellsTheUser)
{
    // Both values count as not measured, as in the readings test.
    for (const float integrated : { -100.0f, -69.0f })
    {
        TorvalProcessor p;
        setParam (p, "limGain", 3.0f);
        p.apvts.copyState();
        p.undoManager.clearUndoHistory();
        setMeters (p, integrated, -20.0f, -20.0f, -3.0f);

        matchLoudnessTarget (p);
        p.apvts.copyState();

        EXPECT_EQ (p.statusMessage, "Play some audio first - no loudness measured yet.");
        EXPECT_NEAR (getParam (p, "limGain"), 3.0f, 1.0e-4);
        // No step is made, no reset is asked for, and the held true peak keeps its -3.
        EXPECT_FALSE (p.undoManager.canUndo());
        EXPECT_FALSE (p.outputMeter.resetRequested.load());
        EXPECT_FALSE (p.inputMeter.resetRequested.load());
        EXPECT_EQ (p.maxTruePeakDb.load(), -3.0f);
    }
}

// limGain acts only while the limiter runs: with it off, repeated clicks must not build up a
// gain that hits the audio the moment the limiter is switched on.
TEST (MatchTarget, WithTheLimiterOffChangesNothingUntilItIsOn)
{
    TorvalProcessor p;
    setParam (p, "limOn", 0.0f);
    setParam (p, "limGain", 6.1f);
    setParam (p, "targetLufs", -14.0f);
    p.apvts.copyState();
    p.undoManager.clearUndoHistory();
    setMeters (p, -20.1f, -20.0f, -20.0f, -3.0f);

    // Three clicks in a row: limGain must stay at 6.1 each time, with no undo step and no reset.
    for (int click = 0; click < 3; ++click)
    {
        matchLoudnessTarget (p);
        p.apvts.copyState();
        EXPECT_EQ (p.statusMessage, "Turn the limiter on first - MATCH TARGET sets its gain.");
        EXPECT_NEAR (getParam (p, "limGain"), 6.1f, 1.0e-4) << click;
        EXPECT_FALSE (p.undoManager.canUndo()) << click;
        EXPECT_FALSE (p.outputMeter.resetRequested.load());
        EXPECT_FALSE (p.inputMeter.resetRequested.load());
        EXPECT_EQ (p.maxTruePeakDb.load(), -3.0f);
    }

    // Switched on, the same reading matches as always: 6.1 + (-14 - -20.1).
    setParam (p, "limOn", 1.0f);
    p.apvts.copyState();
    p.undoManager.clearUndoHistory();
    matchLoudnessTarget (p);
    p.apvts.copyState();
    // With the limiter on, the same reading gives 6.1 + (-14 + 20.1) = 12.2.
    EXPECT_NEAR (getParam (p, "limGain"), 12.2f, 1.0e-4);
    EXPECT_EQ (p.statusMessage, "Limiter gain set to 12.2 dB. Replay the loudest section to re-measure.");
    EXPECT_EQ (p.undoManager.getUndoDescription(), "MATCH TARGET");
    EXPECT_TRUE (resetsRequested (p));
}

TEST (LoudnessReset, RestartsTheMetersWithoutAnUndoStepOrAParameterChange)
{
    TorvalProcessor p;
    setParam (p, "limGain", 5.0f);
    p.apvts.copyState();
    p.undoManager.clearUndoHistory();
    setMeters (p, -12.0f, -11.0f, -10.0f, -0.2f);
    p.statusMessage = "before";

    restartLoudnessReadings (p);
    p.apvts.copyState();

    EXPECT_TRUE (resetsRequested (p));
    // The reset is no edit: no undo step, no parameter change, and the status message keeps its
    // earlier text.
    EXPECT_FALSE (p.undoManager.canUndo());
    EXPECT_NEAR (getParam (p, "limGain"), 5.0f, 1.0e-4);
    EXPECT_EQ (p.statusMessage, "before");

    // The audio thread honours the requests at its next block: every reading shows the dash.
    chaintest::prepare (p, 48000.0, 512);
    juce::AudioBuffer<float> silence (2, 512);
    silence.clear();
    chaintest::process (p, silence, 512);
    const auto r = LoudnessReadings::read (p);
    EXPECT_EQ (r.integrated, dashText);
    EXPECT_EQ (r.rows[0].value, dashText + " LUFS");
    EXPECT_EQ (r.rows[1].value, dashText + " LUFS");
    EXPECT_EQ (r.rows[2].value, dashText);
}

// A steady -14 LUFS programme through the transparent chain: the meters agree with libebur128
// and the view shows the meters' numbers.
TEST (LoudnessReadings, ShowTheMetersOfASteadyMinusFourteenLufsInput)
{
    const double rate = 48000.0;
    // Eight seconds at 48 kHz, enough for the integrated reading to settle.
    const size_t n = (size_t) (rate * 8.0);
    auto noise = testsignals::pinkNoise (n, 0.1f, 7);

    ReferenceLoudness scale ((unsigned long) rate);
    scale.add (noise.data(), noise.data(), n);
    // The noise is scaled by 10^((-14 - L) / 20), where L is its measured loudness, so the scaled
    // noise measures -14 LUFS. For example, L = -20 gives a gain of about 2.0.
    const auto gain = (float) std::pow (10.0, (-14.0 - scale.integrated()) / 20.0);
    for (auto& x : noise)
        x *= gain;

    TorvalProcessor p;
    // No modules in the chain, so the output should keep the input's loudness.
    chaintest::setModules (p, {});
    chaintest::prepare (p, rate, 512);
    juce::AudioBuffer<float> signal (2, (int) n);
    // The same noise goes into both channels.
    signal.copyFrom (0, 0, noise.data(), (int) n);
    signal.copyFrom (1, 0, noise.data(), (int) n);
    chaintest::process (p, signal, 512);

    ReferenceLoudness reference ((unsigned long) rate);
    reference.add (signal.getReadPointer (0), signal.getReadPointer (1), n);
    EXPECT_NEAR (reference.integrated(), -14.0, 0.1) << "the chain is transparent";
    EXPECT_NEAR (p.outputMeter.integratedLufs.load(), reference.integrated(), 0.1);
    EXPECT_NEAR (p.outputMeter.shortTermLufs.load(), reference.shortTerm(), 0.1);
    // The momentary reading is given a looser tolerance than the other two.
    EXPECT_NEAR (p.outputMeter.momentaryLufs.load(), reference.momentary(), 0.2);

    const auto r = LoudnessReadings::read (p);
    EXPECT_TRUE (r.measured);
    // The shown texts are rounded to one decimal, so these tolerances are 0.05 wider than the
    // meter checks above.
    EXPECT_NEAR (r.integrated.getFloatValue(), reference.integrated(), 0.15);
    EXPECT_NEAR (r.rows[0].value.upToFirstOccurrenceOf (" ", false, false).getFloatValue(), reference.shortTerm(), 0.15);
    EXPECT_NEAR (r.rows[1].value.upToFirstOccurrenceOf (" ", false, false).getFloatValue(), reference.momentary(), 0.25);
    // -14 LUFS against the default target of -14 lies within the band shown as colour 9.
    EXPECT_EQ (r.distanceColour, 9) << r.distance;
}
