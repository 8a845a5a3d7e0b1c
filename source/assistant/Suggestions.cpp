/*
 * Turns an analysis snapshot and the current parameter values into at most five ranked
 * suggestions, each with a text, a tip and a list of parameter changes. generateSuggestions
 * measures deviations from the chosen genre's target and then runs a fixed series of checks. Each
 * check that fires builds a candidate through CandidateBuilder, whose change calls use
 * makeParamChange to record the current value and a clamped, snapped target. addSuggestion drops
 * dismissed keys and changes that do not move a value, and finishSuggestions sorts the list and
 * trims it. Nothing here writes to the state; setParameterReal is the separate path that applies a
 * value.
 */
#include "Suggestions.h"

#include "GenreTables.h"
#include "processor/AnalysisCapture.h"
#include "processor/ParamHelpers.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace
{
    // The value is passed as a double, the type %f reads. Output longer than 63 characters is cut
    // off by snprintf.
    juce::String fixed (float value, const char* format)
    {
        char buffer[64];
        std::snprintf (buffer, sizeof (buffer), format, (double) value);
        return buffer;
    }

    // Builds one candidate: the current values are read when each change is made.
    class CandidateBuilder
    {
    public:
        CandidateBuilder (juce::AudioProcessorValueTreeState& s) : state (s) {}

        // An unknown ID reads as 0, so a missing switch such as eqOn or limOn counts as off in the
        // <= 0.5 and > 0.5 tests.
        float cur (const char* id) const
        {
            if (auto* raw = state.getRawParameterValue (id))
                return raw->load();
            return 0.0f;
        }

        // The candidate starts with no changes; addSuggestion discards it unless change has added
        // at least one that moves a value.
        Suggestion make (const juce::String& key, juce::String text, juce::String tip, float priority)
        {
            Suggestion s;
            s.key = key;
            s.text = std::move (text);
            s.tip = std::move (tip);
            s.priority = priority;
            return s;
        }

        // Each call reads the parameter's value at that moment, so the from field reflects the
        // state as it is while suggestions are generated.
        void change (Suggestion& s, const char* id, float wanted)
        {
            ParamChange c;
            makeParamChange (state, c, id, wanted);
            s.changes.push_back (std::move (c));
        }

    private:
        juce::AudioProcessorValueTreeState& state;
    };

    // Rounds to the nearest integer, so 6.5 becomes "7" and -0.4 becomes "0".
    juce::String integerText (float value) { return juce::String (juce::roundToInt (value)); }
}

juce::String oneDecimal (float value) { return fixed (value, "%.1f"); }
juce::String twoDecimals (float value) { return fixed (value, "%.2f"); }

juce::String frequencyText (float hz)
{
    if (hz >= 1000.0f)
        return oneDecimal (hz / 1000.0f) + " kHz";
    return juce::String ((int) std::nearbyint (hz)) + " Hz";
}

// jassert only stops debug builds. In other builds an unknown ID gives from 0 and leaves wanted
// unclamped.
void makeParamChange (juce::AudioProcessorValueTreeState& state, ParamChange& out, const char* id, float wanted)
{
    out.id = id;
    auto* raw = state.getRawParameterValue (id);
    auto* param = state.getParameter (id);
    jassert (raw != nullptr && param != nullptr);
    out.from = raw != nullptr ? raw->load() : 0.0f;

    if (param == nullptr)
    {
        out.to = wanted;
        return;
    }

    // Clamp before snapping, so a wish beyond the range lands on its end.
    const auto& range = param->getNormalisableRange();
    // Example: with a range of -12 to 12, a wish of 15 is stored as 12.
    out.to = range.snapToLegalValue (juce::jlimit (range.start, range.end, wanted));
}

// The key comparison is case-sensitive because contains is passed false. Changes that move a value
// by 0.001 or less are removed even from a candidate that is kept, so eqOn going from 1 to 1 never
// appears.
void addSuggestion (const juce::StringArray& dismissed, std::vector<Suggestion>& list, Suggestion candidate)
{
    if (dismissed.contains (candidate.key, false) || candidate.changes.empty())
        return;

    std::vector<ParamChange> kept;
    for (auto& c : candidate.changes)
        if (std::abs (c.to - c.from) > 0.001f)
            kept.push_back (std::move (c));

    if (kept.empty())
        return;

    candidate.changes = std::move (kept);
    list.push_back (std::move (candidate));
}

