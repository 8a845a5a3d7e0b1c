#include <benchmark/benchmark.h>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <atomic>
#include <chrono>
#include <ctime>
#include <pthread.h>
#include <thread>

#include "host/PluginHost.h"
#include "support/SongBuffer.h"

namespace juce
{
    // The Linux message loop's own step (juce_events): waits for the next event and dispatches it.
    bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
}

// The editor's cost at rest as a DAW sees it: the built VST3 bundle loaded by JUCE's VST3 host,
// song-like audio processed in real time at 48 kHz on a thread of its own, the editor open in a
// real window on one page and skin, nobody touching it.
namespace
{
    constexpr double sampleRate = 48000.0;
    constexpr int blockSize = 512;
    constexpr int measuredMs = 10000;

    double cpuSeconds (clockid_t clock)
    {
        timespec t {};
        clock_gettime (clock, &t);
        return (double) t.tv_sec + 1.0e-9 * (double) t.tv_nsec;
    }

    // Plays a looped song into the plug-in at the pace of 48 kHz, as a host's audio callback does.
    class AudioInRealTime
    {
    public:
        explicit AudioInRealTime (juce::AudioPluginInstance& p)
            : plugin (p), song (testsignals::song (8 * (int) sampleRate, sampleRate, 11))
        {
            plugin.setPlayConfigDetails (2, 2, sampleRate, blockSize);
            plugin.prepareToPlay (sampleRate, blockSize);
            thread = std::thread ([this]
            {
                juce::AudioBuffer<float> buffer (2, blockSize);
                juce::MidiBuffer midi;
                int position = 0;
                auto next = std::chrono::steady_clock::now();
                while (running)
                {
                    for (int ch = 0; ch < 2; ++ch)
                        buffer.copyFrom (ch, 0, song, ch, position, blockSize);
                    position = (position + blockSize) % (song.getNumSamples() - blockSize);
                    plugin.processBlock (buffer, midi);
                    next += std::chrono::microseconds ((int) (1.0e6 * blockSize / sampleRate));
                    std::this_thread::sleep_until (next);
                }
            });
            pthread_getcpuclockid (thread.native_handle(), &clock);
        }

        ~AudioInRealTime()
        {
            running = false;
            thread.join();
            plugin.releaseResources();
        }

        double cpu() const { return cpuSeconds (clock); }

    private:
        juce::AudioPluginInstance& plugin;
        juce::AudioBuffer<float> song;
        std::atomic<bool> running { true };
        std::thread thread;
        clockid_t clock {};
    };

    // Runs the message loop as a DAW's does: asleep until the next event. (runDispatchLoopUntil
    // polls every millisecond, which costs more than the editor itself.)
    void runMessageLoop (int milliseconds)
    {
        const auto end = juce::Time::getMillisecondCounterHiRes() + milliseconds;
        while (juce::Time::getMillisecondCounterHiRes() < end)
            juce::dispatchNextMessageOnSystemQueue (false);
    }

    // Times the threads of the process went to sleep and were woken (voluntary context switches),
    // summed over the threads alive now: a steadier count than CPU time of how often the message
    // loop and the timers wake up.
    long long wakeups()
    {
        long long total = 0;
        for (const auto& task : juce::File ("/proc/self/task").findChildFiles (juce::File::findDirectories, false))
        {
            juce::StringArray lines;
            lines.addLines (task.getChildFile ("status").loadFileAsString());
            for (const auto& line : lines)
                if (line.startsWith ("voluntary_ctxt_switches:"))
                    total += line.fromFirstOccurrenceOf (":", false, false).trim().getLargeIntValue();
        }
        return total;
    }

    struct Share
    {
        double percent = 0.0, wakeupsPerSecond = 0.0;
    };

    // Share of one core (percent) that every thread of the process but the audio thread takes
    // while the message loop runs for the measured time, and the wake-ups per second. The process
    // clock counts threads that end inside the window too.
    Share othersShare (const AudioInRealTime& audio)
    {
        const double process0 = cpuSeconds (CLOCK_PROCESS_CPUTIME_ID), audio0 = audio.cpu();
        const auto wakeups0 = wakeups();
        const auto wall0 = juce::Time::getMillisecondCounterHiRes();
        runMessageLoop (measuredMs);
        const double wall = (juce::Time::getMillisecondCounterHiRes() - wall0) / 1000.0;
        const double others = (cpuSeconds (CLOCK_PROCESS_CPUTIME_ID) - process0) - (audio.cpu() - audio0);
        return { 100.0 * others / wall, (double) (wakeups() - wakeups0) / wall };
    }

