/*
 * Checks the factory preset table against expectations kept here by hand. These cover row order,
 * names, categories and genres, the processor's program queries, and how each row's value list is
 * built from module blocks. They also cover value ranges, exact lists for chosen rows, and the six
 * TARGETS rows as copies of the assistant's genre profiles. Helpers look up rows by name and
 * entries by ID. expectList compares a whole list in order with exact float equality.
 */
#include <gtest/gtest.h>

#include "ValueRangeCheck.h"
#include "assistant/GenreTables.h"
#include "presets/FactoryPresets.h"
#include "processor/ModuleTables.h"

#include <cmath>
#include <limits>
#include <optional>
#include <map>
#include <set>

namespace
{
    // NaN marks an entry a row must not hold. It is tested with std::isnan, because NaN never
    // compares equal to anything.
    constexpr float none = std::numeric_limits<float>::quiet_NaN();

    // Every row as the preset table lists it: name, category, genre, the modules it switches off,
    // and its targetLufs, limGain and limCeiling (none where the row does not hold them).
    struct RowSummary
    {
        const char* name;
        const char* category;
        int genre;
        // A space-separated list of module names, matched token by token against moduleNames. An
        // empty string means no module is off.
        const char* off;
        // none in any of these means the row's list must not contain that ID at all.
        float targetLufs, limGain, limCeiling;
    };

