#include "BenchSupport.h"

#include "editor/VelmTorvalEditor.h"
#include "processor/TorvalProcessor.h"
#include "ui/Skin.h"
#include "ui/TorvalLookAndFeel.h"
#include "ui/pages/AssistPage.h"


namespace
{
    struct ScopedAssistSkin
    {
        explicit ScopedAssistSkin (int skin)
        {
            velm::torval::ui::skinIndex = skin;
            lnf.applySkinColours();
            juce::LookAndFeel::setDefaultLookAndFeel (&lnf);
        }
        ~ScopedAssistSkin() { juce::LookAndFeel::setDefaultLookAndFeel (nullptr); }
        velm::torval::LookAndFeel lnf;
    };

    // Music-like material: low-passed noise, a little wider than mono.
    void fillBlock (juce::AudioBuffer<float>& block, juce::Random& rng, float& lowpass)
    {
        for (int i = 0; i < block.getNumSamples(); ++i)
        {
            lowpass = 0.98f * lowpass + 0.02f * (rng.nextFloat() * 2.0f - 1.0f);
            const float x = 4.0f * lowpass + 0.1f * (rng.nextFloat() * 2.0f - 1.0f);
            block.setSample (0, i, x);
            block.setSample (1, i, 0.9f * x + 0.05f * (rng.nextFloat() * 2.0f - 1.0f));
        }
    }

    Suggestion card (const char* key, const char* text, const char* tip)
    {
        Suggestion s;
        s.key = key;
        s.text = text;
        s.tip = tip;
        s.changes = { { "width", 100.0f, 90.0f } };
        return s;
    }

    // The editor open on the ASSIST page with everything the page can show at once: five cards
    // (one heard), the balance of 3 s of analysed output, an eight-line report and a status line.
    struct BusyAssistPage
    {
        explicit BusyAssistPage (int skin) : scoped (skin)
        {
            processor.setPlayConfigDetails (2, 2, 48000.0, 512);
            processor.prepareToPlay (48000.0, 512);
            juce::Random rng (7);
            juce::AudioBuffer<float> block (2, 512);
            juce::MidiBuffer midi;
            float lowpass = 0.0f;
            for (int b = 0; b < 300; ++b)
            {
                fillBlock (block, rng, lowpass);
                processor.processBlock (block, midi);
                if (b % 50 == 49)
                    processor.outputAnalysis.processPending (150.0f, 4000.0f);
            }

            processor.suggestions = {
                card ("corr", "Low L/R correlation (0.05): may collapse in mono",
                      "Parts can disappear on phones and mono speakers. Narrowing helps. Check in mono if you can."),
                card ("bassmono", "Stereo energy in the low end (-9.2 dB side/mid below 150 Hz)",
                      "Mono bass is tighter and safer on club systems, phones and vinyl. Listen: the low end should feel more centred and solid."),
                card ("loud", "3.1 LU quieter than the -14.0 LUFS target", "Turn Level Match ON first, so you judge the sound and not the volume."),
                card ("low", "Low end is 3.1 dB lighter than typical Flat", "Can sound thin on bigger speakers. Listen for more weight under the kick and bass."),
                card ("high", "Top end is 1.9 dB brighter than typical Flat",
                      "Watch cymbals and vocal 's' sounds: do they get smoother without the mix going dull?"),
            };
            processor.suggestions[1].auditioning = true;
            ++processor.suggestionGeneration;
            for (int i = 0; i < 8; ++i)
                processor.autoMasterReport.add ("EQ low shelf +1.9 dB @ 100 Hz  (low end was -2.7 dB vs typical Flat)");
            processor.statusMessage = "Auto-Master applied (Flat). Keep playing: loudness fine-tunes itself in about 10 s. A = before, B = after.";

            editor.reset (dynamic_cast<VelmTorvalEditor*> (processor.createEditorIfNeeded()));
            velm::torval::ui::skinIndex = skin;
            editor->setPage (2);
            page().timerCallback();
        }

        ~BusyAssistPage()
        {
            processor.editorBeingDeleted (editor.get());
            editor.reset();
        }

        velm::torval::ui::AssistPage& page() { return editor->assistPage; }

        // As the window system repaints: everything under the area, clipped to it.
        void repaint (juce::Component& c, juce::Rectangle<int> localArea)
        {
            juce::Graphics g (canvas);
            g.reduceClipRegion (editor->getLocalArea (&c, localArea));
            editor->paintEntireComponent (g, false);
        }

        void repaint (juce::Component& c) { repaint (c, c.getLocalBounds()); }

