#include <gtest/gtest.h>

#include "support/ProcessorFixture.h"
#include "support/ReferenceLoudness.h"
#include "support/TestSignals.h"

#include <algorithm>
#include <cmath>

namespace
{
    constexpr double rate = 48000.0;
    constexpr int blockSize = 480;
    constexpr int samplesPerTick = 2400; // the 50 ms timer, in audio time

    struct Stereo
    {
        std::vector<float> left, right;
        size_t size() const { return left.size(); }
    };

    // Scales a signal so that libebur128 reads `lufs` for it.
    void calibrate (Stereo& s, double lufs)
    {
        ReferenceLoudness ref ((unsigned long) rate);
        ref.add (s.left.data(), s.right.data(), s.size());
        const auto gain = (float) std::pow (10.0, (lufs - ref.integrated()) / 20.0);
        for (auto* ch : { &s.left, &s.right })
            for (auto& x : *ch)
                x *= gain;
    }

    // One-pole low-pass, to tilt pink noise toward a typical mix's falling top end.
    void tiltDown (std::vector<float>& x, double cutoffHz)
    {
        const auto a = (float) std::exp (-2.0 * testsignals::pi * cutoffHz / rate);
        float y = 0.0f;
        for (auto& v : x)
            v = y = (1.0f - a) * v + a * y;
    }

    Stereo noise (double seconds, bool independent, uint32_t seed)
    {
        const auto n = (size_t) (seconds * rate);
        Stereo s { testsignals::pinkNoise (n, 0.1f, seed), {} };
        s.right = independent ? testsignals::pinkNoise (n, 0.1f, seed + 1) : s.left;
        return s;
    }

    // Plays a looped signal through the processor, calling the assistant's timer every 50 ms of audio
    // as the message thread would; the output can go to a reference meter.
    class Player
    {
    public:
        // Sets the rate as a host does before preparing, so the processor's getSampleRate() is valid.
        explicit Player (TorvalProcessor& proc) : p (proc)
        {
            p.setRateAndBufferSizeDetails (rate, blockSize);
            p.prepareToPlay (rate, blockSize);
        }

        void play (const Stereo& signal, double seconds, ReferenceLoudness* reference = nullptr,
                   const std::function<bool()>& stopWhen = {})
        {
            juce::AudioBuffer<float> buffer (2, blockSize);
            juce::MidiBuffer midi;
            const auto total = (juce::int64) (seconds * rate);

            for (juce::int64 done = 0; done < total; done += blockSize)
            {
                for (int i = 0; i < blockSize; ++i)
                {
                    buffer.setSample (0, i, signal.left[position]);
                    buffer.setSample (1, i, signal.right[position]);
                    position = (position + 1) % signal.size();
                }
                p.processBlock (buffer, midi);
                if (reference != nullptr)
                    reference->add (buffer.getReadPointer (0), buffer.getReadPointer (1), (size_t) blockSize);

                sinceTick += blockSize;
                if (sinceTick >= samplesPerTick)
                {
                    sinceTick -= samplesPerTick;
                    p.timerCallback();
                    if (stopWhen && stopWhen())
                        return;
                }
            }
        }

    private:
        TorvalProcessor& p;
        size_t position = 0;
        int sinceTick = 0;
    };

    juce::StringArray keysOf (const std::vector<Suggestion>& list)
    {
        juce::StringArray keys;
        for (const auto& s : list)
            keys.add (s.key);
        return keys;
    }

    // Leaves EQ and stereo (neutral at their defaults), so the output level follows the input.
    void levelNeutralChain (TorvalProcessor& p)
    {
        for (auto* id : { "compOn", "mbOn", "satOn", "limOn" })
            setParam (p, id, 0.0f);
    }
}