    // Built once, on first call, as a function-local static. Index i is program i, so the order
    // here must match the processor's program order.
    const std::vector<RowSummary>& expectedRows()
    {
        static const std::vector<RowSummary> rows {
        { "Flat", "TARGETS", 0, "", -14, none, none },
        { "Weight", "TARGETS", 1, "", -8, 7, -1 },
        { "Lustre", "TARGETS", 2, "", -8, 8, -1 },
        { "Iron", "TARGETS", 3, "", -9, 6, -1 },
        { "Hall", "TARGETS", 4, "MULTIBAND", -14, 2, -1 },
        { "Drift", "TARGETS", 5, "", -14, 3, -1 },
        { "Spotify -14", "STREAMING", 0, "", -14, 4, -1 },
        { "Spotify Loud -11", "STREAMING", 2, "", -11, 6.5, -1 },
        { "Apple Music -16", "STREAMING", 0, "", -16, 2.5, -1 },
        { "YouTube -14", "STREAMING", 0, "", -14, 4.5, -1 },
        { "Tidal -14", "STREAMING", 4, "MULTIBAND", -14, 3.5, -1 },
        { "Amazon Music -14", "STREAMING", 0, "", -14, 4, -2 },
        { "Deezer -15", "STREAMING", 0, "", -15, 3.2, -1 },
        { "SoundCloud Loud", "STREAMING", 1, "", -9, 8, -1 },
        { "Bandcamp -12", "STREAMING", 0, "", -12, 5.5, -1 },
        { "Podcast Voice -16", "STREAMING", 0, "SATURATE", -16, 2, -1.5 },
        { "Audiobook -18", "STREAMING", 0, "SATURATE", -18, 0.5, -3 },
        { "Broadcast EBU -23", "STREAMING", 0, "MULTIBAND SATURATE", -23, 0, -1 },
        { "CD Master -9", "STREAMING", 3, "", -9, 7, -0.3 },
        { "Sub Weight", "WEIGHT", 1, "", -8, 7.5, -1 },
        { "Dust Swing", "WEIGHT", 1, "", -9, 6.5, -1 },
        { "Slide Weight", "WEIGHT", 1, "", -7.5, 8.5, -1 },
        { "Voice Air", "WEIGHT", 1, "", -8.5, 7, -1 },
        { "Coast Bounce", "WEIGHT", 1, "", -8, 7, -1 },
        { "Worn Beat Tape", "WEIGHT", 1, "", -11, 4.5, -1 },
        { "Red Line", "WEIGHT", 1, "", -6.5, 9, -1 },
        { "Silk", "WEIGHT", 1, "", -9.5, 6, -1 },
        { "Grit Pressure", "WEIGHT", 1, "", -7.5, 8, -1 },
        { "Cowbell Haze", "WEIGHT", 1, "", -7, 9, -1 },
        { "Hearth Pump", "PULSE", 2, "", -8, 8, -1 },
        { "Hearth Warmth", "PULSE", 2, "", -9, 6.5, -1 },
        { "Machine Groove", "PULSE", 2, "", -7.5, 8, -1 },
        { "Motorik Foundry", "PULSE", 2, "", -7.5, 8.5, -1 },
        { "Sparse Space", "PULSE", 2, "", -9.5, 6, -1 },
        { "Aurora Lift", "PULSE", 2, "", -7.5, 8.5, -1 },
        { "Tremor Weight", "PULSE", 2, "", -6.5, 9.5, -1 },
        { "Roller", "PULSE", 2, "", -7, 9, -1 },
        { "Sparkle", "PULSE", 2, "", -7.5, 8.5, -1 },
        { "Hard Kick", "PULSE", 2, "", -6, 10, -1 },
        { "Halogen", "PULSE", 2, "", -8.5, 7, -1 },
        { "Circuit Punch", "PULSE", 2, "", -7.5, 8.5, -1 },
        { "Skip", "PULSE", 2, "", -8, 8, -1 },
        { "Horizon Wide", "PULSE", 2, "", -8, 7.5, -1 },
        { "Radio Shine", "LUSTRE", 2, "", -8, 8, -1 },
        { "Voice Forward", "LUSTRE", 2, "", -8.5, 7.5, -1 },
        { "Bare", "LUSTRE", 0, "", -11, 5, -1 },
        { "Gloss", "LUSTRE", 2, "", -7, 9, -1 },
        { "Velvet", "LUSTRE", 4, "", -10.5, 5, -1 },
        { "Ballad Open", "LUSTRE", 4, "MULTIBAND", -12, 4, -1 },
        { "Mirror Ball", "LUSTRE", 2, "", -7, 9, -1 },
        { "Bedroom Haze", "LUSTRE", 5, "", -11, 5, -1 },
        { "Steel", "IRON", 3, "", -8.5, 6.5, -1 },
        { "Tape Amps", "IRON", 3, "", -10, 5, -1 },
        { "Anvil Wall", "IRON", 3, "", -7.5, 7.5, -1 },
        { "Raw", "IRON", 3, "", -8, 7, -1 },
        { "Thick Wool", "IRON", 3, "", -9, 6, -1 },
        { "Long Swell", "IRON", 5, "", -11, 4.5, -1 },
        { "Desert Fuzz", "IRON", 3, "", -9, 6, -1 },
        { "Bright Bite", "IRON", 3, "", -7.5, 7.5, -1 },
        { "Trio", "HALL", 4, "MULTIBAND", -15, 2, -1 },
        { "Voice & Strings", "HALL", 4, "", -13, 3, -1 },
        { "Concert Hall", "HALL", 4, "GLUE MULTIBAND SATURATE", -18, 1, -1 },
        { "Warm Room", "HALL", 4, "MULTIBAND", -13, 3, -1 },
        { "Late Night Nylon", "HALL", 4, "MULTIBAND", -14, 2.5, -1 },
        { "Piano Solo", "HALL", 4, "MULTIBAND SATURATE", -15, 2, -1 },
        { "Brass Room", "HALL", 4, "", -13, 3.5, -1 },
        { "Live Session", "HALL", 4, "", -12, 4, -1 },
        { "Drone Bed", "DRIFT", 5, "", -15, 2.5, -1 },
        { "Score Wide", "DRIFT", 5, "", -14, 3, -1 },
        { "Trailer Impact", "DRIFT", 3, "", -7.5, 9, -1 },
        { "Low Lounge", "DRIFT", 5, "", -11.5, 5, -1 },
        { "Fog Bank", "DRIFT", 5, "", -10, 6, -1 },
        { "Meditation Soft", "DRIFT", 5, "MULTIBAND", -17, 1.5, -1 },
        { "Game Menu Loop", "DRIFT", 5, "", -12, 4.5, -1 },
        { "Space Station", "DRIFT", 5, "", -13, 3.5, -1 },
        { "Cassette Warmth", "PATINA", 5, "", -12, 4, -1 },
        { "Vinyl Cut", "PATINA", 4, "", -13, 3, -1 },
        { "AM Radio", "PATINA", 0, "", -12, 5, -1 },
        { "Sixties Mono", "PATINA", 3, "", -11, 5, -1 },
        { "Seventies Velvet", "PATINA", 4, "", -11, 5, -1 },
        { "Eighties Gloss", "PATINA", 2, "", -9, 6.5, -1 },
        { "Nineties Dust", "PATINA", 1, "", -9.5, 6, -1 },
        { "Worn VHS", "PATINA", 5, "", -12, 4, -1 },
        { "Night Master -7", "AFTERHOURS", 2, "", -7, 10, -1 },
        { "Mono Low End", "AFTERHOURS", 2, "", -7.5, 9, -1 },
        { "Tool Loud", "AFTERHOURS", 2, "", -6, 11, -1 },
        { "Warm-Up Set", "AFTERHOURS", 2, "", -9, 6.5, -1 },
        { "Peak Time", "AFTERHOURS", 2, "", -6.5, 10.5, -1 },
        { "Small Hours", "AFTERHOURS", 2, "", -8, 8, -1 },
        { "Drum Bus Glue", "BUS & STEMS", 1, "MULTIBAND", -12, 2, -1 },
        { "Drum Bus Smash", "BUS & STEMS", 1, "MULTIBAND", -10, 2, -1 },
        { "Mix Bus Glue", "BUS & STEMS", 0, "MULTIBAND LIMITER", none, none, none },
        { "Vocal Bus Polish", "BUS & STEMS", 0, "LIMITER", none, none, none },
        { "Bass Bus Lock", "BUS & STEMS", 1, "LIMITER", none, none, none },
        { "Synth Bus Width", "BUS & STEMS", 2, "MULTIBAND LIMITER", none, none, none },
        { "Guitar Bus Bite", "BUS & STEMS", 3, "LIMITER", none, none, none },
        { "Keys Bus Smooth", "BUS & STEMS", 4, "MULTIBAND LIMITER", none, none, none },
        { "FX Return Clean", "BUS & STEMS", 5, "GLUE MULTIBAND SATURATE LIMITER", none, none, none },
        { "Stem Safety", "BUS & STEMS", 0, "EQ GLUE MULTIBAND SATURATE STEREO", -14, 0, -1 },
        { "De-Mud", "TONE & REPAIR", 0, "MULTIBAND SATURATE", -14, 3, -1 },
        { "Tame Harsh Top", "TONE & REPAIR", 0, "SATURATE", -14, 3, -1 },
        { "Add Air", "TONE & REPAIR", 0, "MULTIBAND SATURATE", -14, 3, -1 },
        { "Warm It Up", "TONE & REPAIR", 0, "MULTIBAND", -14, 3, -1 },
        { "Tighten Low End", "TONE & REPAIR", 1, "SATURATE", -14, 3, -1 },
        { "Mono The Bass", "TONE & REPAIR", 0, "EQ GLUE MULTIBAND SATURATE", -14, 0, -1 },
        { "Narrow A Wide Mix", "TONE & REPAIR", 0, "EQ GLUE MULTIBAND SATURATE", -14, 0, -1 },
        { "Open Up A Narrow Mix", "TONE & REPAIR", 0, "EQ GLUE MULTIBAND SATURATE", -14, 0, -1 },
        { "Bright And Present", "TONE & REPAIR", 2, "MULTIBAND", -14, 3, -1 },
        { "Dark And Smooth", "TONE & REPAIR", 5, "MULTIBAND", -14, 3, -1 },
        { "Limiter Only", "UTILITY", 0, "EQ GLUE MULTIBAND SATURATE STEREO", -14, 4, -1 },
        { "Loudness Meter Only", "UTILITY", 0, "EQ GLUE MULTIBAND SATURATE STEREO LIMITER", none, none, none },
        { "Glue Only", "UTILITY", 0, "EQ MULTIBAND SATURATE STEREO LIMITER", none, none, none },
        { "EQ Only", "UTILITY", 0, "GLUE MULTIBAND SATURATE STEREO LIMITER", none, none, none },
        { "Mono Check", "UTILITY", 0, "EQ GLUE MULTIBAND SATURATE LIMITER", none, none, none },
        { "Safe Ceiling -2 dBTP", "UTILITY", 0, "EQ GLUE MULTIBAND SATURATE STEREO", -14, 2, -2 },
        { "Gain Stage -6 dB", "UTILITY", 0, "EQ GLUE MULTIBAND SATURATE STEREO LIMITER", none, none, none },
        { "Reference Level -14", "UTILITY", 0, "EQ GLUE MULTIBAND SATURATE STEREO", -14, 3, -1 },
        { "Beyond Tarn", "KINDRED SET", 5, "", -11, 5, -1 },
        { "Brume Deck Sum", "KINDRED SET", 2, "", -8, 8, -1 },
        { "Quillon Wash", "KINDRED SET", 5, "", -13, 3.5, -1 },
        { "Quillon Floor", "KINDRED SET", 1, "", -8, 8, -1 },
        { "Halo Weave Dusk", "KINDRED SET", 5, "", -11, 5, -1 },
        { "Pistonic Eye", "KINDRED SET", 2, "", -7.5, 8.5, -1 },
        { "Echo Coil Bind", "KINDRED SET", 5, "", -10.5, 5.5, -1 },
        { "Slicer Rasp", "KINDRED SET", 1, "", -9, 6.5, -1 },
        };
        return rows;
    }

