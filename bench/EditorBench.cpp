#include "BenchSupport.h"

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

    // The message thread's share of one core over 3 s with audio running in real time on another
    // thread and nobody touching the window. arg 0: no editor, 1: the editor open on the DETAIL page
    // on a real window. arg 1: 0 = the processor's own 50 ms timer (the assistant's analysis) stopped,
    // so what remains is the editor's; 1 = running as in use. runDispatchLoopUntil itself polls every
    // millisecond, so the editor's cost is the difference to the run without it.
    // Needs an X display with a window manager.
    void BM_EditorAtRestWithAudio (benchmark::State& state)
    {
        if (! bench::haveDisplay (state))
            return;

        TorvalProcessor processor;
        processor.prepareToPlay (44100.0, 512);
        if (state.range (1) == 0)
            processor.stopTimer();
        bench::AudioInRealTime audio (processor, [random = juce::Random (3)] (juce::AudioBuffer<float>& buffer) mutable
        {
            for (int ch = 0; ch < 2; ++ch)
                for (int i = 0; i < 512; ++i)
                    buffer.setSample (ch, i, 0.3f * (random.nextFloat() * 2.0f - 1.0f));
        });

        std::unique_ptr<VelmTorvalEditor> editor;
        if (state.range (0) == 1)
            editor = bench::openInWindow (processor, -1, 1);
        juce::MessageManager::getInstance()->runDispatchLoopUntil (1000); // first paint, caches

        double percent = 0.0;
        for (auto _ : state)
        {
            percent = bench::messageThreadPercent (3000);
        }
        state.counters["core_percent"] = percent;

        bench::closeWindow (processor, editor);
        audio.stop();
    }
    BENCHMARK (BM_EditorAtRestWithAudio)->ArgsProduct ({ { 0, 1 }, { 0, 1 } })->Iterations (1)->Unit (benchmark::kMillisecond);
}