TEST (AssistantAudio, LoudnessPassesReachTheTarget)
{
    TorvalProcessor p;
    Player player (p);
    auto signal = noise (20.0, true, 11);
    tiltDown (signal.left, 8000.0);
    tiltDown (signal.right, 8000.0);
    calibrate (signal, -20.0);

    p.autoLoudnessActive = true;
    p.autoLoudnessPass = 0;
    player.play (signal, 60.0, nullptr, [&] { return ! p.autoLoudnessActive; });

    ASSERT_FALSE (p.autoLoudnessActive);
    EXPECT_GE (p.autoLoudnessPass, 1);
    EXPECT_LE (p.autoLoudnessPass, 3);
    EXPECT_TRUE (p.statusMessage.startsWith ("Loudness on target: ")) << p.statusMessage;

    const auto steps = p.undoManager.getUndoDescriptions();
    EXPECT_EQ (steps.size(), p.autoLoudnessPass);
    for (const auto& step : steps)
        EXPECT_EQ (step, "LOUDNESS MATCH");

    ReferenceLoudness out ((unsigned long) rate);
    player.play (signal, 10.0, &out);
    EXPECT_NEAR (out.integrated(), -14.0, 0.5) << "limiter gain " << getParam (p, "limGain");
}

TEST (AssistantAudio, LoudnessPassesStopWithoutClaimingSuccessWhenTheGainIsPinned)
{
    TorvalProcessor p;
    levelNeutralChain (p);
    setParam (p, "limOn", 1.0f);
    Player player (p);
    auto signal = noise (20.0, true, 21);
    calibrate (signal, -45.0);

    p.autoLoudnessActive = true;
    p.autoLoudnessPass = 0;
    player.play (signal, 40.0, nullptr, [&] { return ! p.autoLoudnessActive; });

    ASSERT_FALSE (p.autoLoudnessActive);
    EXPECT_EQ (p.autoLoudnessPass, 1);
    EXPECT_EQ (getParam (p, "limGain"), 24.0f);
    EXPECT_TRUE (p.statusMessage.startsWith ("Loudness fine-tuning stopped at -4")) << p.statusMessage;
    EXPECT_TRUE (p.statusMessage.endsWith (" LUFS (target -14.0 LUFS) with limiter gain 24.0 dB.")) << p.statusMessage;
}

TEST (AssistantAudio, LoudnessPassesStopAfterThreeWithoutClaimingSuccess)
{
    // With the limiter off its gain does nothing, so no pass gets closer.
    TorvalProcessor p;
    levelNeutralChain (p);
    Player player (p);
    auto signal = noise (20.0, true, 81);
    calibrate (signal, -16.0);

    // Per pass: the tick (50 ms of audio) it ran on and the gain it set; and the list must not refresh meanwhile.
    std::vector<int> passTicks;
    std::vector<float> passGains;
    int ticks = 0;
    int generationWhileActive = 0;
    p.autoLoudnessActive = true;
    p.autoLoudnessPass = 0;
    player.play (signal, 60.0, nullptr, [&]
    {
        ++ticks;
        if (p.autoLoudnessPass > (int) passTicks.size())
        {
            passTicks.push_back (ticks);
            passGains.push_back (getParam (p, "limGain"));
        }
        if (p.autoLoudnessActive)
            generationWhileActive = std::max (generationWhileActive, p.suggestionGeneration);
        return ! p.autoLoudnessActive;
    });

    ASSERT_FALSE (p.autoLoudnessActive);
    EXPECT_EQ (p.autoLoudnessPass, 3);
    EXPECT_EQ (generationWhileActive, 0);

    // In 50 ms ticks: the first pass waits for 10 s of analysis after the restart half a second after the
    // set-up (10.5 s), later ones for 8 s after the restart that their own gain change causes (8.5 s).
    ASSERT_EQ (passTicks.size(), 3u);
    EXPECT_GE (passTicks[0], 210);
    EXPECT_LE (passTicks[0], 216);
    for (size_t i = 1; i < passTicks.size(); ++i)
    {
        EXPECT_GE (passTicks[i] - passTicks[i - 1], 170) << i;
        EXPECT_LE (passTicks[i] - passTicks[i - 1], 176) << i;
    }

    // About 2 LU short: the first pass adds the shortfall at slope 1; the gain moved nothing, so later
    // passes work at the slope floor of 0.25 and add four times the same shortfall.
    EXPECT_NEAR (passGains[0], 2.0f, 0.3f);
    for (size_t i = 1; i < passGains.size(); ++i)
        EXPECT_NEAR (passGains[i] - passGains[i - 1], 4.0f * passGains[0], 0.6f) << i;
    EXPECT_TRUE (p.statusMessage.startsWith ("Loudness fine-tuning stopped at -1")) << p.statusMessage;
    EXPECT_TRUE (p.statusMessage.contains (" LUFS (target -14.0 LUFS) with limiter gain ")) << p.statusMessage;
    EXPECT_GT (getParam (p, "limGain"), 15.0f);

    // One step per pass; the set-up's own switches stay in the older step they were made in.
    const auto steps = p.undoManager.getUndoDescriptions();
    ASSERT_EQ (steps.size(), 4);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ (steps[i], "LOUDNESS MATCH") << i;
    EXPECT_NE (steps[3], "LOUDNESS MATCH");
}

