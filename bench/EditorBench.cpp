#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <time.h>

#include "editor/VelmTorvalEditor.h"
#include "processor/TorvalProcessor.h"

namespace
{
    struct Editor
    {
        explicit Editor (int skin)
        {
            editor.reset (dynamic_cast<VelmTorvalEditor*> (processor.createEditorIfNeeded()));
            editor->setSkin (skin);
            editor->setPage (1);
        }

        ~Editor()
        {
            editor.reset();
        }

        TorvalProcessor processor;
        std::unique_ptr<VelmTorvalEditor> editor;
    };

    // Everything one window repaint draws, into an image with JUCE's software renderer:
    // arg 0 = skin (0 VELM, 1 SPACE), arg 1 = what: 0 header and DETAIL page, 1 DETAIL page, 2 header.
    void BM_EditorRepaint (benchmark::State& state)
    {
        Editor o ((int) state.range (0));
        auto& e = *o.editor;
        const int what = (int) state.range (1);
        juce::Component* target = &e;
        if (what == 1)
            target = &e.detailPage;
        if (what == 2)
            e.detailPage.setVisible (false);

        juce::Image image (juce::Image::ARGB, target->getWidth(), target->getHeight(), true, juce::SoftwareImageType());
        for (auto _ : state)
        {
            juce::Graphics g (image);
            target->paintEntireComponent (g, false);
            benchmark::DoNotOptimize (image.getPixelAt (500, 300));
        }
        state.SetLabel ((juce::String (state.range (0) == 0 ? "VELM" : "SPACE")
                         + (what == 0 ? " header+DETAIL" : what == 1 ? " DETAIL page" : " header")).toStdString());
    }
    BENCHMARK (BM_EditorRepaint)->ArgsProduct ({ { 0, 1 }, { 0, 1, 2 } })->Unit (benchmark::kMillisecond);

    double threadCpuSeconds()
    {
        timespec t {};
        clock_gettime (CLOCK_THREAD_CPUTIME_ID, &t);
        return (double) t.tv_sec + 1.0e-9 * (double) t.tv_nsec;
    }

    // The message thread's share of one core over 3 s with audio running in real time on another
    // thread and nobody touching the window. arg 0: no editor, 1: the editor open on the DETAIL page
    // on a real window. arg 1: 0 = the processor's own 50 ms timer (the assistant's analysis) stopped,
    // so what remains is the editor's; 1 = running as in use. runDispatchLoopUntil itself polls every
    // millisecond, so the editor's cost is the difference to the run without it.
    // Needs an X display with a window manager.
    void BM_EditorAtRestWithAudio (benchmark::State& state)
    {
        if (juce::SystemStats::getEnvironmentVariable ("DISPLAY", {}).isEmpty())
        {
            state.SkipWithError ("needs an X display with a window manager, e.g. xvfb-run sh -c 'openbox & sleep 1; velm_bench'");
            return;
        }

        TorvalProcessor processor;
        processor.prepareToPlay (44100.0, 512);
        if (state.range (1) == 0)
            processor.stopTimer();
        std::atomic<bool> running { true };
        std::thread audio ([&]
        {
            juce::AudioBuffer<float> buffer (2, 512);
            juce::MidiBuffer midi;
            juce::Random random (3);
            auto next = std::chrono::steady_clock::now();
            while (running)
            {
                for (int ch = 0; ch < 2; ++ch)
                    for (int i = 0; i < 512; ++i)
                        buffer.setSample (ch, i, 0.3f * (random.nextFloat() * 2.0f - 1.0f));
                processor.processBlock (buffer, midi);
                next += std::chrono::microseconds (11610);
                std::this_thread::sleep_until (next);
            }
        });

        std::unique_ptr<VelmTorvalEditor> editor;
        if (state.range (0) == 1)
        {
            editor.reset (dynamic_cast<VelmTorvalEditor*> (processor.createEditorIfNeeded()));
            editor->setPage (1);
            editor->addToDesktop (juce::ComponentPeer::windowAppearsOnTaskbar | juce::ComponentPeer::windowHasTitleBar);
            editor->setVisible (true);
        }
        juce::MessageManager::getInstance()->runDispatchLoopUntil (1000); // first paint, caches

        double percent = 0.0;
        for (auto _ : state)
        {
            const double cpu0 = threadCpuSeconds();
            const auto wall0 = juce::Time::getMillisecondCounterHiRes();
            juce::MessageManager::getInstance()->runDispatchLoopUntil (3000);
            const double wall = (juce::Time::getMillisecondCounterHiRes() - wall0) / 1000.0;
            percent = 100.0 * (threadCpuSeconds() - cpu0) / wall;
        }
        state.counters["core_percent"] = percent;

        if (editor != nullptr)
            processor.editorBeingDeleted (editor.get());
        editor.reset();
        running = false;
        audio.join();
    }
    BENCHMARK (BM_EditorAtRestWithAudio)->ArgsProduct ({ { 0, 1 }, { 0, 1 } })->Iterations (1)->Unit (benchmark::kMillisecond);
}