    // The skin the editor opens with: its settings file, as the view menu leaves it.
    void storeSkin (int skin)
    {
        const auto xdg = juce::SystemStats::getEnvironmentVariable ("XDG_CONFIG_HOME", {});
        juce::PropertiesFile::Options options;
        options.storageFormat = juce::PropertiesFile::storeAsXML;
        juce::PropertiesFile settings (juce::File (xdg).getChildFile ("Morvane").getChildFile ("VELM TORVAL.settings"), options);
        settings.setValue ("skin", skin);
        settings.setValue ("scale", 1.0);
        settings.saveIfNeeded();
    }

    // A real click by X input at a point of the screen, then the pointer parked off the window.
    void clickAt (juce::Point<int> screen, juce::Point<int> parkAt)
    {
        if (auto* display = XOpenDisplay (nullptr))
        {
            XTestFakeMotionEvent (display, -1, screen.x, screen.y, CurrentTime);
            XTestFakeButtonEvent (display, 1, True, CurrentTime);
            XTestFakeButtonEvent (display, 1, False, CurrentTime);
            XFlush (display);
            host::pumpMessages (300);
            XTestFakeMotionEvent (display, -1, parkAt.x, parkAt.y, CurrentTime);
            XFlush (display);
            XCloseDisplay (display);
        }
    }

    const char* const pageNames[] = { "TORVAL", "DETAIL", "ASSIST" };

    // arg 0: page (0 TORVAL, 1 DETAIL, 2 ASSIST); arg 1: skin (0 VELM, 1 SPACE).
    // Counters: no_editor_pct and editor_pct, the share of one core of every thread but the audio
    // thread over 10 s with no editor (the mean of 10 s before and 10 s after the editor was open)
    // and over 10 s with the editor open; editor_cost_pct is their difference, the editor's cost;
    // editor_wakeups_per_s, the wake-ups per second the open editor adds. Run-to-run noise is
    // about a percent: compare medians of repetitions (--benchmark_repetitions). Needs an X
    // display at least 1000 x 640 with a window manager.
    void BM_HostedEditorAtRest (benchmark::State& state)
    {
        if (juce::SystemStats::getEnvironmentVariable ("DISPLAY", {}).isEmpty())
        {
            state.SkipWithError ("needs an X display with a window manager, e.g. xvfb-run -a -s '-screen 0 1400x900x24' sh -c 'openbox & sleep 1; build/bench/velm_host_bench'");
            return;
        }
        const auto* primary = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay();
        if (primary == nullptr || primary->userArea.getWidth() < 1040 || primary->userArea.getHeight() < 700)
        {
            state.SkipWithError ("the screen must hold the whole 1000 x 640 window, e.g. xvfb-run -s '-screen 0 1400x900x24'");
            return;
        }

        const int page = (int) state.range (0), skin = (int) state.range (1);
        storeSkin (skin);
        auto plugin = host::load (sampleRate, blockSize);
        if (plugin == nullptr)
        {
            state.SkipWithError ("the VST3 bundle did not load");
            return;
        }

        AudioInRealTime audio (*plugin);
        host::pumpMessages (1500);

        Share before, with, after;
        for (auto _ : state)
        {
            before = othersShare (audio);

            std::unique_ptr<juce::AudioProcessorEditor> editor (plugin->createEditorIfNeeded());
            if (editor == nullptr)
            {
                state.SkipWithError ("the plug-in opened no editor");
                return;
            }
            editor->setTopLeftPosition (40, 60);
            editor->addToDesktop (juce::ComponentPeer::windowAppearsOnTaskbar | juce::ComponentPeer::windowHasTitleBar);
            editor->setVisible (true);
            host::pumpMessages (1500); // mapped, first paint, caches

            // The page's tab in the header, clicked by X input like a user does.
            const auto origin = editor->getScreenPosition();
            clickAt (origin + juce::Point<int> (772 + 68 * page + 34, 30), origin + juce::Point<int> (1100, 700));
            host::pumpMessages (1500);

            with = othersShare (audio);
            editor.reset();
            host::pumpMessages (1500);
            after = othersShare (audio);
        }
        // The host without the editor, measured before and after it was open: their mean cancels
        // a slow drift of the machine.
        const double withoutPercent = 0.5 * (before.percent + after.percent);
        const double withoutWakeups = 0.5 * (before.wakeupsPerSecond + after.wakeupsPerSecond);
        state.counters["no_editor_pct"] = withoutPercent;
        state.counters["editor_pct"] = with.percent;
        state.counters["editor_cost_pct"] = with.percent - withoutPercent;
        state.counters["editor_wakeups_per_s"] = with.wakeupsPerSecond - withoutWakeups;
        state.SetLabel ((juce::String (pageNames[page]) + (skin == 0 ? ", VELM" : ", SPACE")).toStdString());
    }
}

BENCHMARK (BM_HostedEditorAtRest)->ArgsProduct ({ { 0, 1, 2 }, { 0, 1 } })->Iterations (1)->Unit (benchmark::kSecond)->UseRealTime();
