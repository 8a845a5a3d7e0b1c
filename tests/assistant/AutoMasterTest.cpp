/*
 * Tests computeAutoMaster. It turns an analysis snapshot and a genre index into an AutoMasterPlan:
 * one report line per decision, plus a change list whose from values come from the processor's
 * parameter state. Inputs come from genreSnapshot, which matches the genre's targets, with single
 * fields or bands shifted to steer one decision. The report is expected at an exact size after
 * compute adds a stale line first, so each call must replace the report rather than append to it.
 * The last test checks that applyAutoMaster refuses to act before 10 s of audio is analysed.
 */
#include <gtest/gtest.h>

#include "AssistantTestSupport.h"
#include "assistant/AutoMaster.h"
#include "support/ProcessorFixture.h"

#include <cmath>

namespace
{
    // Genre indices into the tables: 0 is Flat, 1 Weight, 4 Hall.
    constexpr int weight = 1, hall = 4, flat = 0;

    class AutoMaster : public ::testing::Test
    {
    protected:
        TorvalProcessor processor;
        AutoMasterPlan plan;

        // The stale line makes any leftover report entry show up as a wrong size or a shifted
        // line.
        void compute (int genre, const AnalysisSnapshot& input)
        {
            plan.report.add ("stale line");
            computeAutoMaster (plan, input, genre, processor.apvts);
        }

        // Returns the planned "to" value for an ID. If the plan lacks it, the test fails and 0 is
        // returned.
        float planned (const juce::String& id) const
        {
            for (const auto& c : plan.changes)
                if (c.id == id)
                    return c.to;
            ADD_FAILURE() << "not planned: " << id;
            return 0.0f;
        }
    };
}

TEST_F (AutoMaster, WeightExampleGivesTheFullReportAndEveryParameterInIdOrder)
{
    // Deviations: sub +3, upper mids +2.4, air -2; the other five bands sit on the shape.
    auto input = genreSnapshot (weight, { { 0, 3.0f }, { 4, 2.4f }, { 7, -2.0f } });
    // Side/mid of -13 dB against Weight's typical -10 dB leads to 140 % width.
    input.sideToMidDb = -13.0f;

    compute (weight, input);

    const char* expectedReport[] {
        "EQ low shelf -0.8 dB @ 60 Hz  (low end was +1.2 dB vs typical Weight)",
        "EQ high shelf +0.7 dB @ 12.0 kHz  (top end was -1.0 dB)",
        "EQ bell -1.7 dB @ 1.7 kHz  (Upper-mids were +2.4 dB, harsh / honky)",
        "Glue threshold -11.0 dB, 2.0:1  (aims for ~2.5 dB on peaks)",
        "Multiband thresholds -14.0 / -13.0 / -20.3 dB  (low / mid / high, fitted to each band's level)",
        "Width 140 %  (side/mid was -13.0 dB, typical -10.0 dB)",
        "Bass mono below 150 Hz",
        "Limiter gain +6.0 dB toward -8.0 LUFS  (source was -14.0 LUFS; fine-tunes itself after ~10 s of playback)",
    };
    ASSERT_EQ (plan.report.size(), 8);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ (plan.report[i], expectedReport[i]);

    // Every parameter but bypass and level match, byte-wise by ID, unchanged ones included.
    struct Entry { const char* id; float from; float to; };
    const Entry expected[] {
        { "bassMono", 0, 150 }, { "compAttack", 30, 30 }, { "compMakeup", 0, 1 }, { "compOn", 1, 1 },
        { "compRatio", 2, 2 }, { "compRelease", 150, 150 }, { "compThresh", -18, -11 }, { "eqOn", 1, 1 },
        { "highFreq", 10000, 12000 }, { "highGain", 0, 0.7f }, { "inputGain", 0, 0 }, { "limCeiling", -1, -1 },
        { "limGain", 0, 6 }, { "limOn", 1, 1 }, { "limRelease", 100, 80 }, { "lowCut", 20, 25 },
        { "lowFreq", 100, 60 }, { "lowGain", 0, -0.8f }, { "mbAttack", 20, 15 }, { "mbHighGain", 0, 0 },
        { "mbHighRatio", 2, 2.5f }, { "mbHighThresh", -20, -20.3f }, { "mbLowGain", 0, 0 }, { "mbLowRatio", 2, 3 },
        { "mbLowThresh", -20, -14 }, { "mbMidGain", 0, 0 }, { "mbMidRatio", 2, 2 }, { "mbMidThresh", -20, -13 },
        { "mbOn", 1, 1 }, { "mbRelease", 150, 120 }, { "midFreq", 1000, 1700 }, { "midGain", 0, -1.7f },
        { "midQ", 0.7f, 1 }, { "satDrive", 3, 4 }, { "satMix", 50, 60 }, { "satOn", 1, 1 }, { "stereoOn", 1, 1 },
        { "targetLufs", -14, -8 }, { "width", 100, 140 }, { "xoHigh", 4000, 4000 }, { "xoLow", 150, 120 },
    };
    ASSERT_EQ (plan.changes.size(), std::size (expected));
    for (size_t i = 0; i < plan.changes.size(); ++i)
    {
        const auto& c = plan.changes[i];
        // The tolerance scales with the value, for example 1.2 for a 12000 Hz target and 1e-4 for
        // anything up to 1.
        const float tolerance = 1.0e-4f * std::max (1.0f, std::abs (expected[i].to));
        EXPECT_EQ (c.id, expected[i].id);
        EXPECT_NEAR (c.from, expected[i].from, tolerance) << c.id;
        EXPECT_NEAR (c.to, expected[i].to, tolerance) << c.id;
    }

    // Planning changes nothing.
    EXPECT_EQ (getParam (processor, "limGain"), 0.0f);
    EXPECT_EQ (getParam (processor, "width"), 100.0f);
}

