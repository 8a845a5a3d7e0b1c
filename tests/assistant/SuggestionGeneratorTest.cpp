/*
 * Tests the suggestion generator on synthetic analysis snapshots. The table test builds each mix
 * from a genre snapshot with band offsets, an optional snapshot tweak and parameter settings on a
 * fresh processor. It then compares the keys of the whole list with the row, and the priority,
 * text, tip and changes of the first entry only. The other tests check that only the five highest
 * findings are kept in a stable order, and that dismissed keys are filtered by exact,
 * case-sensitive match. They also check that makeParamChange clamps a wanted value to the
 * parameter's range and then snaps it, and that addSuggestion drops changes that move nothing.
 */
#include <gtest/gtest.h>

#include "AssistantTestSupport.h"
#include "assistant/Suggestions.h"
#include "support/ProcessorFixture.h"

#include <functional>

namespace
{
    // One expected parameter change: the parameter id, the value it has now and the value the
    // suggestion sets.
    struct Change { const char* id; float from; float to; };

    // One case of the table: the input mix and processor settings, and what the generator must
    // return for them.
    struct Row
    {
        const char* name;
        // Genre index, passed both to genreSnapshot and to generateSuggestions.
        int genre;
        // Pairs of band index and dB offset from the genre's typical level; band 0 is the sub
        // band, by the expected texts.
        std::vector<std::pair<int, float>> bands;
        // Optional edit of the snapshot after it is built, for loudness, LRA, stereo and duration
        // findings.
        std::function<void (AnalysisSnapshot&)> tweak;
        // Parameter id and value set on the row's own processor before the run.
        std::vector<std::pair<const char*, float>> params;
        // Limiter gain reduction average handed to the generator; 7.0 here yields the text
        // "Limiter averaging 7.0 dB".
        float limiterAverage;
        std::vector<const char*> keys;     // the whole list, in order
        float priority;                    // of the first entry
        std::vector<Change> changes;       // of the first entry
        const char* text;                  // of the first entry, or null
        const char* tip;                   // of the first entry, or null
    };

    // Joins the keys with commas, so one comparison checks the count, the order and the names. An
    // empty list gives an empty string, which matches a row with no keys.
    juce::String keysOf (const std::vector<Suggestion>& list)
    {
        juce::StringArray keys;
        for (const auto& s : list)
            keys.add (s.key);
        return keys.joinIntoString (",");
    }

    class SuggestionGenerator : public ::testing::Test
    {
    protected:
        TorvalProcessor processor;

        // Runs the generator against the fixture processor's current parameter values; dismissed
        // defaults to none.
        std::vector<Suggestion> run (int genre, const AnalysisSnapshot& s, float limiterAverage = 0.0f,
                                     const juce::StringArray& dismissed = {})
        {
            // Pre-filled with one default Suggestion. The expectations below have no leading empty
            // key, which shows the generator replaces the list rather than appending to it.
            std::vector<Suggestion> out { Suggestion() };
            generateSuggestions (out, s, genre, processor.apvts, limiterAverage, dismissed);
            return out;
        }
    };
}

