#pragma once

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <ctime>
#include <functional>
#include <thread>

#include "editor/VelmTorvalEditor.h"
#include "processor/TorvalProcessor.h"

// Pieces of the "at rest with audio in a real window" benchmarks.
namespace bench
{
    inline double threadCpuSeconds()
    {
        timespec t {};
        clock_gettime (CLOCK_THREAD_CPUTIME_ID, &t);
        return (double) t.tv_sec + 1.0e-9 * (double) t.tv_nsec;
    }

    // Marks the run as skipped (and returns false) when there is no X display to open a window on.
    inline bool haveDisplay (benchmark::State& state)
    {
        if (juce::SystemStats::getEnvironmentVariable ("DISPLAY", {}).isEmpty())
        {
            state.SkipWithError ("needs an X display with a window manager, e.g. xvfb-run sh -c 'openbox & sleep 1; velm_bench'");
            return false;
        }
        return true;
    }

    // Feeds the processor blocks of 512 stereo samples at the pace of 44.1 kHz on a thread of its own.
    class AudioInRealTime
    {
    public:
        AudioInRealTime (TorvalProcessor& processor, std::function<void (juce::AudioBuffer<float>&)> fill)
            : thread ([this, &processor, fill = std::move (fill)]() mutable
              {
                  juce::AudioBuffer<float> buffer (2, 512);
                  juce::MidiBuffer midi;
                  auto next = std::chrono::steady_clock::now();
                  while (running)
                  {
                      fill (buffer);
                      processor.processBlock (buffer, midi);
                      next += std::chrono::microseconds (11610);
                      std::this_thread::sleep_until (next);
                  }
              })
        {
        }

        ~AudioInRealTime() { stop(); }

        void stop()
        {
            running = false;
            if (thread.joinable())
                thread.join();
        }

    private:
        std::atomic<bool> running { true };
        std::thread thread;
    };

    // The processor's editor on the given page in a real window on the desktop; skin -1 keeps the one it starts with.
    inline std::unique_ptr<VelmTorvalEditor> openInWindow (TorvalProcessor& processor, int skin, int page)
    {
        std::unique_ptr<VelmTorvalEditor> editor (dynamic_cast<VelmTorvalEditor*> (processor.createEditorIfNeeded()));
        if (skin >= 0)
            editor->setSkin (skin);
        editor->setPage (page);
        editor->addToDesktop (juce::ComponentPeer::windowAppearsOnTaskbar | juce::ComponentPeer::windowHasTitleBar);
        editor->setVisible (true);
        return editor;
    }

    // The message thread's share of one core (percent) while it runs its loop for the given time.
    inline double messageThreadPercent (int milliseconds)
    {
        const double cpu0 = threadCpuSeconds();
        const auto wall0 = juce::Time::getMillisecondCounterHiRes();
        juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
        const double wall = (juce::Time::getMillisecondCounterHiRes() - wall0) / 1000.0;
        return 100.0 * (threadCpuSeconds() - cpu0) / wall;
    }

    inline void closeWindow (TorvalProcessor& processor, std::unique_ptr<VelmTorvalEditor>& editor)
    {
        if (editor != nullptr)
            processor.editorBeingDeleted (editor.get());
        editor.reset();
    }
}