    struct ExpectedList
    {
        const char* name;
        std::vector<std::pair<const char*, float>> values;
    };

    // The rows that are fixed entry for entry, in list order.
    const std::vector<ExpectedList>& fullyListedRows()
    {
        // Each row is looked up by name and compared in full, order included. Spotify -14 has all
        // six blocks on and holds 40 entries, the length the block test counts as a full row.
        // Broadcast EBU -23 shows the other patterns: a leading inputGain, and off modules as a
        // lone power at 0.
        static const std::vector<ExpectedList> rows {
        { "Spotify -14",
          { { "eqOn", 1 }, { "lowCut", 25 }, { "lowFreq", 90 }, { "lowGain", 0.5 }, { "midFreq", 400 },
            { "midGain", -0.5 }, { "midQ", 0.8 }, { "highFreq", 11000 }, { "highGain", 1 }, { "compOn", 1 },
            { "compThresh", -18 }, { "compRatio", 1.8 }, { "compAttack", 30 }, { "compRelease", 200 },
            { "compMakeup", 0.5 }, { "mbOn", 1 }, { "xoLow", 150 }, { "xoHigh", 4500 }, { "mbLowThresh", -22 },
            { "mbLowRatio", 1.8 }, { "mbLowGain", 0 }, { "mbMidThresh", -22 }, { "mbMidRatio", 1.5 },
            { "mbMidGain", 0 }, { "mbHighThresh", -24 }, { "mbHighRatio", 1.8 }, { "mbHighGain", 0 },
            { "mbAttack", 20 }, { "mbRelease", 150 }, { "satOn", 1 }, { "satDrive", 2 }, { "satMix", 40 },
            { "stereoOn", 1 }, { "width", 108 }, { "bassMono", 100 }, { "limOn", 1 }, { "limGain", 4 },
            { "limCeiling", -1 }, { "limRelease", 120 }, { "targetLufs", -14 } } },
        { "Broadcast EBU -23",
          { { "inputGain", -5 }, { "eqOn", 1 }, { "lowCut", 30 }, { "lowFreq", 100 }, { "lowGain", 0 },
            { "midFreq", 500 }, { "midGain", 0 }, { "midQ", 0.7 }, { "highFreq", 12000 }, { "highGain", 0.5 },
            { "compOn", 1 }, { "compThresh", -26 }, { "compRatio", 1.5 }, { "compAttack", 40 },
            { "compRelease", 300 }, { "compMakeup", 0 }, { "mbOn", 0 }, { "satOn", 0 }, { "stereoOn", 1 },
            { "width", 100 }, { "bassMono", 0 }, { "limOn", 1 }, { "limGain", 0 }, { "limCeiling", -1 },
            { "limRelease", 200 }, { "targetLufs", -23 } } },
        { "Hard Kick",
          { { "eqOn", 1 }, { "lowCut", 30 }, { "lowFreq", 70 }, { "lowGain", 2 }, { "midFreq", 2500 },
            { "midGain", 1 }, { "midQ", 0.9 }, { "highFreq", 10000 }, { "highGain", 1 }, { "compOn", 1 },
            { "compThresh", -15 }, { "compRatio", 3.5 }, { "compAttack", 5 }, { "compRelease", 60 },
            { "compMakeup", 1.5 }, { "mbOn", 1 }, { "xoLow", 130 }, { "xoHigh", 4000 }, { "mbLowThresh", -15 },
            { "mbLowRatio", 4 }, { "mbLowGain", 0.5 }, { "mbMidThresh", -18 }, { "mbMidRatio", 2.5 },
            { "mbMidGain", 0.3 }, { "mbHighThresh", -20 }, { "mbHighRatio", 3 }, { "mbHighGain", 0 },
            { "mbAttack", 5 }, { "mbRelease", 60 }, { "satOn", 1 }, { "satDrive", 9 }, { "satMix", 75 },
            { "stereoOn", 1 }, { "width", 115 }, { "bassMono", 150 }, { "limOn", 1 }, { "limGain", 10 },
            { "limCeiling", -1 }, { "limRelease", 40 }, { "targetLufs", -6 } } },
        { "Limiter Only",
          { { "eqOn", 0 }, { "compOn", 0 }, { "mbOn", 0 }, { "satOn", 0 }, { "stereoOn", 0 }, { "limOn", 1 },
            { "limGain", 4 }, { "limCeiling", -1 }, { "limRelease", 100 }, { "targetLufs", -14 } } },
        { "Loudness Meter Only",
          { { "eqOn", 0 }, { "compOn", 0 }, { "mbOn", 0 }, { "satOn", 0 }, { "stereoOn", 0 }, { "limOn", 0 } } },
        { "Glue Only",
          { { "eqOn", 0 }, { "mbOn", 0 }, { "satOn", 0 }, { "stereoOn", 0 }, { "limOn", 0 }, { "compOn", 1 },
            { "compThresh", -18 }, { "compRatio", 2 }, { "compAttack", 30 }, { "compRelease", 200 },
            { "compMakeup", 1 } } },
        { "EQ Only",
          { { "compOn", 0 }, { "mbOn", 0 }, { "satOn", 0 }, { "stereoOn", 0 }, { "limOn", 0 }, { "eqOn", 1 },
            { "lowCut", 20 }, { "lowFreq", 100 }, { "lowGain", 0 }, { "midFreq", 1000 }, { "midGain", 0 },
            { "midQ", 0.7 }, { "highFreq", 10000 }, { "highGain", 0 } } },
        { "Mono Check",
          { { "eqOn", 0 }, { "compOn", 0 }, { "mbOn", 0 }, { "satOn", 0 }, { "limOn", 0 }, { "stereoOn", 1 },
            { "width", 0 }, { "bassMono", 0 } } },
        { "Safe Ceiling -2 dBTP",
          { { "eqOn", 0 }, { "compOn", 0 }, { "mbOn", 0 }, { "satOn", 0 }, { "stereoOn", 0 }, { "limOn", 1 },
            { "limGain", 2 }, { "limCeiling", -2 }, { "limRelease", 120 }, { "targetLufs", -14 } } },
        { "Gain Stage -6 dB",
          { { "inputGain", -6 }, { "eqOn", 0 }, { "compOn", 0 }, { "mbOn", 0 }, { "satOn", 0 }, { "stereoOn", 0 },
            { "limOn", 0 } } },
        { "Reference Level -14",
          { { "eqOn", 0 }, { "compOn", 0 }, { "mbOn", 0 }, { "satOn", 0 }, { "stereoOn", 0 }, { "limOn", 1 },
            { "limGain", 3 }, { "limCeiling", -1 }, { "limRelease", 150 }, { "targetLufs", -14 } } },
        { "Stem Safety",
          { { "eqOn", 0 }, { "compOn", 0 }, { "mbOn", 0 }, { "satOn", 0 }, { "stereoOn", 0 }, { "limOn", 1 },
            { "limGain", 0 }, { "limCeiling", -1 }, { "limRelease", 100 }, { "targetLufs", -14 } } },
        { "Mono The Bass",
          { { "eqOn", 0 }, { "compOn", 0 }, { "mbOn", 0 }, { "satOn", 0 }, { "stereoOn", 1 }, { "width", 100 },
            { "bassMono", 160 }, { "limOn", 1 }, { "limGain", 0 }, { "limCeiling", -1 }, { "limRelease", 100 },
            { "targetLufs", -14 } } },
        { "FX Return Clean",
          { { "eqOn", 1 }, { "lowCut", 150 }, { "lowFreq", 300 }, { "lowGain", -1 }, { "midFreq", 500 },
            { "midGain", -1.5 }, { "midQ", 0.8 }, { "highFreq", 9000 }, { "highGain", -1 }, { "compOn", 0 },
            { "mbOn", 0 }, { "satOn", 0 }, { "stereoOn", 1 }, { "width", 130 }, { "bassMono", 300 }, { "limOn", 0 } } },
        };
        return rows;
    }

