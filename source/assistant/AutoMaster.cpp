/*
 * Builds a complete mastering setting for one genre from an analysis of the unprocessed input,
 * without changing any parameter. A working map starts from the current real values and takes the
 * genre profile on top. EQ, glue, multiband, stereo and limiter values are then derived from the
 * input's deviation from the genre target, with derived levels and frequencies passing through
 * planValue to fit their parameter's range. Every map entry becomes one change from the current
 * value to the planned one, and each section adds one report line.
 */
#include "AutoMaster.h"

#include "GenreTables.h"
#include "Suggestions.h"
#include "processor/AnalysisCapture.h"
#include "processor/ParamHelpers.h"

#include <cmath>
#include <cstring>
#include <map>

namespace
{
    struct ByteWiseLess
    {
        // strcmp on the UTF-8 bytes gives the byte-wise ID order in which the changes come out.
        bool operator() (const juce::String& a, const juce::String& b) const
        {
            return std::strcmp (a.toRawUTF8(), b.toRawUTF8()) < 0;
        }
    };

    using WorkingMap = std::map<juce::String, float, ByteWiseLess>;

    // Clamps to the parameter's range and snaps to a legal value before storing; an unknown ID
    // asserts and is stored as given. Returns the stored value, so the report shows what will
    // actually be set.
    float planValue (WorkingMap& map, juce::AudioProcessorValueTreeState& state, const char* id, float value)
    {
        auto* param = state.getParameter (id);
        jassert (param != nullptr);
        if (param != nullptr)
        {
            const auto& range = param->getNormalisableRange();
            value = range.snapToLegalValue (juce::jlimit (range.start, range.end, value));
        }
        map[id] = value;
        return map[id];
    }

    juce::String signedDb (float value)
    {
        return (value >= 0.0f ? "+" : "") + oneDecimal (value) + " dB";
    }

    juce::String roundedInteger (float value)
    {
        // nearbyint uses the current rounding mode, round-half-to-even by default, so 102.5 shows
        // as 102.
        return juce::String ((int) std::nearbyint (value));
    }
}