TEST (AssistantAudio, IndependentChannelsSuggestCorrelationFirst)
{
    TorvalProcessor p;
    levelNeutralChain (p);
    Player player (p);
    auto signal = noise (20.0, true, 31);
    tiltDown (signal.left, 8000.0);
    tiltDown (signal.right, 8000.0);
    calibrate (signal, -17.0);

    player.play (signal, 12.0);
    ASSERT_FALSE (p.suggestions.empty());
    EXPECT_EQ (p.suggestions.front().key, "corr") << keysOf (p.suggestions).joinIntoString (",");
    const auto& text = p.suggestions.front().text;
    EXPECT_TRUE (text.startsWith ("Low L/R correlation (")) << text;
    EXPECT_NEAR (text.fromFirstOccurrenceOf ("(", false, false).getFloatValue(), 0.0f, 0.1f) << text;
    EXPECT_LE (p.suggestions.size(), 5u);
}

TEST (AssistantAudio, LoudnessRangeFindings)
{
    // A mid/side mix near the genre's side level, so only the dynamics differ between the two cases.
    auto mix = [] (uint32_t seed)
    {
        auto mid = noise (24.0, false, seed);
        auto side = noise (24.0, false, seed + 7);
        tiltDown (mid.left, 8000.0);
        Stereo s { mid.left, mid.left };
        const float sideGain = std::pow (10.0f, -9.0f / 20.0f);
        for (size_t i = 0; i < s.size(); ++i)
        {
            s.left[i] += sideGain * side.left[i];
            s.right[i] -= sideGain * side.left[i];
        }
        return s;
    };

    {
        SCOPED_TRACE ("steady");
        TorvalProcessor p;
        levelNeutralChain (p);
        Player player (p);
        auto steady = mix (41);
        calibrate (steady, -14.0);
        player.play (steady, 15.0);
        EXPECT_TRUE (keysOf (p.suggestions).contains ("lralow")) << keysOf (p.suggestions).joinIntoString (",");
        EXPECT_FALSE (keysOf (p.suggestions).contains ("lrahigh"));
    }
    {
        SCOPED_TRACE ("alternating");
        TorvalProcessor p;
        levelNeutralChain (p);
        Player player (p);
        auto alternating = mix (51);
        // 4 s loud, 4 s 18 dB quieter, over and over.
        const auto segment = (size_t) (4.0 * rate);
        for (size_t i = 0; i < alternating.size(); ++i)
            if ((i / segment) % 2 == 1)
            {
                alternating.left[i] *= 0.126f;
                alternating.right[i] *= 0.126f;
            }
        calibrate (alternating, -14.0);
        player.play (alternating, 24.0);
        EXPECT_TRUE (keysOf (p.suggestions).contains ("lrahigh")) << keysOf (p.suggestions).joinIntoString (",");
        EXPECT_FALSE (keysOf (p.suggestions).contains ("lralow"));
    }
}

