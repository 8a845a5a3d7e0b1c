// The plug-in driven as a DAW drives it with no editor open: the host's own thread changes programs,
// reads and restores states and moves parameters while audio, with MIDI program changes, runs on
// a thread of its own, and the plug-in's message loop runs on a third. Nothing may crash or hang.
//
// Each scenario runs for VELM_STRESS_SECONDS (default 2) seconds; scripts/stress.sh runs them longer
// and repeatedly, scripts/stress-tsan.sh under ThreadSanitizer.
#include <gtest/gtest.h>

#include "PluginHost.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>

namespace
{
    using Clock = std::chrono::steady_clock;

    constexpr int numPrograms = 125;

    double scenarioSeconds()
    {
        if (const char* text = std::getenv ("VELM_STRESS_SECONDS"))
            if (const auto seconds = std::atof (text); seconds > 0.0)
                return seconds;
        return 2.0;
    }

    // A hang must fail the run, not stall it: past its deadline the process ends with a message.
    class Watchdog
    {
    public:
        explicit Watchdog (double seconds)
            : thread ([this, seconds]
              {
                  std::unique_lock<std::mutex> lock (mutex);
                  if (! done.wait_for (lock, std::chrono::duration<double> (seconds), [this] { return finished; }))
                  {
                      std::fprintf (stderr, "HANG: %s did not finish within %.0f s\n",
                                    ::testing::UnitTest::GetInstance()->current_test_info()->name(), seconds);
                      std::fflush (stderr);
                      std::_Exit (86);
                  }
              })
        {
        }

        ~Watchdog()
        {
            {
                const std::lock_guard<std::mutex> lock (mutex);
                finished = true;
            }
            done.notify_all();
            thread.join();
        }

    private:
        std::mutex mutex;
        std::condition_variable done;
        bool finished = false;
        std::thread thread;
    };

    // The DAW's audio thread: noise through processBlock, optionally with a MIDI program change every
    // few blocks. The last block before it stops always carries one, so that a program change is still
    // waiting in the plug-in when the host goes on to destroy it.
    class AudioThread
    {
    public:
        AudioThread (juce::AudioPluginInstance& p, bool sendPrograms, int seed)
            : plugin (p), programs (sendPrograms), thread ([this, seed] { run (seed); })
        {
        }

        ~AudioThread()
        {
            stop = true;
            thread.join();
        }

        int blocks() const { return blockCount.load(); }

    private:
        void run (int seed)
        {
            juce::Random rng (seed);
            juce::AudioBuffer<float> buffer (2, 512);
            juce::MidiBuffer midi;

            for (int block = 0;; ++block)
            {
                const bool last = stop.load();
                for (int ch = 0; ch < 2; ++ch)
                    for (int i = 0; i < buffer.getNumSamples(); ++i)
                        buffer.setSample (ch, i, 0.5f * (rng.nextFloat() * 2.0f - 1.0f));

                midi.clear();
                if (programs && (block % 3 == 0 || last))
                    midi.addEvent (juce::MidiMessage::programChange (1, rng.nextInt (numPrograms)), rng.nextInt (512));

                plugin.processBlock (buffer, midi);
                ++blockCount;

                if (last)
                    break;
                std::this_thread::yield();
            }
        }

        juce::AudioPluginInstance& plugin;
        const bool programs;
        std::atomic<bool> stop { false };
        std::atomic<int> blockCount { 0 };
        std::thread thread;
    };

    // What the host's thread does, one step at a time.
    enum class Step { program, getState, setState, parameter };

    class HostThread
    {
    public:
        HostThread (juce::AudioPluginInstance& p, int seed) : plugin (p), rng (seed)
        {
            plugin.getStateInformation (savedState);
        }

        void run (Step step)
        {
            switch (step)
            {
                case Step::program:
                    plugin.setCurrentProgram (rng.nextInt (numPrograms));
                    break;
                case Step::getState:
                {
                    juce::MemoryBlock block;
                    plugin.getStateInformation (block);
                    if (rng.nextInt (4) == 0)
                        savedState = block;
                    break;
                }
                case Step::setState:
                    plugin.setStateInformation (savedState.getData(), (int) savedState.getSize());
                    break;
                case Step::parameter:
                {
                    const auto params = host::ownParameters (plugin);
                    auto* param = params[rng.nextInt (params.size())];
                    param->beginChangeGesture();
                    param->setValueNotifyingHost (rng.nextFloat());
                    param->endChangeGesture();
                    break;
                }
            }

            // The host's own message loop runs between its calls.
            if (++steps % 4 == 0)
                host::pumpMessages (1);
        }