void computeAutoMaster (AutoMasterPlan& plan, const AnalysisSnapshot& input, int genre,
                        juce::AudioProcessorValueTreeState& state)
{
    plan.changes.clear();
    plan.report.clear();

    const auto& target = genreTargets()[(size_t) genre];
    const auto& profile = genreProfiles()[(size_t) genre];
    const juce::String genreName (profile.name);

    // Start from the user's setting, then lay the genre's profile over it.
    WorkingMap map;
    for (auto* p : state.processor.getParameters())
    {
        auto* param = dynamic_cast<juce::RangedAudioParameter*> (p);
        if (param == nullptr)
            continue;
        const auto id = param->getParameterID();
        if (ParamHelpers::isMonitorParameter (id))
            continue;
        map[id] = param->convertFrom0to1 (param->getValue());
    }
    for (const auto& setting : profile.values)
        map[setting.id] = setting.value;

    const auto d = bandDeviations (input, target);

    // EQ
    map["eqOn"] = 1.0f;

    // The two lowest bands weigh 0.4 and 0.6; the corner drops to 60 Hz only when the lowest is
    // off by over 1 dB more than the next. The shelf undoes 70 % of the deviation: +3 dB too much
    // gives -2.1 dB, within ±4.
    const float lowDev = 0.4f * d[0] + 0.6f * d[1];
    const float lowFreq = planValue (map, state, "lowFreq", std::abs (d[0]) > std::abs (d[1]) + 1.0f ? 60.0f : 100.0f);
    const float lowGain = planValue (map, state, "lowGain", juce::jlimit (-4.0f, 4.0f, -0.7f * lowDev));
    plan.report.add ("EQ low shelf " + signedDb (lowGain) + " @ " + frequencyText (lowFreq) + "  (low end was "
                     + signedDb (lowDev) + " vs typical " + genreName + ")");

    const float highDev = (d[6] + d[7]) / 2.0f;
    const float highGain = planValue (map, state, "highGain", juce::jlimit (-4.0f, 4.0f, -0.7f * highDev));
    // A top band more than 1 dB away from the one below, in either direction, moves the shelf to
    // 12 kHz.
    const float highFreq = planValue (map, state, "highFreq",
                                      (d[7] > d[6] + 1.0f || d[7] < d[6] - 1.0f) ? 12000.0f : 9000.0f);
    plan.report.add ("EQ high shelf " + signedDb (highGain) + " @ " + frequencyText (highFreq) + "  (top end was "
                     + signedDb (highDev) + ")");

    const auto k = (size_t) loudestMidBand (d);
    const float J = d[k];
    // Under 1 dB the bell stays flat; it can cut to -4 dB but boost only to +3.
    if (std::abs (J) >= 1.0f)
    {
        const float midGain = planValue (map, state, "midGain", juce::jlimit (-4.0f, 3.0f, -0.7f * J));
        planValue (map, state, "midFreq", bandCentresHz[k]);
        planValue (map, state, "midQ", 1.0f);
        plan.report.add ("EQ bell " + signedDb (midGain) + " @ " + frequencyText (bandCentresHz[k]) + "  ("
                         + bandNames[k] + " were " + signedDb (J) + ", "
                         + (J > 0.0f ? bandTooMuchWords[k] : bandTooLittleWords[k]) + ")");
    }
    else
    {
        planValue (map, state, "midGain", 0.0f);
        plan.report.add ("EQ mid bell flat  (mid-range already close to the " + genreName + " curve)");
    }

    // GLUE: a ratio below 1.1 counts as 1.1, so the divisor stays away from zero.
    const float ratio = map["compRatio"];
    // Peaks x dB over the threshold lose x(1 - 1/ratio) dB, so this solves for the target
    // reduction at input.peakP90Db: ratio 4 and 2 dB put the threshold 2 / 0.75 = 2.67 dB below
    // it.
    const float compThresh = planValue (map, state, "compThresh",
                                        input.peakP90Db
                                            - target.glueReductionDb / (1.0f - 1.0f / std::max (ratio, 1.1f)));
    map["compOn"] = 1.0f;
    plan.report.add ("Glue threshold " + oneDecimal (compThresh) + " dB, " + oneDecimal (ratio) + ":1  (aims for ~"
                     + oneDecimal (target.glueReductionDb) + " dB on peaks)");

    // MULTIBAND, only where the genre or the user keeps it on.
    if (map["mbOn"] > 0.5f)
    {
        struct Band { float p90; const char* ratioId; const char* threshId; const char* gainId; };
        const Band bands[] {
            { input.lowBandP90Db, "mbLowRatio", "mbLowThresh", "mbLowGain" },
            { input.midBandP90Db, "mbMidRatio", "mbMidThresh", "mbMidGain" },
            { input.highBandP90Db, "mbHighRatio", "mbHighThresh", "mbHighGain" },
        };
        float thresholds[3] {};
        for (size_t i = 0; i < 3; ++i)
        {
            // Each band's threshold is solved the same way, then raised by 9 dB; band gains are
            // reset to 0.
            const float r = std::max (map[bands[i].ratioId], 1.1f);
            thresholds[i] = planValue (map, state, bands[i].threshId,
                                       bands[i].p90 + 9.0f - target.multibandReductionDb / (1.0f - 1.0f / r));
            map[bands[i].gainId] = 0.0f;
        }
        plan.report.add ("Multiband thresholds " + oneDecimal (thresholds[0]) + " / " + oneDecimal (thresholds[1])
                         + " / " + oneDecimal (thresholds[2]) + " dB  (low / mid / high, fitted to each band's level)");
    }

    // STEREO
    const float diff = target.sideToMidDb - input.sideToMidDb;
    // Past a 1 dB gap, width scales by the side/mid difference as an amplitude ratio: 6 dB too
    // narrow gives about 200 %, clamped to 140. Low correlation caps it at 90 first.
    float w = std::abs (diff) > 1.0f ? 100.0f * std::pow (10.0f, diff / 20.0f) : 100.0f;
    const bool lowCorrelation = input.correlation < 0.3f;
    if (w > 90.0f && lowCorrelation)
        w = 90.0f;
    const float width = planValue (map, state, "width", juce::jlimit (70.0f, 140.0f, w));
    plan.report.add ("Width " + roundedInteger (width) + " %  (side/mid was " + oneDecimal (input.sideToMidDb)
                     + " dB, typical " + oneDecimal (target.sideToMidDb) + " dB)"
                     + (lowCorrelation ? ", correlation low so width capped" : ""));

    const bool wideLows = input.bassSideToMidDb > -18.0f;
    // Stereo energy in the lows lifts a target under 100 Hz to 100 Hz; a result under 20 Hz is
    // reported as lows left in stereo.
    const float bassMono = planValue (map, state, "bassMono",
                                      wideLows && target.bassMonoHz < 100.0f ? 100.0f : target.bassMonoHz);
    map["stereoOn"] = 1.0f;
    if (bassMono >= 20.0f)
        plan.report.add ("Bass mono below " + frequencyText (bassMono)
                         + (wideLows ? "  (found stereo energy in the lows)" : ""));
    else
        plan.report.add ("Bass left in stereo (the target keeps natural low-end width)");

    // LIMITER
    const float targetLufs = map["targetLufs"];
    // The full gap to the target, clamped to 0..20 dB: a -18 LUFS source with a -9 target gets +9
    // dB, which the timer's loudness passes then refine.
    const float limGain = planValue (map, state, "limGain",
                                     juce::jlimit (0.0f, 20.0f, targetLufs - input.integratedLufs));
    map["limOn"] = 1.0f;
    plan.report.add ("Limiter gain +" + oneDecimal (limGain) + " dB toward " + oneDecimal (targetLufs)
                     + " LUFS  (source was " + oneDecimal (input.integratedLufs)
                     + " LUFS; fine-tunes itself after ~10 s of playback)");

    // Iterating the map gives byte-wise ID order; an ID with no raw parameter uses the planned
    // value as its from value too.
    for (const auto& [id, value] : map)
    {
        const auto* raw = state.getRawParameterValue (id);
        plan.changes.push_back ({ id, raw != nullptr ? raw->load() : value, value });
    }
}
