/*
 * Checks that switching the limiter or the program in the middle of a song never gives a peak
 * above the louder of the two settings played steadily. Each case is a pair of actions. The song
 * is played once after each action to measure the two steady peaks, then twelve times with the
 * second action applied at a random block boundary, measuring the 0.1 s that follows. The play
 * helper prepares and releases the plug-in on every run, so each run starts from a fresh
 * processing state.
 */
#include <gtest/gtest.h>

#include "PluginHost.h"
#include "support/SongBuffer.h"

#include <cmath>
#include <functional>
#include <iostream>

namespace
{
    constexpr double rate = 44100.0;
    constexpr int blockSize = 512;

    // Gain 1 gives 0 dB and 0.5 about -6.02 dB; used only in printed messages.
    double toDb (double gain) { return 20.0 * std::log10 (gain); }

    // Plays the first `length` samples of `input` from a freshly prepared state, in host blocks;
    // before each block `beforeBlock` gets the block's first sample, as a host applies automation.
    juce::AudioBuffer<float> play (juce::AudioPluginInstance& plugin, const juce::AudioBuffer<float>& input, int length,
                                   const std::function<void (int)>& beforeBlock)
    {
        plugin.prepareToPlay (rate, blockSize);
        juce::AudioBuffer<float> out (2, length), block (2, blockSize);
        juce::MidiBuffer midi;
        for (int start = 0; start < length; start += blockSize)
        {
            // Runs before the block is copied and processed, so a change made at start applies
            // from the block's first sample.
            beforeBlock (start);
            const int n = std::min (blockSize, length - start);
            // Resized in place with avoidReallocating set, so the short final block reuses the
            // same memory.
            block.setSize (2, n, false, false, true);
            block.copyFrom (0, 0, input, 0, start, n);
            block.copyFrom (1, 0, input, 1, start, n);
            plugin.processBlock (block, midi);
            out.copyFrom (0, start, block, 0, 0, n);
            out.copyFrom (1, start, block, 1, 0, n);
        }
        plugin.releaseResources();
        return out;
    }

    void setText (juce::AudioProcessorParameter& p, const juce::String& text)
    {
        // getValueForText turns a text such as "12.0" into a normalised value, so the setting is
        // given in units rather than as a position.
        p.setValueNotifyingHost (p.getValueForText (text));
    }

    int programNamed (juce::AudioPluginInstance& plugin, const juce::String& name)
    {
        for (int i = 0; i < plugin.getNumPrograms(); ++i)
            if (plugin.getProgramName (i) == name)
                return i;
        // -1 when no program has that name; callers assert the result is not negative.
        return -1;
    }
}

// With the limiter driven 12 dB into its ceiling, switching it off (or on) while a song plays, or
// changing from a loud program to one without the limiter, never gives a sample louder than the
// louder of the two steady states: their peaks over the whole song.
TEST (HostLimiterSwitch, SwitchingTheLimiterOrTheProgramNeverBurstsOverBothSteadyStates)
{
    // A 4 s song is 176400 samples; the measured window after a switch is 4410 samples.
    const int length = (int) (4.0 * rate);
    const int window = (int) (0.1 * rate);
    const auto input = testsignals::song (length, rate, 21);

    auto plugin = host::load (rate, blockSize);
    ASSERT_NE (plugin, nullptr);
    auto* limOn = host::findParameter (*plugin, "Limiter On");
    auto* limGain = host::findParameter (*plugin, "Limiter Gain");
    ASSERT_TRUE (limOn != nullptr && limGain != nullptr);

    struct Change
    {
        const char* name;
        std::function<void()> before, after;
    };

    const int loud = programNamed (*plugin, "Tool Loud"), unlimitedProgram = programNamed (*plugin, "Mix Bus Glue");
    ASSERT_GE (loud, 0);
    ASSERT_GE (unlimitedProgram, 0);

    // Each before sets the starting state and after switches to the other; 12 dB of limiter gain
    // drives the limiter hard, so on and off differ clearly.
    const Change changes[] = {
        { "limiter off",
          [&] { setText (*limGain, "12.0"); limOn->setValueNotifyingHost (1.0f); },
          [&] { limOn->setValueNotifyingHost (0.0f); } },
        { "limiter on",
          [&] { setText (*limGain, "12.0"); limOn->setValueNotifyingHost (0.0f); },
          [&] { limOn->setValueNotifyingHost (1.0f); } },
        { "loud program to one without the limiter",
          [&] { plugin->setCurrentProgram (loud); },
          [&] { plugin->setCurrentProgram (unlimitedProgram); } },
    };

    juce::Random rng (5);
    for (const auto& change : changes)
    {
        SCOPED_TRACE (change.name);

        // The two steady states.
        change.before();
        host::pumpMessages();
        const auto first = play (*plugin, input, length, [] (int) {});
        change.after();
        host::pumpMessages();
        const auto second = play (*plugin, input, length, [] (int) {});
        const float bound = std::max (testsignals::stereoPeak (first, 0, length), testsignals::stereoPeak (second, 0, length));
        // A sum above 1 shows at least one steady state is loud, so two quiet states cannot meet
        // the bound trivially.
        ASSERT_GT (testsignals::stereoPeak (first, 0, length) + testsignals::stereoPeak (second, 0, length), 1.0f); // one of them is loud

        float worst = 0.0f;
        for (int k = 0; k < 12; ++k)
        {
            // A time between 0.3 s and 3.7 s, rounded down to a multiple of 512 so that it matches
            // a block start; for example 1.0 s = 44100 becomes 86 * 512 = 44032. The latest switch
            // plus the window still fits in the 4 s song.
            const int switchAt = (int) ((0.3 + 3.4 * rng.nextDouble()) * rate) / blockSize * blockSize;
            change.before();
            host::pumpMessages();
            // Only switchAt + window samples are played, since nothing after the measured window
            // is checked.
            const auto out = play (*plugin, input, switchAt + window, [&] (int start)
                                   {
                                       if (start == switchAt)
                                           change.after();
                                   });
            const float got = testsignals::stereoPeak (out, switchAt, window);
            worst = std::max (worst, got);
            // A 0.1 % margin over the bound.
            EXPECT_LE (got, bound * 1.001f) << "at " << switchAt << ": " << toDb (got) << " dBFS against " << toDb (bound);
        }
        std::cout << change.name << ": steady " << toDb (testsignals::stereoPeak (first, 0, length)) << " and "
                  << toDb (testsignals::stereoPeak (second, 0, length)) << " dBFS, worst switch " << toDb (worst) << " dBFS\n";
    }
}