TEST (AssistantAudio, NothingBeforeEightSecondsOrWhileHearing)
{
    TorvalProcessor p;
    levelNeutralChain (p);
    Player player (p);
    auto signal = noise (20.0, true, 61);
    calibrate (signal, -17.0);

    // The list is only ever replaced on every 30th tick.
    int seenGeneration = 0;
    const auto onTick = [&]
    {
        if (p.suggestionGeneration != seenGeneration)
        {
            EXPECT_EQ (p.timerTicks % 30, 0) << p.timerTicks;
            seenGeneration = p.suggestionGeneration;
        }
        return false;
    };

    // The analysis restarts half a second after the set-up's parameter changes.
    player.play (signal, 8.4, nullptr, onTick);
    EXPECT_TRUE (p.suggestions.empty());
    EXPECT_EQ (p.suggestionGeneration, 0);

    player.play (signal, 1.6, nullptr, onTick);
    ASSERT_FALSE (p.suggestions.empty());
    const int generation = p.suggestionGeneration;

    p.suggestions.front().auditioning = true; // heard without moving any value
    player.play (signal, 4.0);
    EXPECT_EQ (p.suggestionGeneration, generation);

    p.suggestions.front().auditioning = false;
    player.play (signal, 1.6);
    EXPECT_GT (p.suggestionGeneration, generation);

    // A change restarts the analysis: the old list stays for the next 8 s of audio.
    const int before = p.suggestionGeneration;
    setParam (p, "width", 104.0f);
    player.play (signal, 7.5);
    EXPECT_EQ (p.suggestionGeneration, before);
    EXPECT_FALSE (p.suggestions.empty());
    player.play (signal, 3.0);
    EXPECT_GT (p.suggestionGeneration, before);
}

TEST (AssistantAudio, AutoMasterAppliesAfterListening)
{
    TorvalProcessor p;
    Player player (p);
    auto signal = noise (20.0, true, 71);
    tiltDown (signal.left, 8000.0);
    tiltDown (signal.right, 8000.0);
    calibrate (signal, -20.0);

    // LISTEN
    p.inputAnalysis.reset();
    p.captureInput = true;
    player.play (signal, 5.0);
    EXPECT_FALSE (p.applyAutoMaster());
    EXPECT_TRUE (p.statusMessage.startsWith ("Need at least 10 s of audio. ")) << p.statusMessage;
    EXPECT_TRUE (p.captureInput.load());

    player.play (signal, 7.0);
    p.suggestions.push_back ({});

    // A suggestion being heard is not switched out: its value goes into slot A with the rest.
    Suggestion heard;
    heard.key = "width";
    heard.changes = { { "width", 100.0f, 80.0f } };
    p.suggestions.push_back (heard);
    p.hearSuggestion ((int) p.suggestions.size() - 1);
    ASSERT_EQ (getParam (p, "width"), 80.0f);

    const int generation = p.suggestionGeneration;
    ASSERT_TRUE (p.applyAutoMaster());
    EXPECT_EQ ((float) p.abSlots[0].getChildWithProperty ("id", "width")["value"], 80.0f);

    EXPECT_FALSE (p.captureInput.load());
    EXPECT_EQ (p.statusMessage, "Auto-Master applied (Flat). Keep playing: loudness fine-tunes itself in about 10 s. "
                                "A = before, B = after.");
    EXPECT_EQ (p.autoMasterReport.size(), 8);
    EXPECT_TRUE (p.autoMasterReport[7].startsWith ("Limiter gain +")) << p.autoMasterReport[7];
    EXPECT_TRUE (p.autoMasterReport[7].contains (" dB toward -14.0 LUFS  (source was -")) << p.autoMasterReport[7];
    EXPECT_TRUE (p.autoLoudnessActive);
    EXPECT_EQ (p.autoLoudnessPass, 0);
    EXPECT_TRUE (p.suggestions.empty());
    EXPECT_EQ (p.suggestionGeneration, generation + 1);
    EXPECT_EQ (p.activeAbSlot, 1);
    EXPECT_TRUE (p.abSlots[0].isValid());
    EXPECT_FALSE (p.abSlots[1].isValid());
    EXPECT_EQ (p.undoManager.getUndoDescriptions()[0], "AUTO MASTER");
    EXPECT_NEAR (getParam (p, "limGain"), 6.0f, 0.25f);
    EXPECT_EQ (getParam (p, "satDrive"), 0.0f);

    // Undo takes the whole plan back in one step.
    ASSERT_TRUE (p.undoManager.undo());
    EXPECT_EQ (getParam (p, "limGain"), 0.0f);
    EXPECT_EQ (getParam (p, "satDrive"), 3.0f);
    EXPECT_EQ (getParam (p, "width"), 80.0f);
}