TEST_F (SuggestionGenerator, EachCandidateOnASyntheticMix)
{
    // Rows with no keys show a finding being held back: a limiter that is off, limGain already at
    // 0, LRA low but the mix under target, correlation at 0.2, bassMono already set, width already
    // at 80, 7.9 s of audio, or -70 LUFS. Loudness rows move limGain by the gap: -17 against -14
    // gives 0 to 3, and -12 gives 3 to 1.
    const Row rows[] {
        { "matching mix", 0, {}, {}, {}, 0.0f, {}, 0, {}, nullptr, nullptr },
        { "sub heavy", 0, { { 0, 3.0f }, { 1, 0.5f } }, {}, {}, 0.0f, { "sub" }, 2.7f,
          { { "lowFreq", 100, 50 }, { "lowGain", 0, -1.8f } },
          "Sub (20-60 Hz) is 3.0 dB heavy for Flat",
          "Sub rumble eats loudness and can overload small speakers. Listen on good headphones: is the 808/kick "
          "still deep but cleaner?" },
        { "sub light, EQ off", 1, { { 0, -3.0f } }, {}, { { "eqOn", 0 } }, 0.0f, { "sub" }, 2.7f,
          { { "lowFreq", 100, 50 }, { "lowGain", 0, 1.8f }, { "eqOn", 0, 1 } },
          "Sub (20-60 Hz) is 3.0 dB light for Weight",
          "More sub adds weight on big systems. Check it doesn't get woolly." },
        { "low end instead of sub", 0, { { 0, 3.0f }, { 1, 1.5f } }, {}, {}, 0.0f, { "low" }, 2.1f,
          { { "lowGain", 0, -1.3f } }, "Low end is 2.1 dB heavier than typical Flat", nullptr },
        { "low end light, EQ off", 0, { { 1, -3.0f } }, {}, { { "eqOn", 0 }, { "lowGain", 1 } }, 0.0f, { "low" }, 1.8f,
          { { "lowGain", 1, 2.1f }, { "eqOn", 0, 1 } }, "Low end is 1.8 dB lighter than typical Flat",
          "Can sound thin on bigger speakers. Listen for more weight under the kick and bass." },
        { "top end dark", 0, { { 6, -2.0f }, { 7, -2.0f } }, {}, {}, 0.0f, { "high" }, 2.0f,
          { { "highGain", 0, 1.2f } }, "Top end is 2.0 dB darker than typical Flat",
          "Listen for more air and clarity on vocals and hats, without harshness." },
        { "mids hot, bell near", 0, { { 3, 2.5f } }, {}, { { "midGain", 2 } }, 0.0f, { "mid3" }, 2.5f,
          { { "midFreq", 1000, 630 }, { "midQ", 0.7f, 1 }, { "midGain", 2, 0.5f } },
          "Mids (400 Hz-1 kHz) 2.5 dB hot: boxy",
          "Moves the mid bell to 630 Hz. Focus on vocals and snare while you switch." },
        { "upper mids low, bell far", 0, { { 4, -2.0f } }, {}, { { "midGain", 2 }, { "eqOn", 0 } }, 0.0f, { "mid4" }, 2.0f,
          { { "midFreq", 1000, 1700 }, { "midQ", 0.7f, 1 }, { "midGain", 2, 1.2f }, { "eqOn", 0, 1 } },
          "Upper-mids (1-3 kHz) 2.0 dB low: distant",
          "Moves the mid bell to 1.7 kHz. Focus on vocals and snare while you switch." },
        { "quieter than target", 0, {}, [] (AnalysisSnapshot& s) { s.integratedLufs = -17.0f; }, {}, 0.0f,
          { "loud" }, 2.4f, { { "limGain", 0, 3 } }, "3.0 LU quieter than the -14.0 LUFS target",
          "Turn Level Match ON first, so you judge the sound and not the volume." },
        { "quieter with an overworked limiter", 0, {}, [] (AnalysisSnapshot& s) { s.integratedLufs = -17.0f; },
          { { "limGain", 6 } }, 7.0f, { "limwork" }, 3.6f, { { "limGain", 6, 4.5f }, { "compThresh", -18, -20 } },
          "Limiter averaging 7.0 dB of gain reduction",
          "Above ~4.0 dB the drums lose punch. This hands some work to the glue compressor; you may land a little "
          "under target, which is usually a good trade. Listen to kick and snare transients." },
        { "overworked limiter that is off", 0, {}, [] (AnalysisSnapshot& s) { s.integratedLufs = -17.0f; },
          { { "limOn", 0 } }, 7.0f, {}, 0, {}, nullptr, nullptr },
        { "louder than target", 0, {}, [] (AnalysisSnapshot& s) { s.integratedLufs = -12.0f; }, { { "limGain", 3 } },
          5.0f, { "loud", "limwork" }, 1.6f, { { "limGain", 3, 1 } }, "2.0 LU louder than the -14.0 LUFS target",
          nullptr },
        { "louder with the limiter gain at 0", 0, {}, [] (AnalysisSnapshot& s) { s.integratedLufs = -12.0f; }, {},
          0.0f, {}, 0, {}, nullptr, nullptr },
        { "squashed", 0, {}, [] (AnalysisSnapshot& s) { s.loudnessRange = 2.0f; }, { { "limGain", 4 } }, 0.0f,
          { "lralow" }, 3.0f, { { "compThresh", -18, -15 }, { "limGain", 4, 2.5f } },
          "Dynamics squashed for Flat (LRA 2.0 LU, typical 4-10)",
          "Eases the compression so verses and choruses breathe. Listen for movement and impact." },
        { "squashed but quiet", 0, {}, [] (AnalysisSnapshot& s) { s.loudnessRange = 2.0f; s.integratedLufs = -15.0f; },
          {}, 0.0f, {}, 0, {}, nullptr, nullptr },
        { "wide dynamics", 4, {}, [] (AnalysisSnapshot& s) { s.loudnessRange = 17.0f; }, {}, 0.0f, { "lrahigh" }, 2.4f,
          { { "compThresh", -18, -21 }, { "compRatio", 2, 2.5f } },
          "Dynamics wide for Hall (LRA 17.0 LU, typical 6-15)",
          "More glue compression evens out quiet and loud sections. Listen for a steadier, denser feel." },
        { "wide image", 0, {}, [] (AnalysisSnapshot& s) { s.sideToMidDb = -5.0f; }, {}, 0.0f, { "width" }, 2.4f,
          { { "width", 100, 75 } }, "Stereo image is wider than typical Flat (4.0 dB side/mid)",
          "Narrowing focuses the centre (vocal, kick, snare). Check it still feels open." },
        { "narrow image, stereo off", 0, {}, [] (AnalysisSnapshot& s) { s.sideToMidDb = -12.0f; },
          { { "stereoOn", 0 } }, 0.0f, { "width" }, 1.8f, { { "stereoOn", 0, 1 }, { "width", 100, 127 } },
          "Stereo image is narrower than typical Flat (3.0 dB side/mid)",
          "Widening opens up the sides. Check the vocal stays centred and solid." },
        { "wide image at the correlation limit", 0, {},
          [] (AnalysisSnapshot& s) { s.sideToMidDb = -5.0f; s.correlation = 0.2f; }, {}, 0.0f, {}, 0, {}, nullptr,
          nullptr },
        { "stereo lows", 0, {}, [] (AnalysisSnapshot& s) { s.bassSideToMidDb = -10.0f; }, {}, 0.0f, { "bassmono" },
          3.0f, { { "bassMono", 0, 120 } }, "Stereo energy in the low end (-10.0 dB side/mid below 150 Hz)",
          "Mono bass is tighter and safer on club systems, phones and vinyl. Listen: the low end should feel more "
          "centred and solid." },
        { "stereo lows, bass mono already set", 0, {}, [] (AnalysisSnapshot& s) { s.bassSideToMidDb = -10.0f; },
          { { "bassMono", 20 } }, 0.0f, {}, 0, {}, nullptr, nullptr },
        { "low correlation", 0, {}, [] (AnalysisSnapshot& s) { s.correlation = 0.1f; s.sideToMidDb = -5.0f; }, {},
          0.0f, { "corr" }, 4.0f, { { "width", 100, 90 } }, "Low L/R correlation (0.10): may collapse in mono",
          "Parts can disappear on phones and mono speakers. Narrowing helps. Check in mono if you can." },
        { "low correlation, already narrow", 0, {}, [] (AnalysisSnapshot& s) { s.correlation = 0.1f; },
          { { "width", 80 } }, 0.0f, {}, 0, {}, nullptr, nullptr },
        { "too little audio", 0, {},
          [] (AnalysisSnapshot& s) { s.seconds = 7.9; s.correlation = 0.1f; }, {}, 0.0f, {}, 0, {}, nullptr, nullptr },
        { "silence", 0, {},
          [] (AnalysisSnapshot& s) { s.integratedLufs = -70.0f; s.correlation = 0.1f; }, {}, 0.0f, {}, 0, {}, nullptr,
          nullptr },
    };

    for (const auto& row : rows)
    {
        // Names the row in every failure message of this iteration.
        SCOPED_TRACE (row.name);
        // A fresh processor per row, so one row's parameter settings never carry into the next.
        TorvalProcessor p;
        for (const auto& [id, value] : row.params)
            setParam (p, id, value);

        auto snapshot = genreSnapshot (row.genre, row.bands);
        if (row.tweak)
            row.tweak (snapshot);

        // Starts empty, unlike the fixture's run helper.
        std::vector<Suggestion> out;
        generateSuggestions (out, snapshot, row.genre, p.apvts, row.limiterAverage, {});

        juce::StringArray expectedKeys;
        for (auto* k : row.keys)
            expectedKeys.add (k);
        // ASSERT leaves the whole test at the first row whose list differs, since the first-entry
        // checks below would compare the wrong suggestion.
        ASSERT_EQ (keysOf (out), expectedKeys.joinIntoString (","));
        // A row expecting no suggestions has nothing further to check.
        if (out.empty())
            continue;

        const auto& first = out.front();
        EXPECT_NEAR (first.priority, row.priority, 1.0e-4f);
        // Every new suggestion starts out not being heard.
        EXPECT_FALSE (first.auditioning);
        // A null text or tip in the row means that field is not checked.
        if (row.text != nullptr)
        {
            EXPECT_EQ (first.text, row.text);
        }
        if (row.tip != nullptr)
        {
            EXPECT_EQ (first.tip, row.tip);
        }

        // Sizes must match before indexing, so the loop below stays in range.
        ASSERT_EQ (first.changes.size(), row.changes.size());
        for (size_t i = 0; i < row.changes.size(); ++i)
        {
            EXPECT_EQ (first.changes[i].id, row.changes[i].id);
            EXPECT_NEAR (first.changes[i].from, row.changes[i].from, 1.0e-4f) << row.changes[i].id;
            EXPECT_NEAR (first.changes[i].to, row.changes[i].to, 1.0e-4f) << row.changes[i].id;
        }
    }
}