        ScopedAssistSkin scoped;
        TorvalProcessor processor;
        std::unique_ptr<VelmTorvalEditor> editor;
        juce::Image canvas { juce::Image::ARGB, 1000, 640, true };
    };

    // A full repaint of the page's area of the 1000 x 640 canvas (the canvas background under it
    // included), with the page as full as it gets.
    void BM_AssistPageFullRepaint (benchmark::State& state)
    {
        BusyAssistPage busy ((int) state.range (0));
        for (auto _ : state)
            busy.repaint (busy.page());
        state.SetLabel (state.range (0) == 0 ? "VELM" : "SPACE");
    }

    // One second of the page's own timer work with audio analysed and the page not listening, as
    // its timers schedule it: 8 page ticks, 4 repaints of the tonal balance (each taking a snapshot),
    // and the cards given a new list and repainted two times in three (the list is replaced every
    // 1.5 s). Everything under each dirty area is painted too. core_pct is the share of one core.
    void BM_AssistPageTimersOneSecond (benchmark::State& state)
    {
        BusyAssistPage busy ((int) state.range (0));
        auto& p = busy.processor;
        auto& page = busy.page();
        int second = 0;
        for (auto _ : state)
        {
            for (int tick = 0; tick < 8; ++tick)
                page.timerCallback(); // changes nothing it draws: no repaint of its own
            for (int tick = 0; tick < 4; ++tick)
                busy.repaint (page.tonalBalance);
            if (second++ % 3 != 2)
            {
                ++p.suggestionGeneration;
                page.timerCallback();
                for (auto& c : page.cards)
                    busy.repaint (c);
            }
        }
        state.counters["core_pct"] = benchmark::Counter ((double) state.iterations() / 100.0,
                                                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
        state.SetLabel (state.range (0) == 0 ? "VELM" : "SPACE");
    }

    // The message thread's share of one core over 6 s with audio running in real time on another
    // thread and the editor open on the ASSIST page in a real window, nobody touching it: every
    // timer of the processor (the assistant replaces the suggestion list every 1.5 s once 8 s are
    // analysed, so the measurement starts after 9 s of audio), the editor, the pages and the
    // views, and the window system's repaints. arg 0: skin; arg 1: 0 no editor (the processor's own
    // timer only), 1 the editor with the ASSIST page's own timers (page and tonal balance) stopped,
    // 2 the editor as it runs. The page's cost is the difference of 2 and 1. Needs an X display
    // with a window manager.
    void BM_AssistPageAtRestWithAudio (benchmark::State& state)
    {
        if (! bench::haveDisplay (state))
            return;

        ScopedAssistSkin skin ((int) state.range (0));
        TorvalProcessor processor;
        processor.setPlayConfigDetails (2, 2, 44100.0, 512);
        processor.prepareToPlay (44100.0, 512);
        bench::AudioInRealTime audio (processor, [rng = juce::Random (3), lowpass = 0.0f] (juce::AudioBuffer<float>& buffer) mutable
        {
            fillBlock (buffer, rng, lowpass);
        });

        const int mode = (int) state.range (1);
        std::unique_ptr<VelmTorvalEditor> editor;
        if (mode > 0)
            editor = bench::openInWindow (processor, (int) state.range (0), 2);
        juce::MessageManager::getInstance()->runDispatchLoopUntil (9000); // 8 s of analysis, then the cards
        if (mode == 1)
        {
            editor->assistPage.timerCallback(); // the cards as they are now
            editor->assistPage.stopTimer();
            editor->assistPage.tonalBalance.stopTimer();
        }

        double percent = 0.0;
        int generations = 0;
        for (auto _ : state)
        {
            const int generation0 = processor.suggestionGeneration;
            percent = bench::messageThreadPercent (6000);
            generations = processor.suggestionGeneration - generation0;
        }
        state.counters["core_percent"] = percent;
        state.counters["cards"] = (double) processor.suggestions.size();
        state.counters["new_lists"] = generations;
        const char* modes[] = { ", no editor", ", editor, the page's timers stopped", ", editor on the ASSIST page" };
        state.SetLabel ((juce::String (state.range (0) == 0 ? "VELM" : "SPACE") + modes[mode]).toStdString());

        bench::closeWindow (processor, editor);
        audio.stop();
    }
}

BENCHMARK (BM_AssistPageFullRepaint)->Arg (0)->Arg (1)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_AssistPageTimersOneSecond)->Arg (0)->Arg (1)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_AssistPageAtRestWithAudio)->ArgsProduct ({ { 0, 1 }, { 0, 1, 2 } })->Iterations (1)->Unit (benchmark::kMillisecond);
