/*
 * Holds the fixed data the assistant compares a mix against: one preset list of parameter ID and
 * value pairs per genre, one row of analysis targets per genre, and the eight band labels, centres
 * and descriptive words. genreProfiles and genreTargets each build their vector once, on the first
 * call, as a function-local static, and return a reference to it. Both are indexed by the same
 * genre number, which clampGenreIndex bounds using the target table's size. bandDeviations
 * subtracts a target's band shape from a measured snapshot and removes the median, and
 * loudestMidBand then picks the strongest of bands 2 to 5 from that result.
 */
#include "GenreTables.h"

#include "processor/AnalysisCapture.h"

#include <cmath>
#include <iterator>

namespace
{
    // Shorter than the other lists: it names only eight parameters, setting saturation to zero and
    // giving light compression and a -14 target.
    constexpr ParamLiteral flatValues[] {
        { "satDrive", 0.0f }, { "satMix", 0.0f }, { "compThresh", -10.0f }, { "compRatio", 1.5f },
        { "mbLowThresh", -10.0f }, { "mbMidThresh", -10.0f }, { "mbHighThresh", -10.0f }, { "targetLufs", -14.0f },
    };

    // Each entry pairs a parameter ID with a value in that parameter's real units, as ParamLiteral
    // expects; listOf copies the entries in the order they are written.
    constexpr ParamLiteral weightValues[] {
        { "lowCut", 25.0f }, { "lowFreq", 80.0f }, { "lowGain", 2.0f }, { "midFreq", 400.0f },
        { "midGain", -1.5f }, { "midQ", 1.0f }, { "highFreq", 10000.0f }, { "highGain", 1.5f },
        { "compThresh", -18.0f }, { "compRatio", 2.0f }, { "compAttack", 30.0f }, { "compRelease", 150.0f },
        { "compMakeup", 1.0f }, { "xoLow", 120.0f }, { "xoHigh", 4000.0f },
        { "mbLowThresh", -20.0f }, { "mbLowRatio", 3.0f }, { "mbLowGain", 0.5f },
        { "mbMidThresh", -22.0f }, { "mbMidRatio", 2.0f }, { "mbMidGain", 0.0f },
        { "mbHighThresh", -24.0f }, { "mbHighRatio", 2.5f }, { "mbHighGain", 0.5f },
        { "mbAttack", 15.0f }, { "mbRelease", 120.0f }, { "satDrive", 4.0f }, { "satMix", 60.0f },
        { "width", 115.0f }, { "bassMono", 150.0f }, { "limGain", 7.0f }, { "limCeiling", -1.0f },
        { "limRelease", 80.0f }, { "targetLufs", -8.0f },
    };

    // Names the same parameter IDs as weightValues and differs from it only in the values.
    constexpr ParamLiteral lustreValues[] {
        { "lowCut", 30.0f }, { "lowFreq", 90.0f }, { "lowGain", 1.5f }, { "midFreq", 300.0f },
        { "midGain", -1.0f }, { "midQ", 0.8f }, { "highFreq", 12000.0f }, { "highGain", 2.5f },
        { "compThresh", -16.0f }, { "compRatio", 2.5f }, { "compAttack", 10.0f }, { "compRelease", 100.0f },
        { "compMakeup", 1.0f }, { "xoLow", 150.0f }, { "xoHigh", 5000.0f },
        { "mbLowThresh", -18.0f }, { "mbLowRatio", 3.0f }, { "mbLowGain", 0.5f },
        { "mbMidThresh", -20.0f }, { "mbMidRatio", 2.0f }, { "mbMidGain", 0.0f },
        { "mbHighThresh", -22.0f }, { "mbHighRatio", 2.0f }, { "mbHighGain", 1.0f },
        { "mbAttack", 10.0f }, { "mbRelease", 100.0f }, { "satDrive", 5.0f }, { "satMix", 50.0f },
        { "width", 130.0f }, { "bassMono", 120.0f }, { "limGain", 8.0f }, { "limCeiling", -1.0f },
        { "limRelease", 60.0f }, { "targetLufs", -8.0f },
    };

    // Same ID set as weightValues; the mid bell sits higher here, at 2500, with a positive gain.
    constexpr ParamLiteral ironValues[] {
        { "lowCut", 35.0f }, { "lowFreq", 100.0f }, { "lowGain", 1.0f }, { "midFreq", 2500.0f },
        { "midGain", 1.0f }, { "midQ", 0.8f }, { "highFreq", 9000.0f }, { "highGain", -0.5f },
        { "compThresh", -15.0f }, { "compRatio", 3.0f }, { "compAttack", 20.0f }, { "compRelease", 120.0f },
        { "compMakeup", 1.0f }, { "xoLow", 200.0f }, { "xoHigh", 3500.0f },
        { "mbLowThresh", -20.0f }, { "mbLowRatio", 2.5f }, { "mbLowGain", 0.0f },
        { "mbMidThresh", -22.0f }, { "mbMidRatio", 2.0f }, { "mbMidGain", 0.5f },
        { "mbHighThresh", -26.0f }, { "mbHighRatio", 3.0f }, { "mbHighGain", -0.5f },
        { "mbAttack", 15.0f }, { "mbRelease", 120.0f }, { "satDrive", 6.0f }, { "satMix", 70.0f },
        { "width", 105.0f }, { "bassMono", 120.0f }, { "limGain", 6.0f }, { "limCeiling", -1.0f },
        { "limRelease", 100.0f }, { "targetLufs", -9.0f },
    };