// Six findings go in and five come out. corr 4.0 leads, and high and bassmono tie at 3.0 in the
// order they are generated. They are followed by lrahigh 2.4 and mid3 2.0, and loud at 1.6 is
// dropped.
TEST_F (SuggestionGenerator, KeepsTheFiveHighestInStableOrder)
{
    // Findings: high 3.0, mid3 2.0, loud 1.6, lrahigh 2.4, bassmono 3.0, corr 4.0.
    auto s = genreSnapshot (0, { { 6, -3.0f }, { 7, -3.0f }, { 3, 2.0f } });
    // Two LU under the -14 target, which gives the loud finding at 1.6.
    s.integratedLufs = -16.0f;
    s.loudnessRange = 12.0f;
    s.bassSideToMidDb = -10.0f;
    s.correlation = 0.1f;

    const auto out = run (0, s);
    EXPECT_EQ (keysOf (out), "corr,high,bassmono,lrahigh,mid3");
}

// The dismissed list passed to the generator hides a key, whatever the finding's value.
TEST_F (SuggestionGenerator, DismissedKeysStayOutUntilCleared)
{
    auto s = genreSnapshot (0);
    s.correlation = 0.1f;
    s.bassSideToMidDb = -10.0f;

    EXPECT_EQ (keysOf (run (0, s, 0.0f, { "corr" })), "bassmono");
    // Correlation drops further, yet the dismissed key still keeps corr out of the list.
    s.correlation = -0.5f; // worse, still dismissed
    EXPECT_EQ (keysOf (run (0, s, 0.0f, { "corr" })), "bassmono");
    // An upper-case key does not match, so key comparison is case-sensitive and corr returns.
    EXPECT_EQ (keysOf (run (0, s, 0.0f, { "CORR" })), "corr,bassmono");
    // With nothing dismissed, corr comes back ahead of bassmono.
    EXPECT_EQ (keysOf (run (0, s, 0.0f, {})), "corr,bassmono");
}