    const std::vector<ExpectedList>& genreRows()
    {
        // The six TARGETS rows. They list no module powers (Flat has only eight entries), which is
        // why the block test skips that category. They are checked against these lists and against
        // the genre profiles instead.
        static const std::vector<ExpectedList> rows {
        { "Flat",
          { { "satDrive", 0 }, { "satMix", 0 }, { "compThresh", -10 }, { "compRatio", 1.5 }, { "mbLowThresh", -10 },
            { "mbMidThresh", -10 }, { "mbHighThresh", -10 }, { "targetLufs", -14 } } },
        { "Weight",
          { { "lowCut", 25 }, { "lowFreq", 80 }, { "lowGain", 2 }, { "midFreq", 400 }, { "midGain", -1.5 },
            { "midQ", 1 }, { "highFreq", 10000 }, { "highGain", 1.5 }, { "compThresh", -18 }, { "compRatio", 2 },
            { "compAttack", 30 }, { "compRelease", 150 }, { "compMakeup", 1 }, { "xoLow", 120 }, { "xoHigh", 4000 },
            { "mbLowThresh", -20 }, { "mbLowRatio", 3 }, { "mbLowGain", 0.5 }, { "mbMidThresh", -22 },
            { "mbMidRatio", 2 }, { "mbMidGain", 0 }, { "mbHighThresh", -24 }, { "mbHighRatio", 2.5 },
            { "mbHighGain", 0.5 }, { "mbAttack", 15 }, { "mbRelease", 120 }, { "satDrive", 4 }, { "satMix", 60 },
            { "width", 115 }, { "bassMono", 150 }, { "limGain", 7 }, { "limCeiling", -1 }, { "limRelease", 80 },
            { "targetLufs", -8 } } },
        { "Lustre",
          { { "lowCut", 30 }, { "lowFreq", 90 }, { "lowGain", 1.5 }, { "midFreq", 300 }, { "midGain", -1 },
            { "midQ", 0.8 }, { "highFreq", 12000 }, { "highGain", 2.5 }, { "compThresh", -16 }, { "compRatio", 2.5 },
            { "compAttack", 10 }, { "compRelease", 100 }, { "compMakeup", 1 }, { "xoLow", 150 }, { "xoHigh", 5000 },
            { "mbLowThresh", -18 }, { "mbLowRatio", 3 }, { "mbLowGain", 0.5 }, { "mbMidThresh", -20 },
            { "mbMidRatio", 2 }, { "mbMidGain", 0 }, { "mbHighThresh", -22 }, { "mbHighRatio", 2 },
            { "mbHighGain", 1 }, { "mbAttack", 10 }, { "mbRelease", 100 }, { "satDrive", 5 }, { "satMix", 50 },
            { "width", 130 }, { "bassMono", 120 }, { "limGain", 8 }, { "limCeiling", -1 }, { "limRelease", 60 },
            { "targetLufs", -8 } } },
        { "Iron",
          { { "lowCut", 35 }, { "lowFreq", 100 }, { "lowGain", 1 }, { "midFreq", 2500 }, { "midGain", 1 },
            { "midQ", 0.8 }, { "highFreq", 9000 }, { "highGain", -0.5 }, { "compThresh", -15 }, { "compRatio", 3 },
            { "compAttack", 20 }, { "compRelease", 120 }, { "compMakeup", 1 }, { "xoLow", 200 }, { "xoHigh", 3500 },
            { "mbLowThresh", -20 }, { "mbLowRatio", 2.5 }, { "mbLowGain", 0 }, { "mbMidThresh", -22 },
            { "mbMidRatio", 2 }, { "mbMidGain", 0.5 }, { "mbHighThresh", -26 }, { "mbHighRatio", 3 },
            { "mbHighGain", -0.5 }, { "mbAttack", 15 }, { "mbRelease", 120 }, { "satDrive", 6 }, { "satMix", 70 },
            { "width", 105 }, { "bassMono", 120 }, { "limGain", 6 }, { "limCeiling", -1 }, { "limRelease", 100 },
            { "targetLufs", -9 } } },
        { "Hall",
          { { "lowCut", 20 }, { "lowFreq", 100 }, { "lowGain", 0.5 }, { "midFreq", 800 }, { "midGain", 0 },
            { "midQ", 0.7 }, { "highFreq", 12000 }, { "highGain", 1 }, { "compThresh", -24 }, { "compRatio", 1.5 },
            { "compAttack", 50 }, { "compRelease", 300 }, { "compMakeup", 0.5 }, { "mbOn", 0 }, { "satDrive", 1.5 },
            { "satMix", 40 }, { "width", 100 }, { "bassMono", 0 }, { "limGain", 2 }, { "limCeiling", -1 },
            { "limRelease", 200 }, { "targetLufs", -14 } } },
        { "Drift",
          { { "lowCut", 20 }, { "lowFreq", 120 }, { "lowGain", 0.5 }, { "midFreq", 300 }, { "midGain", -1 },
            { "midQ", 0.7 }, { "highFreq", 14000 }, { "highGain", 2 }, { "compThresh", -26 }, { "compRatio", 1.5 },
            { "compAttack", 80 }, { "compRelease", 500 }, { "compMakeup", 0.5 }, { "xoLow", 150 },
            { "xoHigh", 5000 }, { "mbLowThresh", -24 }, { "mbLowRatio", 1.5 }, { "mbLowGain", 0 },
            { "mbMidThresh", -24 }, { "mbMidRatio", 1.5 }, { "mbMidGain", 0 }, { "mbHighThresh", -26 },
            { "mbHighRatio", 1.5 }, { "mbHighGain", 0.5 }, { "mbAttack", 40 }, { "mbRelease", 400 },
            { "satDrive", 2 }, { "satMix", 50 }, { "width", 140 }, { "bassMono", 100 }, { "limGain", 3 },
            { "limCeiling", -1 }, { "limRelease", 300 }, { "targetLufs", -14 } } },
        };
        return rows;
    }

