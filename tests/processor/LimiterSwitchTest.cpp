#include <gtest/gtest.h>

#include "ChainTestSupport.h"
#include "support/SongBuffer.h"

#include <functional>

using namespace chaintest;

namespace
{
    constexpr double rate = 44100.0;
    constexpr int blockSize = 512;

    // Runs `input` through a fresh processor set up by `setUp`; before each block, `beforeBlock`
    // gets the position of the block's first sample. `nextBlock` gives the block lengths.
    juce::AudioBuffer<float> run (const juce::AudioBuffer<float>& input, int length,
                                  const std::function<void (TorvalProcessor&)>& setUp,
                                  const std::function<void (TorvalProcessor&, int)>& beforeBlock,
                                  int prepared = blockSize,
                                  const std::function<int (int)>& nextBlock = [] (int) { return blockSize; })
    {
        TorvalProcessor p;
        setUp (p);
        prepare (p, rate, prepared);
        juce::AudioBuffer<float> out (2, length);
        out.copyFrom (0, 0, input, 0, 0, length);
        out.copyFrom (1, 0, input, 1, 0, length);
        juce::MidiBuffer midi;
        for (int start = 0; start < length;)
        {
            beforeBlock (p, start);
            const int n = std::min (nextBlock (start), length - start);
            juce::AudioBuffer<float> block (out.getArrayOfWritePointers(), 2, start, n);
            p.processBlock (block, midi);
            start += n;
        }
        return out;
    }

    void loud (TorvalProcessor& p) { setParam (p, "limGain", 12.0f); }

    bool sameBits (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b, int start, int length)
    {
        for (int ch = 0; ch < 2; ++ch)
            for (int i = start; i < start + length; ++i)
                if (a.getSample (ch, i) != b.getSample (ch, i))
                {
                    ADD_FAILURE() << "channel " << ch << " differs first at sample " << i;
                    return false;
                }
        return true;
    }
}

// Turning the limiter off (or on) while a song plays must never produce a sample louder than the
// louder of the two steady states: the limited output before and the unlimited output after.
TEST (LimiterSwitch, NoSampleLouderThanEitherSteadyStateWhereverTheSwitchFalls)
{
    const int length = (int) (3.0 * rate);
    const int window = (int) (0.1 * rate); // the switch and everything it can still touch
    const auto input = testsignals::song (length, rate, 7);

    auto steady = [&] (bool on)
    {
        return run (input, length, [&] (TorvalProcessor& p) { loud (p); setParam (p, "limOn", on ? 1.0f : 0.0f); },
                    [] (TorvalProcessor&, int) {});
    };
    const auto limited = steady (true), unlimited = steady (false);
    ASSERT_GT (testsignals::stereoPeak (limited, 0, length), 0.85f);   // driven into the ceiling
    ASSERT_LT (testsignals::stereoPeak (unlimited, 0, length), 0.6f);  // far below it without the drive

    // The steady states' levels: their peaks over the whole song.
    const float bound = std::max (testsignals::stereoPeak (limited, 0, length), testsignals::stereoPeak (unlimited, 0, length));

    float worst[2] = { 0.0f, 0.0f };
    juce::Random rng (11);
    for (int k = 0; k < 16; ++k)
    {
        // Switch points anywhere in the song, on a block boundary (where the host can change it).
        const int switchAt = (int) ((0.2 + 2.6 * rng.nextDouble()) * rate) / blockSize * blockSize;
        // Off, on, and a change of mind one block later, in the middle of the fade.
        struct Pattern { const char* name; bool startOn; int backAfter; };
        for (const auto& pattern : { Pattern { "off", true, 0 }, Pattern { "on", false, 0 },
                                     Pattern { "off and back on", true, blockSize },
                                     Pattern { "on and back off", false, blockSize } })
        {
            const auto out = run (input, switchAt + window,
                                  [&] (TorvalProcessor& p) { loud (p); setParam (p, "limOn", pattern.startOn ? 1.0f : 0.0f); },
                                  [&] (TorvalProcessor& p, int start)
                                  {
                                      if (start == switchAt)
                                          setParam (p, "limOn", pattern.startOn ? 0.0f : 1.0f);
                                      if (pattern.backAfter > 0 && start == switchAt + pattern.backAfter)
                                          setParam (p, "limOn", pattern.startOn ? 1.0f : 0.0f);
                                  });

            const float got = testsignals::stereoPeak (out, switchAt, window);
            auto& w = worst[pattern.startOn ? 0 : 1];
            w = std::max (w, got);
            EXPECT_LE (got, bound * 1.001f) << pattern.name << " at " << switchAt << ": " << toDb (got)
                                            << " dBFS against " << toDb (bound);
        }
    }
    std::cout << "steady limited " << toDb (testsignals::stereoPeak (limited, 0, length)) << " dBFS, unlimited "
              << toDb (testsignals::stereoPeak (unlimited, 0, length)) << " dBFS; switching from on " << toDb (worst[0])
              << " dBFS, from off " << toDb (worst[1]) << " dBFS\n";
}

// The switch is worked out sample by sample: wherever the host's blocks fall, a switch at the same
// sample gives the same output, including a change of mind while the incoming path still fills
// and one in the middle of the fade. Once it has settled, the output is exactly the unlimited sound.
TEST (LimiterSwitch, SwitchingIsTheSameForEveryBlockSizeAndSettlesOnTheUnlimitedSound)
{
    const int length = (int) (5.0 * rate);
    const auto input = testsignals::song (length, rate, 3);
    // Sample positions of the changes and the value from there on.
    const std::vector<std::pair<int, bool>> changes { { 20000, false }, { 20048, true },   // back while filling
                                                      { 40000, false }, { 40608, true },   // back while fading
                                                      { 60000, false } };                   // off for good

    auto switched = [&] (int prepared, const std::function<int (int)>& nextBlock)
    {
        return run (input, length, [] (TorvalProcessor& p) { loud (p); setParam (p, "limOn", 1.0f); },
                    [&] (TorvalProcessor& p, int start)
                    {
                        for (const auto& [at, on] : changes)
                            if (start == at)
                                setParam (p, "limOn", on ? 1.0f : 0.0f);
                    },
                    prepared, nextBlock);
    };

    // Blocks never run across a change, as the host applies automation between blocks.
    auto upToNextChange = [&] (int start, int size)
    {
        for (const auto& change : changes)
            if (change.first > start)
                size = std::min (size, change.first - start);
        return size;
    };

    const auto reference = switched (16, [] (int) { return 16; });
    EXPECT_TRUE (sameBits (switched (512, [&] (int start) { return upToNextChange (start, 512); }), reference, 0, length)) << "512";
    EXPECT_TRUE (sameBits (switched (4096, [&] (int start) { return upToNextChange (start, 4096); }), reference, 0, length)) << "4096";
    juce::Random rng (8);
    EXPECT_TRUE (sameBits (switched (700, [&] (int start) { return upToNextChange (start, 1 + rng.nextInt (700)); }),
                           reference, 0, length)) << "random";

    const auto unlimited = run (input, length, [] (TorvalProcessor& p) { loud (p); setParam (p, "limOn", 0.0f); },
                                [] (TorvalProcessor&, int) {});
    // The true-peak stage's last reduction has to release all the way back to unity first.
    const int settled = 60000 + (int) (3.0 * rate);
    EXPECT_TRUE (sameBits (reference, unlimited, settled, length - settled));
}