TEST_F (SuggestionGenerator, MakeParamChangeClampsThenSnaps)
{
    struct Case { const char* id; float wanted; float to; };
    // By these cases limGain is clamped to 0..24, lowGain snaps to 0.1, targetLufs to 0.5 and
    // width to whole numbers. eqOn rounds 0.7 up to 1, and lowFreq is raised from 20 to 30.
    const Case cases[] {
        { "limGain", 30.0f, 24.0f },
        { "limGain", -3.0f, 0.0f },
        { "lowGain", -1.26f, -1.3f },
        { "targetLufs", -9.3f, -9.5f },
        { "width", 127.35f, 127.0f },
        { "eqOn", 0.7f, 1.0f },
        { "lowFreq", 20.0f, 30.0f },
    };
    for (const auto& c : cases)
    {
        ParamChange out;
        makeParamChange (processor.apvts, out, c.id, c.wanted);
        EXPECT_EQ (out.id, c.id);
        // from is always the processor's current value, not the wanted one.
        EXPECT_EQ (out.from, getParam (processor, c.id));
        EXPECT_NEAR (out.to, c.to, 1.0e-4f) << c.id << " " << c.wanted;
    }
}

// The first argument of addSuggestion is the dismissed list; the candidate helper builds a
// suggestion keyed "x".
TEST_F (SuggestionGenerator, AddSuggestionDropsNoOpChanges)
{
    auto candidate = [] (std::vector<ParamChange> changes)
    {
        Suggestion s;
        s.key = "x";
        s.changes = std::move (changes);
        return s;
    };

    std::vector<Suggestion> list;
    // An empty change list, an unchanged value and a 0.001 step are all no-ops, so none of these
    // three candidates is added.
    addSuggestion ({}, list, candidate ({}));
    addSuggestion ({}, list, candidate ({ { "eqOn", 1.0f, 1.0f } }));
    addSuggestion ({}, list, candidate ({ { "width", 100.0f, 100.001f } }));
    EXPECT_TRUE (list.empty());

    // The unchanged stereoOn is dropped while the 0.0011 width step is kept, so the cutoff lies
    // between 0.001 and 0.0011.
    addSuggestion ({}, list, candidate ({ { "stereoOn", 1.0f, 1.0f }, { "width", 0.0f, 0.0011f } }));
    ASSERT_EQ (list.size(), 1u);
    ASSERT_EQ (list[0].changes.size(), 1u);
    EXPECT_EQ (list[0].changes[0].id, "width");

    // A dismissed key is refused even with a real change.
    addSuggestion ({ "x" }, list, candidate ({ { "width", 0.0f, 50.0f } }));
    EXPECT_EQ (list.size(), 1u);
}