    // Module blocks in the order a preset lists them (SATURATE before STEREO).
    const std::vector<int>& presetModuleOrder()
    {
        using namespace velm::torval;
        // Holds module numbers, not positions. A row's blocks must appear in this sequence unless
        // the row keeps its one module for last.
        static const std::vector<int> order { Module::eq, Module::glue, Module::multiband,
                                              Module::saturate, Module::stereo, Module::limiter };
        return order;
    }

    // The first ID of each module's list is taken as its power switch. An ID that starts no module
    // returns -1, which the block walk reports as a failure.
    int moduleOfPower (const juce::String& id)
    {
        for (int m = 0; m < velm::torval::numModules; ++m)
            if (moduleParamIds (m)[0] == id)
                return m;
        return -1;
    }

    const FactoryPreset* findPreset (const juce::String& name)
    {
        for (const auto& row : getFactoryPresets())
            if (row.name == name)
                return &row;
        return nullptr;
    }

    // nullopt and 0 stay distinct, so a missing limGain is not mistaken for a limGain of 0. When
    // an ID occurs twice, the first entry is returned.
    std::optional<float> valueOf (const FactoryPreset& row, const char* id)
    {
        for (const auto& entry : row.values)
            if (entry.id == id)
                return entry.value;
        return std::nullopt;
    }

