#pragma once

#include "assistant/GenreTables.h"
#include "processor/AnalysisCapture.h"

#include <utility>
#include <vector>

// A snapshot that matches a genre: its band shape (at an arbitrary level), a loudness of -14 LUFS,
// a loudness range inside the genre's, its side/mid ratio, mono lows and a healthy correlation.
inline AnalysisSnapshot genreSnapshot (int genre, std::vector<std::pair<int, float>> bandOffsets = {})
{
    const auto& t = genreTargets()[(size_t) genre];
    AnalysisSnapshot s;
    s.seconds = 20.0;
    for (int i = 0; i < numAnalysisBands; ++i)
        s.bandDb[i] = t.bandDb[i] - 23.0f;
    for (const auto& [band, offset] : bandOffsets)
        s.bandDb[band] += offset;
    s.integratedLufs = -14.0f;
    s.loudnessRange = (t.lraMin + t.lraMax) * 0.5f;
    s.peakP90Db = -6.0f;
    s.sideToMidDb = t.sideToMidDb;
    s.bassSideToMidDb = -30.0f;
    s.correlation = 0.8f;
    s.lowBandP90Db = -20.0f;
    s.midBandP90Db = -18.0f;
    s.highBandP90Db = -26.0f;
    return s;
}
