#pragma once

#include <juce_core/juce_core.h>
#include <array>
#include <vector>

struct AnalysisSnapshot;

// A constant parameter setting: plain-text ID and a value in real units.
struct ParamLiteral
{
    const char* id;
    float value;
};

struct GenreProfile
{
    const char* name;
    const char* description;
    std::vector<ParamLiteral> values;
};

// The analysis targets of a genre. Band levels are relative to band 3 (400 Hz-1 kHz); only their shape counts.
struct GenreTarget
{
    float bandDb[8];
    float lraMin;
    float lraMax;
    float sideToMidDb;
    float bassMonoHz;
    float glueReductionDb;
    float multibandReductionDb;
    float limiterReductionDb;
};

// Genre order: Flat, Weight, Lustre, Iron, Hall, Drift. Both tables have the same size.
const std::vector<GenreProfile>& genreProfiles();
const std::vector<GenreTarget>& genreTargets();

// A stored genre index brought into the tables' range (0 to 5).
int clampGenreIndex (int index);

// The eight analysis bands: 20-60, 60-150, 150-400, 400-1k, 1k-3k, 3k-6k, 6k-12k, 12k-20k Hz.
constexpr int numAnalysisBands = 8;
extern const char* const bandNames[numAnalysisBands];
extern const char* const bandRangeTexts[numAnalysisBands];
extern const float bandCentresHz[numAnalysisBands];
extern const char* const bandTooMuchWords[numAnalysisBands];
extern const char* const bandTooLittleWords[numAnalysisBands];

// Per band, how far the measured balance lies above the genre's shape, with the median difference removed.
std::array<float, numAnalysisBands> bandDeviations (const AnalysisSnapshot& measured, const GenreTarget& target);

// The mid band (2 to 5) with the largest deviation; the lower band wins a tie.
int loudestMidBand (const std::array<float, numAnalysisBands>& deviations);