TEST_F (AutoMaster, HallLeavesMultibandAloneAndTheMidBellFlat)
{
    // Band 1 at -0.05 dB reports as "-0.0". Mids at +0.9 dB leave the bell flat.
    auto input = genreSnapshot (hall, { { 1, -0.05f }, { 3, 0.9f } });
    compute (hall, input);

    // Hall has seven report lines because there is no multiband line. Its width and bass lines
    // therefore sit at 4 and 5 instead of 5 and 6.
    ASSERT_EQ (plan.report.size(), 7);
    EXPECT_EQ (plan.report[0], "EQ low shelf +0.0 dB @ 100 Hz  (low end was -0.0 dB vs typical Hall)");
    EXPECT_EQ (plan.report[2], "EQ mid bell flat  (mid-range already close to the Hall curve)");
    EXPECT_EQ (plan.report[3], "Glue threshold -9.0 dB, 1.5:1  (aims for ~1.0 dB on peaks)");
    EXPECT_EQ (plan.report[4], "Width 100 %  (side/mid was -9.0 dB, typical -9.0 dB)");
    EXPECT_EQ (plan.report[5], "Bass left in stereo (the target keeps natural low-end width)");

    // With multiband off, its thresholds and gains keep their defaults, but they are still
    // planned, so the count stays 41.
    EXPECT_EQ (planned ("mbOn"), 0.0f);
    EXPECT_EQ (planned ("mbLowThresh"), -20.0f);
    EXPECT_EQ (planned ("mbHighGain"), 0.0f);
    EXPECT_EQ (planned ("midGain"), 0.0f);
    EXPECT_NEAR (planned ("midFreq"), 800.0f, 0.01f);
    EXPECT_NEAR (planned ("midQ"), 0.7f, 1.0e-5f);
    EXPECT_EQ (planned ("bassMono"), 0.0f);
    EXPECT_EQ (plan.changes.size(), 41u);
}