    // Multiband stays off for this genre, so its crossover and band values are not named.
    constexpr ParamLiteral hallValues[] {
        { "lowCut", 20.0f }, { "lowFreq", 100.0f }, { "lowGain", 0.5f }, { "midFreq", 800.0f },
        { "midGain", 0.0f }, { "midQ", 0.7f }, { "highFreq", 12000.0f }, { "highGain", 1.0f },
        { "compThresh", -24.0f }, { "compRatio", 1.5f }, { "compAttack", 50.0f }, { "compRelease", 300.0f },
        { "compMakeup", 0.5f }, { "mbOn", 0.0f }, { "satDrive", 1.5f }, { "satMix", 40.0f },
        { "width", 100.0f }, { "bassMono", 0.0f }, { "limGain", 2.0f }, { "limCeiling", -1.0f },
        { "limRelease", 200.0f }, { "targetLufs", -14.0f },
    };

    // Same ID set as weightValues, with slower compressor and multiband times and the widest width
    // of the six lists.
    constexpr ParamLiteral driftValues[] {
        { "lowCut", 20.0f }, { "lowFreq", 120.0f }, { "lowGain", 0.5f }, { "midFreq", 300.0f },
        { "midGain", -1.0f }, { "midQ", 0.7f }, { "highFreq", 14000.0f }, { "highGain", 2.0f },
        { "compThresh", -26.0f }, { "compRatio", 1.5f }, { "compAttack", 80.0f }, { "compRelease", 500.0f },
        { "compMakeup", 0.5f }, { "xoLow", 150.0f }, { "xoHigh", 5000.0f },
        { "mbLowThresh", -24.0f }, { "mbLowRatio", 1.5f }, { "mbLowGain", 0.0f },
        { "mbMidThresh", -24.0f }, { "mbMidRatio", 1.5f }, { "mbMidGain", 0.0f },
        { "mbHighThresh", -26.0f }, { "mbHighRatio", 1.5f }, { "mbHighGain", 0.5f },
        { "mbAttack", 40.0f }, { "mbRelease", 400.0f }, { "satDrive", 2.0f }, { "satMix", 50.0f },
        { "width", 140.0f }, { "bassMono", 100.0f }, { "limGain", 3.0f }, { "limCeiling", -1.0f },
        { "limRelease", 300.0f }, { "targetLufs", -14.0f },
    };

    // Per genre: eight band levels, lraMin, lraMax, sideToMidDb, bassMonoHz, glue, multiband and limiter reduction.
    constexpr float targetRows[6][15] {
        {  2.0f, 2.5f, 0.5f, 0.0f, -1.5f, -3.0f, -5.0f, -8.0f,   4.0f, 10.0f,  -9.0f,   0.0f, 1.5f, 1.5f, 4.0f },
        {  4.0f, 4.0f, 1.0f, 0.0f, -2.0f, -4.0f, -6.0f, -9.0f,   3.0f,  7.0f, -10.0f, 150.0f, 2.5f, 2.0f, 6.0f },
        {  3.0f, 3.5f, 0.0f, 0.0f, -1.5f, -3.0f, -4.5f, -7.0f,   3.0f,  6.0f,  -7.0f, 120.0f, 3.0f, 2.0f, 6.0f },
        { -1.0f, 2.0f, 1.0f, 0.0f,  0.0f, -2.0f, -4.5f, -8.0f,   3.0f,  7.0f,  -9.0f, 120.0f, 3.0f, 2.0f, 5.0f },
        { -3.0f, 1.0f, 1.0f, 0.0f, -2.0f, -4.0f, -6.0f, -9.0f,   6.0f, 15.0f,  -9.0f,   0.0f, 1.0f, 1.0f, 2.0f },
        {  0.0f, 1.5f, 0.0f, 0.0f, -2.5f, -4.0f, -5.0f, -6.5f,   5.0f, 14.0f,  -6.0f, 100.0f, 1.5f, 1.5f, 2.5f },
    };

    // N is deduced from the array reference, so each table turns into a vector without a
    // separately written count.
    template <size_t N>
    std::vector<ParamLiteral> listOf (const ParamLiteral (&values)[N])
    {
        return { std::begin (values), std::end (values) };
    }
}