// stable_sort keeps generation order among equal priorities, so with tied scores the check that
// ran earlier in generateSuggestions stays ahead.
void finishSuggestions (std::vector<Suggestion>& list)
{
    std::stable_sort (list.begin(), list.end(),
                      [] (const Suggestion& a, const Suggestion& b) { return a.priority > b.priority; });
    if (list.size() > 5)
        list.erase (list.begin() + 5, list.end());
}

void setParameterReal (juce::AudioProcessorValueTreeState& state, const juce::String& id, float realValue)
{
    if (auto* param = state.getParameter (id))
        ParamHelpers::setWithGesture (*param, realValue);
}

// genre indexes both tables without a check, so it must already be in range, for example after
// clampGenreIndex.
void generateSuggestions (std::vector<Suggestion>& out, const AnalysisSnapshot& snapshot, int genre,
                          juce::AudioProcessorValueTreeState& state, float limiterAverageDb,
                          const juce::StringArray& dismissed)
{
    // Cleared first, so an early return leaves no stale suggestions behind.
    out.clear();
    // Needs at least 8 seconds of analysis and an integrated loudness above -70 LUFS; otherwise
    // the list stays empty.
    if (snapshot.seconds < 8.0 || snapshot.integratedLufs <= -70.0f)
        return;

    const auto& target = genreTargets()[(size_t) genre];
    const juce::String genreName (genreProfiles()[(size_t) genre].name);
    const auto d = bandDeviations (snapshot, target);

    CandidateBuilder b (state);
    // Each EQ candidate adds eqOn = 1 while EQ is off, so applying it makes the EQ move audible.
    const bool eqOff = b.cur ("eqOn") <= 0.5f;
    auto switchEqOnIfOff = [&] (Suggestion& s) { if (eqOff) b.change (s, "eqOn", 1.0f); };

    // L weights the bass band more than the sub band, and T averages the two top bands. Example:
    // d[0] = 2 and d[1] = 3 give L = 2.6.
    const float L = 0.4f * d[0] + 0.6f * d[1];
    const float T = (d[6] + d[7]) * 0.5f;
    const int k = loudestMidBand (d);
    const auto uk = (size_t) k;
    // D is positive when the mix is louder than the targetLufs setting, and A and G compare the
    // limiter's average reduction with the genre's limit.
    const float D = snapshot.integratedLufs - b.cur ("targetLufs");
    const float A = limiterAverageDb;
    const float G = target.limiterReductionDb;
    const float R = snapshot.loudnessRange;
    const float W = snapshot.sideToMidDb - target.sideToMidDb;

    // The sub check needs more than 2.5 dB of sub deviation and a sub that differs from the bass
    // band by more than 2 dB. When it fires, the low-end check is skipped, so the two never both
    // move lowGain. Example: d[0] = 4 and d[1] = 1 give priority 3.6 and lowGain lowered by 2.4.
    const bool subHolds = std::abs (d[0]) > 2.5f && std::abs (d[0] - d[1]) > 2.0f;
    if (subHolds)
    {
        const bool heavy = d[0] > 0.0f;
        auto s = b.make ("sub",
                         "Sub (20-60 Hz) is " + oneDecimal (std::abs (d[0])) + " dB " + (heavy ? "heavy" : "light")
                             + " for " + genreName,
                         heavy ? "Sub rumble eats loudness and can overload small speakers. Listen on good headphones: "
                                 "is the 808/kick still deep but cleaner?"
                               : "More sub adds weight on big systems. Check it doesn't get woolly.",
                         0.9f * std::abs (d[0]));
        b.change (s, "lowFreq", 50.0f);
        // The 0.6 factor corrects 60 % of the deviation rather than all of it; the low, high and
        // mid checks use the same factor.
        b.change (s, "lowGain", b.cur ("lowGain") - 0.6f * d[0]);
        switchEqOnIfOff (s);
        addSuggestion (dismissed, out, std::move (s));
    }

    if (std::abs (L) > 1.5f && ! subHolds)
    {
        const bool heavier = L > 0.0f;
        auto s = b.make ("low",
                         "Low end is " + oneDecimal (std::abs (L)) + " dB " + (heavier ? "heavier" : "lighter")
                             + " than typical " + genreName,
                         heavier ? "Can sound boomy and eat headroom. Listen to the kick and bass: do they get tighter "
                                   "without losing weight?"
                                 : "Can sound thin on bigger speakers. Listen for more weight under the kick and bass.",
                         std::abs (L));
        b.change (s, "lowGain", b.cur ("lowGain") - 0.6f * L);
        switchEqOnIfOff (s);
        addSuggestion (dismissed, out, std::move (s));
    }

    if (std::abs (T) > 1.5f)
    {
        const bool brighter = T > 0.0f;
        auto s = b.make ("high",
                         "Top end is " + oneDecimal (std::abs (T)) + " dB " + (brighter ? "brighter" : "darker")
                             + " than typical " + genreName,
                         brighter ? "Watch cymbals and vocal 's' sounds: do they get smoother without the mix going dull?"
                                  : "Listen for more air and clarity on vocals and hats, without harshness.",
                         std::abs (T));
        b.change (s, "highGain", b.cur ("highGain") - 0.6f * T);
        switchEqOnIfOff (s);
        addSuggestion (dismissed, out, std::move (s));
    }

    if (std::abs (d[uk]) > 1.5f)
    {
        const float centre = bandCentresHz[uk];
        const bool hot = d[uk] > 0.0f;
        // Bands 2 and 3 are labelled in Hz (250 Hz, 630 Hz), and bands 4 and 5 in kHz (1.7 kHz,
        // 4.2 kHz).
        const auto bell = k <= 3 ? integerText (centre) + " Hz" : oneDecimal (centre / 1000.0f) + " kHz";
        auto s = b.make ("mid" + juce::String (k),
                         juce::String (bandNames[uk]) + " (" + bandRangeTexts[uk] + ") " + oneDecimal (std::abs (d[uk]))
                             + " dB " + (hot ? juce::String ("hot: ") + bandTooMuchWords[uk]
                                             : juce::String ("low: ") + bandTooLittleWords[uk]),
                         "Moves the mid bell to " + bell + ". Focus on vocals and snare while you switch.",
                         std::abs (d[uk]));
        const float midFreq = b.cur ("midFreq");
        // The current midGain is kept as the base only if the bell already lies within a factor of
        // 1.6 of the centre, otherwise the base is 0. Example: for centre 630 the window is about
        // 394 to 1008, so a bell at 400 keeps its gain.
        const float base = (centre / 1.6f < midFreq && midFreq < 1.6f * centre) ? b.cur ("midGain") : 0.0f;
        b.change (s, "midFreq", centre);
        b.change (s, "midQ", 1.0f);
        b.change (s, "midGain", base - 0.6f * d[uk]);
        switchEqOnIfOff (s);
        addSuggestion (dismissed, out, std::move (s));
    }

    // A quiet mix whose limiter already works too hard gets "limwork" instead.
    if (std::abs (D) > 1.0f && (D >= 0.0f || A <= G))
    {
        // When the mix is quieter than target and the limiter already exceeds G, this is skipped.
        // Example: D = -3 raises limGain by 3 with priority 2.4.
        auto s = b.make ("loud",
                         oneDecimal (std::abs (D)) + " LU " + (D < 0.0f ? "quieter" : "louder") + " than the "
                             + oneDecimal (b.cur ("targetLufs")) + " LUFS target",
                         "Turn Level Match ON first, so you judge the sound and not the volume.",
                         0.8f * std::abs (D));
        b.change (s, "limGain", b.cur ("limGain") - D);
        addSuggestion (dismissed, out, std::move (s));
    }

    // Fires only while the limiter is on. Example: A = 8 and G = 6 give priority 2.4, lowering
    // limGain by 1 and compThresh by 2.
    if (A > G && b.cur ("limOn") > 0.5f)
    {
        auto s = b.make ("limwork",
                         "Limiter averaging " + oneDecimal (A) + " dB of gain reduction",
                         "Above ~" + oneDecimal (G) + " dB the drums lose punch. This hands some work to the glue "
                         "compressor; you may land a little under target, which is usually a good trade. Listen to "
                         "kick and snare transients.",
                         1.2f * (A - G));
        b.change (s, "limGain", b.cur ("limGain") - 0.5f * (A - G));
        b.change (s, "compThresh", b.cur ("compThresh") - 2.0f);
        addSuggestion (dismissed, out, std::move (s));
    }

    // Carries the closing parenthesis of the message, e.g. "3-7)".
    const auto typicalRange = integerText (target.lraMin) + "-" + integerText (target.lraMax) + ")";
    // Needs loudness above target minus 1 LU. This candidate lowers limGain by 1.5, which would
    // move a quieter mix further from target.
    if (R < target.lraMin - 0.5f && snapshot.integratedLufs > b.cur ("targetLufs") - 1.0f)
    {
        auto s = b.make ("lralow",
                         "Dynamics squashed for " + genreName + " (LRA " + oneDecimal (R) + " LU, typical " + typicalRange,
                         "Eases the compression so verses and choruses breathe. Listen for movement and impact.",
                         1.5f * (target.lraMin - R));
        b.change (s, "compThresh", b.cur ("compThresh") + 3.0f);
        b.change (s, "limGain", b.cur ("limGain") - 1.5f);
        addSuggestion (dismissed, out, std::move (s));
    }
    else if (R > target.lraMax + 1.0f)
    {
        // Needs more than 1 LU above lraMax, while lralow fires at just 0.5 LU below lraMin.
        auto s = b.make ("lrahigh",
                         "Dynamics wide for " + genreName + " (LRA " + oneDecimal (R) + " LU, typical " + typicalRange,
                         "More glue compression evens out quiet and loud sections. Listen for a steadier, denser feel.",
                         1.2f * (R - target.lraMax));
        b.change (s, "compThresh", b.cur ("compThresh") - 3.0f);
        b.change (s, "compRatio", b.cur ("compRatio") + 0.5f);
        addSuggestion (dismissed, out, std::move (s));
    }

    // Requires correlation above 0.2 so that it does not overlap the corr check below. At exactly
    // 0.2 neither check fires.
    if (std::abs (W) > 2.5f && snapshot.correlation > 0.2f)
    {
        const bool wider = W > 0.0f;
        auto s = b.make ("width",
                         juce::String ("Stereo image is ") + (wider ? "wider" : "narrower") + " than typical " + genreName
                             + " (" + oneDecimal (std::abs (W)) + " dB side/mid)",
                         wider ? "Narrowing focuses the centre (vocal, kick, snare). Check it still feels open."
                               : "Widening opens up the sides. Check the vocal stays centred and solid.",
                         0.6f * std::abs (W));
        // The factor scales width against the side/mid excess and is held to 0.75 to 1.3. Example:
        // W = 3 gives about 0.785, turning width 115 into about 90; W = 6 would give about 0.62
        // and is clamped to 0.75.
        const float f = juce::jlimit (0.75f, 1.3f, std::pow (10.0f, -0.7f * W / 20.0f));
        b.change (s, "stereoOn", 1.0f);
        // Held to 50 to 160 here, before makeParamChange applies the parameter's own range.
        b.change (s, "width", juce::jlimit (50.0f, 160.0f, b.cur ("width") * f));
        addSuggestion (dismissed, out, std::move (s));
    }

    // A bassMono value under 20 is treated as off; this check has a fixed priority of 3.
    if (snapshot.bassSideToMidDb > -15.0f && b.cur ("bassMono") < 20.0f)
    {
        auto s = b.make ("bassmono",
                         "Stereo energy in the low end (" + oneDecimal (snapshot.bassSideToMidDb)
                             + " dB side/mid below 150 Hz)",
                         "Mono bass is tighter and safer on club systems, phones and vinyl. Listen: the low end should "
                         "feel more centred and solid.",
                         3.0f);
        b.change (s, "stereoOn", 1.0f);
        b.change (s, "bassMono", 120.0f);
        addSuggestion (dismissed, out, std::move (s));
    }

    // Fixed priority 4. The width change uses min, so it can narrow the image but never widens it.
    if (snapshot.correlation < 0.2f)
    {
        auto s = b.make ("corr",
                         "Low L/R correlation (" + twoDecimals (snapshot.correlation) + "): may collapse in mono",
                         "Parts can disappear on phones and mono speakers. Narrowing helps. Check in mono if you can.",
                         4.0f);
        b.change (s, "stereoOn", 1.0f);
        b.change (s, "width", std::min (b.cur ("width"), 90.0f));
        addSuggestion (dismissed, out, std::move (s));
    }

    finishSuggestions (out);
}