    void expectList (const FactoryPreset& row, const std::vector<std::pair<const char*, float>>& expected)
    {
        SCOPED_TRACE (row.name);
        // An ASSERT inside a helper returns only from the helper. The size check comes first so
        // the loop below never indexes past either list.
        ASSERT_EQ (row.values.size(), expected.size());
        for (size_t i = 0; i < expected.size(); ++i)
        {
            EXPECT_EQ (row.values[i].id, juce::String (expected[i].first)) << "entry " << i;
            // Exact float equality. Both sides are expected to come from the same literals, not
            // from arithmetic.
            EXPECT_EQ (row.values[i].value, expected[i].second) << expected[i].first;
        }
    }
}

TEST (FactoryPresetTable, RowsFollowTheCategoriesNamesAndGenresInProgramOrder)
{
    const auto& table = getFactoryPresets();
    const auto& expected = expectedRows();
    // Both tables are asserted to be 125 long so the loop can index either one.
    ASSERT_EQ (table.size(), 125u);
    ASSERT_EQ (expected.size(), 125u);

    std::set<juce::String> names;
    for (size_t i = 0; i < table.size(); ++i)
    {
        SCOPED_TRACE (i);
        EXPECT_EQ (table[i].name, juce::String (expected[i].name));
        EXPECT_EQ (table[i].category, juce::String (expected[i].category));
        EXPECT_EQ (table[i].genre, expected[i].genre);
        // std::set::insert returns false in .second when the name is already present.
        EXPECT_TRUE (names.insert (table[i].name).second) << "duplicate name " << table[i].name;

        const auto& name = table[i].name;
        EXPECT_TRUE (name.length() >= 3 && name.length() <= 20) << name;
        // The allowed set is every printable ASCII character from space to tilde, so accented
        // letters or control characters fail.
        EXPECT_TRUE (name.containsOnly (" !\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ"
                                        "[\\]^_`abcdefghijklmnopqrstuvwxyz{|}~")) << name;
    }
}

