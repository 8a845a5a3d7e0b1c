/*
 * Tests the static genre data. This covers six profiles of parameter literals and six targets
 * (band shape, loudness range, side/mid, bass-mono frequency and reduction aims), along with the
 * band label arrays, bandDeviations and loudestMidBand. Each profile ID is checked against
 * ParamHelpers, and against the bypass, level-match and input-gain IDs that no profile may set.
 * The deviation tests show that a constant level offset cancels out, leaving only each band's
 * distance from the median difference.
 */
#include <gtest/gtest.h>

#include "assistant/GenreTables.h"
#include "processor/AnalysisCapture.h"
#include "processor/ParamHelpers.h"

#include <algorithm>

namespace
{
    // A snapshot whose eight bands equal the target's shape moved by one offset. All other fields
    // are left at their defaults.
    AnalysisSnapshot shapedLike (const GenreTarget& target, float offset)
    {
        AnalysisSnapshot s;
        for (int i = 0; i < numAnalysisBands; ++i)
            s.bandDb[i] = target.bandDb[i] + offset;
        return s;
    }
}

TEST (GenreTables, ProfilesAndTargetsCoverSixGenresWithValidIds)
{
    const auto& profiles = genreProfiles();
    const auto& targets = genreTargets();
    ASSERT_EQ (profiles.size(), 6u);
    ASSERT_EQ (targets.size(), 6u);

    const char* names[] { "Flat", "Weight", "Lustre", "Iron", "Hall", "Drift" };
    // Number of values each profile sets: Flat 8, Hall 22, the other four 34.
    const size_t sizes[] { 8, 34, 34, 34, 22, 34 };

    for (size_t g = 0; g < 6; ++g)
    {
        EXPECT_STREQ (profiles[g].name, names[g]);
        EXPECT_EQ (profiles[g].values.size(), sizes[g]) << names[g];
        // Band 3 of every target is 0 dB, the reference the shape is given against.
        EXPECT_EQ (targets[g].bandDb[3], 0.0f);

        for (const auto& v : profiles[g].values)
        {
            const juce::String id (v.id);
            EXPECT_GE (ParamHelpers::indexOf (id), 0) << id;
            EXPECT_NE (id, "bypass");
            EXPECT_NE (id, "levelMatch");
            EXPECT_NE (id, "inputGain");
            // No profile sets an "On" switch except Hall, which turns multiband off.
            if (id.endsWith ("On"))
            {
                EXPECT_TRUE (g == 4 && id == "mbOn" && v.value == 0.0f) << names[g] << " " << id;
            }
        }
    }
}

TEST (GenreTables, HallSwitchesMultibandOffAndNamesNoBandValues)
{
    const auto& hall = genreProfiles()[4].values;
    auto has = [&] (const char* id)
    { return std::any_of (hall.begin(), hall.end(), [&] (const ParamLiteral& p) { return juce::String (p.id) == id; }); };

    for (auto* id : { "xoLow", "xoHigh", "mbLowThresh", "mbMidRatio", "mbHighGain", "mbAttack", "mbRelease" })
        EXPECT_FALSE (has (id)) << id;
    // The ID order is fixed: Hall's mbOn sits between compMakeup and satDrive.
    EXPECT_STREQ (hall[12].id, "compMakeup");
    EXPECT_STREQ (hall[13].id, "mbOn");
    EXPECT_STREQ (hall[14].id, "satDrive");
}

TEST (GenreTables, SpotValuesOfTheTables)
{
    const auto& weight = genreProfiles()[1].values;
    EXPECT_STREQ (weight.front().id, "lowCut");
    EXPECT_EQ (weight.front().value, 25.0f);
    EXPECT_STREQ (weight.back().id, "targetLufs");
    EXPECT_EQ (weight.back().value, -8.0f);

    const auto& drift = genreTargets()[5];
    EXPECT_EQ (drift.bandDb[7], -6.5f);
    EXPECT_EQ (drift.lraMin, 5.0f);
    EXPECT_EQ (drift.lraMax, 14.0f);
    EXPECT_EQ (drift.sideToMidDb, -6.0f);
    EXPECT_EQ (drift.bassMonoHz, 100.0f);
    EXPECT_EQ (drift.glueReductionDb, 1.5f);
    EXPECT_EQ (drift.multibandReductionDb, 1.5f);
    EXPECT_EQ (drift.limiterReductionDb, 2.5f);

    EXPECT_STREQ (bandNames[3], "Mids");
    EXPECT_STREQ (bandRangeTexts[3], "400 Hz-1 kHz");
    EXPECT_EQ (bandCentresHz[4], 1700.0f);
    EXPECT_STREQ (bandTooMuchWords[5], "harsh / sibilant");
    EXPECT_STREQ (bandTooLittleWords[7], "closed-in");
}

TEST (GenreTables, DeviationsRemoveTheMedian)
{
    // A uniform 7.5 dB offset gives all-zero deviations, so the offset is removed and does not
    // count as a deviation.
    for (const auto& target : genreTargets())
        for (const auto d : bandDeviations (shapedLike (target, 7.5f), target))
            EXPECT_FLOAT_EQ (d, 0.0f);

    // Arbitrary levels: four deviations at or below zero and four at or above.
    AnalysisSnapshot s;
    // With eight bands the median lies between the 4th and 5th differences. That leaves four
    // deviations at or below zero and four at or above.
    const float levels[] { -30.0f, -12.0f, -4.0f, -20.0f, 3.0f, -8.5f, -40.0f, -1.0f };
    std::copy (std::begin (levels), std::end (levels), s.bandDb);
    const auto d = bandDeviations (s, genreTargets()[2]);
    EXPECT_EQ (std::count_if (d.begin(), d.end(), [] (float v) { return v <= 0.0f; }), 4);
    EXPECT_EQ (std::count_if (d.begin(), d.end(), [] (float v) { return v >= 0.0f; }), 4);

    // Three bands moved: the median of the rest stays put.
    auto moved = shapedLike (genreTargets()[0], -20.0f);
    moved.bandDb[0] += 3.0f;
    moved.bandDb[5] -= 2.0f;
    moved.bandDb[7] += 1.0f;
    const auto e = bandDeviations (moved, genreTargets()[0]);
    EXPECT_FLOAT_EQ (e[0], 3.0f);
    EXPECT_FLOAT_EQ (e[5], -2.0f);
    EXPECT_FLOAT_EQ (e[7], 1.0f);
    EXPECT_FLOAT_EQ (e[1], 0.0f);
}

TEST (GenreTables, LoudestMidBandPrefersTheLowerBandOnTies)
{
    struct Row { std::array<float, 8> d; int expected; };
    // Only bands 2 to 5 count, and the largest absolute deviation wins. In {0.5, 1, -3, 3}, bands
    // 4 and 5 tie at 3 and band 4 wins. All zeros give band 2.
    const Row rows[] {
        { { 9, 9, 1, -1, 1, -1, 9, 9 }, 2 },
        { { 0, 0, 0.5f, 1, -3, 3, 0, 0 }, 4 },
        { { 0, 0, 1, -2, 0, 0, 0, 0 }, 3 },
        { { 0, 0, 1, 1, 1, -4, 0, 0 }, 5 },
        { { 0, 0, 0, 0, 0, 0, 0, 0 }, 2 },
    };
    for (const auto& r : rows)
        EXPECT_EQ (loudestMidBand (r.d), r.expected);
}