// Indexed by band number 0 to 7, in the same order as bandRangeTexts, bandCentresHz and both word
// tables.
const char* const bandNames[numAnalysisBands] {
    "Sub", "Bass", "Low-mids", "Mids", "Upper-mids", "Presence", "Brilliance", "Air"
};

const char* const bandRangeTexts[numAnalysisBands] {
    "20-60 Hz", "60-150 Hz", "150-400 Hz", "400 Hz-1 kHz", "1-3 kHz", "3-6 kHz", "6-12 kHz", "12-20 kHz"
};

// One frequency inside each band's range; Suggestions moves the mid bell to this value and prints
// it as the bell's label.
const float bandCentresHz[numAnalysisBands] { 40.0f, 100.0f, 250.0f, 630.0f, 1700.0f, 4200.0f, 8500.0f, 15000.0f };

// Read for a band whose deviation is positive; bandTooLittleWords is read when it is negative.
const char* const bandTooMuchWords[numAnalysisBands] {
    "rumbly / boomy", "boomy", "muddy", "boxy", "harsh / honky", "harsh / sibilant", "brittle", "hissy"
};

const char* const bandTooLittleWords[numAnalysisBands] {
    "lacking sub weight", "thin", "lacking body", "hollow", "distant", "dull / unclear", "dull", "closed-in"
};

// The row order must match targetRows, because one genre index selects a profile here and a target
// in genreTargets. The table is built on the first call, and C++ initialises the local static only
// once even with concurrent callers.
const std::vector<GenreProfile>& genreProfiles()
{
    static const std::vector<GenreProfile> table {
        { "Flat", "Neutral start: everything near unity.", listOf (flatValues) },
        { "Weight", "Big, mono-solid sub, controlled mids, loud.", listOf (weightValues) },
        { "Lustre", "Bright, wide, punchy and competitive loudness.", listOf (lustreValues) },
        { "Iron", "Dense midrange, tamed cymbals, solid but not over-squashed.", listOf (ironValues) },
        { "Hall", "Transparent: keep dynamics, add a little air.", listOf (hallValues) },
        { "Drift", "Soft, wide and airy with gentle, slow dynamics.", listOf (driftValues) },
    };
    return table;
}

// The lambda runs once and unpacks each 15-float row in field order: the first eight floats become
// bandDb, then lraMin, lraMax, sideToMidDb, bassMonoHz, glue, multiband and limiter reduction. For
// the Weight row that gives an LRA of 3 to 7, sideToMidDb -10, bassMonoHz 150 and limiter
// reduction 6.
const std::vector<GenreTarget>& genreTargets()
{
    static const std::vector<GenreTarget> table = []
    {
        std::vector<GenreTarget> rows;
        for (const auto& r : targetRows)
            rows.push_back ({ { r[0], r[1], r[2], r[3], r[4], r[5], r[6], r[7] },
                              r[8], r[9], r[10], r[11], r[12], r[13], r[14] });
        return rows;
    }();
    return table;
}

// Example: -1 becomes 0 and 9 becomes 5, since the target table has six rows.
int clampGenreIndex (int index)
{
    return juce::jlimit (0, (int) genreTargets().size() - 1, index);
}

std::array<float, numAnalysisBands> bandDeviations (const AnalysisSnapshot& measured, const GenreTarget& target)
{
    // Raw difference per band, measured minus target; positive means the mix has more in that band
    // than the genre shape.
    std::array<float, numAnalysisBands> d {};
    for (size_t i = 0; i < d.size(); ++i)
        d[i] = measured.bandDb[i] - target.bandDb[i];

    // Insertion sort on a copy, so d keeps band order while sorted is used only to find the
    // median.
    auto sorted = d;
    for (size_t i = 1; i < sorted.size(); ++i)
        for (size_t j = i; j > 0 && sorted[j - 1] > sorted[j]; --j)
            std::swap (sorted[j - 1], sorted[j]);

    // With eight values the median is the mean of the 4th and 5th sorted values. Removing it
    // cancels any overall level offset between the two shapes. Example: d = {4,2,2,2,2,2,2,0}
    // sorts to {0,2,2,2,2,2,2,4}, so the median is 2 and the result is {2,0,0,0,0,0,0,-2}.
    const float median = (sorted[3] + sorted[4]) * 0.5f;
    for (auto& v : d)
        v -= median;
    return d;
}

// Starts at band 2 and replaces it only on a strictly larger absolute value, so a dip counts as
// much as a peak and ties keep the lower band. Example: d[2..5] = {-1.5, 2, -2, 1} gives 3,
// because |d[4]| only equals |d[3]|.
int loudestMidBand (const std::array<float, numAnalysisBands>& d)
{
    size_t k = 2;
    for (size_t band = 3; band <= 5; ++band)
        if (std::abs (d[band]) > std::abs (d[k]))
            k = band;
    return (int) k;
}