TEST (FactoryPresetTable, ProcessorAnswersProgramQuestionsFromTheTable)
{
    TorvalProcessor processor;
    EXPECT_EQ (processor.getNumPrograms(), 125);

    // Besides valid indexes, one past the end, -1 and both int extremes must each return an empty
    // name, not fail or read outside the table.
    const std::vector<std::pair<int, juce::String>> cases {
        { 0, "Flat" }, { 5, "Drift" }, { 6, "Spotify -14" }, { 124, "Slicer Rasp" },
        { 125, "" }, { -1, "" }, { std::numeric_limits<int>::min(), "" }, { std::numeric_limits<int>::max(), "" },
    };
    for (const auto& [index, name] : cases)
        EXPECT_EQ (processor.getProgramName (index), name) << index;
}

// Each list is made of whole module blocks: a power at 1 followed by exactly the module's other IDs,
// or a power at 0 alone. The blocks, the off modules and the loudness entries follow the table.
TEST (FactoryPresetTable, EveryListIsMadeOfWholeModuleBlocksAsTheTableStates)
{
    const auto& table = getFactoryPresets();
    const auto& expected = expectedRows();
    ASSERT_EQ (table.size(), expected.size());

    size_t totalEntries = 0;
    int fullRows = 0;
    int rowsWithInputGain = 0;

    for (size_t i = 0; i < table.size(); ++i)
    {
        const auto& row = table[i];
        SCOPED_TRACE (row.name.toStdString());
        totalEntries += row.values.size();

        std::set<juce::String> seen;
        for (const auto& entry : row.values)
        {
            EXPECT_TRUE (seen.insert (entry.id).second) << "duplicate " << entry.id;
            EXPECT_NE (entry.id, "bypass");
            EXPECT_NE (entry.id, "levelMatch");
        }

        const auto& summary = expected[i];
        // An expected NaN requires the ID to be absent. Otherwise the entry must exist and match,
        // and comparing the optionals reports a missing entry as a mismatch. For example, Mix Bus
        // Glue must have none of the three, while Flat must have targetLufs -14 but no limGain.
        const auto checkLoudness = [&] (const char* id, float expectedValue)
        {
            const auto value = valueOf (row, id);
            if (std::isnan (expectedValue))
                EXPECT_FALSE (value.has_value()) << id;
            else
                EXPECT_EQ (value, std::optional<float> (expectedValue)) << id;
        };
        checkLoudness ("targetLufs", summary.targetLufs);
        checkLoudness ("limGain", summary.limGain);
        checkLoudness ("limCeiling", summary.limCeiling);

        // The chain keeps its upper split at least an octave above the lower one; a row stored
        // closer would not play the crossovers it shows.
        const auto xoLow = valueOf (row, "xoLow");
        const auto xoHigh = valueOf (row, "xoHigh");
        if (xoLow && xoHigh)
        {
            // For example, with xoLow at 200, xoHigh must be at least 400. Spotify -14's 150 and
            // 4500 pass easily.
            EXPECT_GE (*xoHigh, 2.0f * *xoLow) << "crossovers " << *xoLow << " / " << *xoHigh;
        }

        if (row.category == "TARGETS")
            continue;   // these hold the genre lists, checked on their own

        // inputGain may appear only as the first entry, outside any block. Rows with it are
        // counted and must total two.
        size_t pos = 0;
        if (! row.values.empty() && row.values[0].id == "inputGain")
        {
            ++rowsWithInputGain;
            ++pos;
        }

        std::vector<int> blockOrder;
        std::set<int> offModules;
        // Each pass of this loop starts at an entry that has to be a module power.
        while (pos < row.values.size())
        {
            const int module = moduleOfPower (row.values[pos].id);
            ASSERT_GE (module, 0) << "expected a module power at entry " << pos << ", found " << row.values[pos].id;
            blockOrder.push_back (module);

            const auto power = row.values[pos++].value;
            // An off block is the power alone, so the next entry must be the next module's power.
            if (power == 0.0f)
            {
                offModules.insert (module);
                continue;
            }
            // A power must be exactly 0 or 1; any other value stops this row's check.
            ASSERT_EQ (power, 1.0f);

            // An on block must continue with the module's remaining IDs in the order of
            // moduleParamIds, with nothing in between. Limiter Only's limOn 1 is followed by
            // limGain, limCeiling, limRelease and targetLufs, so it passes only if those are the
            // limiter's remaining IDs in that order.
            const auto& ids = moduleParamIds (module);
            for (int k = 1; k < ids.size(); ++k, ++pos)
            {
                // Stops before reading past the list when a row ends partway through a block.
                ASSERT_LT (pos, row.values.size()) << moduleNames[module] << " block cut short";
                EXPECT_EQ (row.values[pos].id, ids[k]) << moduleNames[module];
            }
        }

        std::set<int> expectedOff;
        // Tokens that match no module name are skipped, so a misspelt module in the summary leaves
        // expectedOff short and the comparison fails.
        for (const auto& token : juce::StringArray::fromTokens (summary.off, false))
            for (int m = 0; m < velm::torval::numModules; ++m)
                if (token == moduleNames[m])
                    expectedOff.insert (m);
        EXPECT_EQ (offModules, expectedOff);

        // Single-module utilities switch the other five off first and keep their module last.
        std::vector<int> expectedOrder;
        // For Glue Only, whose off list is EQ MULTIBAND SATURATE STEREO LIMITER, the expected
        // order is eq, multiband, saturate, stereo, limiter, then glue. Limiter Only needs no
        // exception, because the limiter already comes last. Every other row must show all six
        // powers in presetModuleOrder.
        const bool keptModuleLast = row.name == "Glue Only" || row.name == "EQ Only" || row.name == "Mono Check";
        for (int m : presetModuleOrder())
            if (! keptModuleLast || expectedOff.count (m) != 0)
                expectedOrder.push_back (m);
        for (int m : presetModuleOrder())
            if (keptModuleLast && expectedOff.count (m) == 0)
                expectedOrder.push_back (m);
        EXPECT_EQ (blockOrder, expectedOrder);

        // 40 is the length of a row with every block on plus nothing else, as in Spotify -14.
        if (row.values.size() == 40)
            ++fullRows;
    }

    // The totals also include the TARGETS rows skipped above, so an entry added or dropped
    // anywhere changes them.
    EXPECT_EQ (totalEntries, 4251u);
    EXPECT_EQ (fullRows, 80);
    EXPECT_EQ (rowsWithInputGain, 2);
    EXPECT_EQ (valueOf (*findPreset ("Broadcast EBU -23"), "inputGain"), std::optional<float> (-5.0f));
    EXPECT_EQ (valueOf (*findPreset ("Gain Stage -6 dB"), "inputGain"), std::optional<float> (-6.0f));
}