        Step anyStep() { return static_cast<Step> (rng.nextInt (4)); }

        int steps = 0;

    private:
        juce::AudioPluginInstance& plugin;
        juce::Random rng;
        juce::MemoryBlock savedState;
    };

    std::unique_ptr<juce::AudioPluginInstance> loadPlaying()
    {
        auto plugin = host::load();
        if (plugin != nullptr)
            plugin->prepareToPlay (44100.0, 512);
        return plugin;
    }

    // After the storm the instance still does what it is told.
    void expectStillWorks (juce::AudioPluginInstance& plugin)
    {
        host::pumpMessages (200); // lets any MIDI program change still waiting land first
        plugin.setCurrentProgram (plugin.getCurrentProgram() == 6 ? 7 : 6);
        const int program = plugin.getCurrentProgram();
        const auto state = host::pluginState (plugin);
        ASSERT_NE (state, nullptr);
        EXPECT_EQ (state->getIntAttribute ("factory"), program);
        EXPECT_EQ (state->getStringAttribute ("presetName"), plugin.getProgramName (program));
        int params = 0;
        for (auto* child : state->getChildWithTagNameIterator ("PARAM"))
            params += child != nullptr ? 1 : 0;
        EXPECT_EQ (params, 43);
    }

    // Drives one instance for the scenario's time, then destroys it while audio has just stopped.
    template <typename ChooseStep>
    void drive (bool midiPrograms, ChooseStep&& choose)
    {
        const auto seconds = scenarioSeconds();
        Watchdog watchdog (seconds + 60.0);
        const auto seed = juce::Random::getSystemRandom().nextInt();
        SCOPED_TRACE ("seed " + std::to_string (seed));

        auto plugin = loadPlaying();
        ASSERT_NE (plugin, nullptr);
        HostThread hostThread (*plugin, seed);
        int blocks = 0;
        {
            AudioThread audio (*plugin, midiPrograms, seed + 1);
            const auto end = Clock::now() + std::chrono::duration<double> (seconds);
            while (Clock::now() < end)
                hostThread.run (choose (hostThread));
            blocks = audio.blocks();
        }
        EXPECT_GT (hostThread.steps, 0);
        EXPECT_GT (blocks, 0);

        expectStillWorks (*plugin);
        plugin->releaseResources();
        plugin.reset();
    }
}

TEST (HostStress, ProgramChanges)
{
    drive (false, [] (HostThread&) { return Step::program; });
}

TEST (HostStress, ProgramChangesWhileMidiProgramChangesArrive)
{
    drive (true, [] (HostThread&) { return Step::program; });
}

TEST (HostStress, StateReadsWhileMidiProgramChangesArrive)
{
    drive (true, [] (HostThread&) { return Step::getState; });
}

TEST (HostStress, EverythingMixedWithMidiProgramChanges)
{
    drive (true, [] (HostThread& h) { return h.anyStep(); });
}

TEST (HostStress, LoadAndDestroyCycles)
{
    const auto seconds = scenarioSeconds();
    Watchdog watchdog (seconds + 60.0);
    const auto seed = juce::Random::getSystemRandom().nextInt();
    SCOPED_TRACE ("seed " + std::to_string (seed));
    juce::Random rng (seed);

    int cycles = 0;
    const auto end = Clock::now() + std::chrono::duration<double> (seconds);
    while (Clock::now() < end)
    {
        auto plugin = loadPlaying();
        ASSERT_NE (plugin, nullptr);
        {
            HostThread hostThread (*plugin, rng.nextInt());
            AudioThread audio (*plugin, true, rng.nextInt());
            for (int step = rng.nextInt (24); step > 0; --step)
                hostThread.run (hostThread.anyStep());
        }
        // Audio has stopped right after a MIDI program change; the host deactivates and destroys the
        // instance at any point of the plug-in timer's period.
        plugin->releaseResources();
        std::this_thread::sleep_for (std::chrono::milliseconds (rng.nextInt (60)));
        plugin.reset();
        ++cycles;
    }
    EXPECT_GT (cycles, 0);
}