TEST_F (AutoMaster, EdgeRows)
{
    // A row with line -1 checks only the planned value.
    struct Row
    {
        const char* name;
        int genre;
        std::function<void (AnalysisSnapshot&)> tweak;
        int line;                // report line to compare, -1 none
        const char* text;
        const char* id;          // a planned value to compare
        float value;
    };
    // Rows cover several limits. limGain is held between 0 and 20 dB, and width between 70 and 140
    // %. A side/mid within 1 dB of typical keeps 100 %. Low correlation lowers width to at most 90
    // % but never raises it. Stereo lows set Hall's bass mono to 100 Hz but leave Weight at 150.
    // On a low-mid/mid tie the bell goes to low-mids, and bell gain is held at +3 dB.
    const Row rows[] {
        { "source louder than target", weight, [] (AnalysisSnapshot& s) { s.integratedLufs = -5.0f; }, 7,
          "Limiter gain +0.0 dB toward -8.0 LUFS  (source was -5.0 LUFS; fine-tunes itself after ~10 s of playback)",
          "limGain", 0.0f },
        { "more than 20 LU short", weight, [] (AnalysisSnapshot& s) { s.integratedLufs = -40.0f; }, 7,
          "Limiter gain +20.0 dB toward -8.0 LUFS  (source was -40.0 LUFS; fine-tunes itself after ~10 s of playback)",
          "limGain", 20.0f },
        { "very narrow source", weight, [] (AnalysisSnapshot& s) { s.sideToMidDb = -40.0f; }, 5,
          "Width 140 %  (side/mid was -40.0 dB, typical -10.0 dB)", "width", 140.0f },
        { "very wide source", weight, [] (AnalysisSnapshot& s) { s.sideToMidDb = 5.0f; }, 5,
          "Width 70 %  (side/mid was 5.0 dB, typical -10.0 dB)", "width", 70.0f },
        { "side/mid within a dB", weight, [] (AnalysisSnapshot& s) { s.sideToMidDb = -11.0f; }, 5,
          "Width 100 %  (side/mid was -11.0 dB, typical -10.0 dB)", "width", 100.0f },
        { "low correlation caps the width", weight, [] (AnalysisSnapshot& s) { s.correlation = 0.2f; }, 5,
          "Width 90 %  (side/mid was -10.0 dB, typical -10.0 dB), correlation low so width capped", "width", 90.0f },
        { "low correlation on a width already under 90", weight,
          [] (AnalysisSnapshot& s) { s.correlation = 0.1f; s.sideToMidDb = 5.0f; }, 5,
          "Width 70 %  (side/mid was 5.0 dB, typical -10.0 dB), correlation low so width capped", "width", 70.0f },
        { "wide lows raise a low bass-mono target", hall, [] (AnalysisSnapshot& s) { s.bassSideToMidDb = -10.0f; }, 5,
          "Bass mono below 100 Hz  (found stereo energy in the lows)", "bassMono", 100.0f },
        { "wide lows keep a high bass-mono target", weight, [] (AnalysisSnapshot& s) { s.bassSideToMidDb = -10.0f; },
          6, "Bass mono below 150 Hz  (found stereo energy in the lows)", "bassMono", 150.0f },
        { "low shelf at 100 Hz when sub exceeds bass by exactly 1", flat, [] (AnalysisSnapshot& s) { s.bandDb[0] += 1.0f; },
          -1, nullptr, "lowFreq", 100.0f },
        { "top band within 1 dB of brilliance", flat, [] (AnalysisSnapshot& s) { s.bandDb[7] += 1.0f; }, -1, nullptr,
          "highFreq", 9000.0f },
        { "top band more than 1 dB under brilliance", flat, [] (AnalysisSnapshot& s) { s.bandDb[7] -= 1.5f; }, -1,
          nullptr, "highFreq", 12000.0f },
        { "mids hot on a tie choose low-mids", flat,
          [] (AnalysisSnapshot& s) { s.bandDb[2] += 2.0f; s.bandDb[3] += 2.0f; }, 2,
          "EQ bell -1.4 dB @ 250 Hz  (Low-mids were +2.0 dB, muddy)", "midFreq", 250.0f },
        { "bell gain held at +3", flat, [] (AnalysisSnapshot& s) { s.bandDb[5] -= 6.0f; }, 2,
          "EQ bell +3.0 dB @ 4.2 kHz  (Presence were -6.0 dB, dull / unclear)", "midGain", 3.0f },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.name);
        auto input = genreSnapshot (row.genre);
        row.tweak (input);
        compute (row.genre, input);

        // Whatever the input, every parameter is still planned.
        EXPECT_EQ (plan.changes.size(), 41u);
        if (row.line >= 0)
        {
            EXPECT_EQ (plan.report[row.line], row.text);
        }
        EXPECT_NEAR (planned (row.id), row.value, 1.0e-3f);
    }
}

TEST_F (AutoMaster, RatioOfOneCountsAsOnePointOneInTheThresholds)
{
    // The flat genre leaves the multiband ratios to the user.
    setParam (processor, "mbLowRatio", 1.0f);
    // Ratio 1 is treated as 1.1, so 1 - 1/1.1 ≈ 0.0909, 1.5 / 0.0909 = 16.5, and -20 + 9 - 16.5 =
    // -27.5. This avoids dividing by zero.
    compute (flat, genreSnapshot (flat));

    // -20 + 9 - 1.5 / (1 - 1 / 1.1) = -27.5
    EXPECT_NEAR (planned ("mbLowThresh"), -27.5f, 1.0e-3f);
    EXPECT_EQ (planned ("mbLowRatio"), 1.0f);
    EXPECT_EQ (plan.report[4], "Multiband thresholds -27.5 / -12.0 / -20.0 dB  (low / mid / high, fitted to each band's level)");
}

TEST_F (AutoMaster, ApplyWaitsForTenSecondsOfAudio)
{
    // With nothing analysed the call fails. The status gives the seconds so far, and no loudness
    // pass starts.
    EXPECT_FALSE (processor.applyAutoMaster());
    EXPECT_EQ (processor.statusMessage, "Need at least 10 s of audio. 0.0 s analysed so far.");
    EXPECT_FALSE (processor.autoLoudnessActive);
    EXPECT_TRUE (processor.autoMasterReport.isEmpty());
}