// Applying a row must neither clamp a value nor move it to another step of its grid.
TEST (FactoryPresetTable, EveryValueLiesInItsRangeAndOnItsGrid)
{
    TorvalProcessor processor;
    for (const auto& row : getFactoryPresets())
        for (const auto& entry : row.values)
            EXPECT_TRUE (isLegalValue (processor, entry)) << row.name;
}

TEST (FactoryPresetTable, FullyListedRowsHoldExactlyTheirEntries)
{
    // Rows are looked up by name, so the order of fullyListedRows need not follow the table.
    for (const auto& expected : fullyListedRows())
    {
        const auto* row = findPreset (expected.name);
        ASSERT_NE (row, nullptr) << expected.name;
        expectList (*row, expected.values);
    }
}

// The first rows are the assistant's genre profiles, copied entry for entry.
TEST (FactoryPresetTable, TargetRowsAreTheGenreProfiles)
{
    const auto& table = getFactoryPresets();
    const auto& profiles = genreProfiles();
    ASSERT_EQ (profiles.size(), 6u);
    ASSERT_GE (table.size(), profiles.size());

    for (size_t g = 0; g < profiles.size(); ++g)
    {
        const auto& row = table[g];
        EXPECT_EQ (row.name, juce::String (profiles[g].name));
        EXPECT_EQ (row.genre, (int) g);

        // The profile's settings are turned into the same pair list so expectList can compare them
        // in order.
        std::vector<std::pair<const char*, float>> profileList;
        for (const auto& setting : profiles[g].values)
            profileList.emplace_back (setting.id, setting.value);
        expectList (row, profileList);
        // Checking both the profile table and the hand-written copy means a change to the profiles
        // alone, even one copied into the presets, still fails here.
        expectList (row, genreRows()[g].values);
    }
}
