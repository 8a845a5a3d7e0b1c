#include "BenchSupport.h"

#include "editor/VelmTorvalEditor.h"
#include "processor/TorvalProcessor.h"
#include "ui/Skin.h"
#include "ui/TorvalLookAndFeel.h"
#include "ui/pages/TorvalPage.h"

#include <cmath>

namespace
{
    // The editor's look-and-feel as the default, in one skin, for the life of the object.
    struct ScopedSkin
    {
        explicit ScopedSkin (int skin)
        {
            velm::torval::ui::skinIndex = skin;
            lnf.applySkinColours();
            juce::LookAndFeel::setDefaultLookAndFeel (&lnf);
        }
        ~ScopedSkin() { juce::LookAndFeel::setDefaultLookAndFeel (nullptr); }
        velm::torval::LookAndFeel lnf;
    };

    // A processor that has played music-like material: full rings, live meters, some reduction.
    void feed (TorvalProcessor& p)
    {
        p.setPlayConfigDetails (2, 2, 48000.0, 512);
        p.prepareToPlay (48000.0, 512);
        juce::Random rng (7);
        juce::AudioBuffer<float> block (2, 512);
        juce::MidiBuffer midi;
        float lowpass = 0.0f;
        for (int b = 0; b < 200; ++b)
        {
            for (int i = 0; i < 512; ++i)
            {
                lowpass = 0.98f * lowpass + 0.02f * (rng.nextFloat() * 2.0f - 1.0f);
                const float x = 4.0f * lowpass + 0.1f * (rng.nextFloat() * 2.0f - 1.0f);
                block.setSample (0, i, x);
                block.setSample (1, i, 0.9f * x);
            }
            p.processBlock (block, midi);
        }
    }

    // An open editor on a processor that has played, painted as the window system repaints it: the
    // whole stack under a dirty area (canvas, panels, the component), clipped to that area.
    struct OpenEditor
    {
        explicit OpenEditor (int skin) : scoped (skin)
        {
            feed (processor);
            editor.reset (dynamic_cast<VelmTorvalEditor*> (processor.createEditorIfNeeded()));
            velm::torval::ui::skinIndex = skin;
            processor.statusMessage = "Limiter gain set to 7.2 dB. Replay the loudest section to re-measure.";
            page().spectrum.timerCallback();
            page().timerCallback();

            // The window's first paint has filled every cache, as it has before any timer runs.
            juce::Graphics g (canvas);
            editor->paintEntireComponent (g, false);
        }

        ~OpenEditor()
        {
            processor.editorBeingDeleted (editor.get());
            editor.reset();
        }

        velm::torval::ui::TorvalPage& page() { return editor->torvalPage; }

        // withWhatIsUnder false: only the component and its children, as if nothing lay beneath.
        void repaint (juce::Component& c, juce::Rectangle<int> localArea)
        {
            juce::Graphics g (canvas);
            if (withWhatIsUnder)
            {
                g.reduceClipRegion (editor->getLocalArea (&c, localArea));
                editor->paintEntireComponent (g, false);
            }
            else
            {
                g.reduceClipRegion (localArea);
                c.paintEntireComponent (g, false);
            }
        }

        void repaint (juce::Component& c) { repaint (c, c.getLocalBounds()); }

        // One paint of a region made of several dirty areas, as the window system coalesces them.
        void repaint (juce::Component& c, const juce::RectangleList<int>& localAreas)
        {
            if (localAreas.isEmpty())
                return;
            juce::Graphics g (canvas);
            auto areas = localAreas;
            if (withWhatIsUnder)
            {
                areas.offsetAll (editor->getLocalPoint (&c, juce::Point<int>()));
                g.reduceClipRegion (areas);
                editor->paintEntireComponent (g, false);
            }
            else
            {
                g.reduceClipRegion (areas);
                c.paintEntireComponent (g, false);
            }
        }

        ScopedSkin scoped;
        TorvalProcessor processor;
        std::unique_ptr<VelmTorvalEditor> editor;
        juce::Image canvas { juce::Image::ARGB, 1000, 640, true };
        bool withWhatIsUnder = true;
    };

    // The loudness meters as they move with music playing, one step per loudness tick: the
    // momentary and short-term readings move every tick, the integrated one every third.
    void moveMeters (TorvalProcessor& p, int tick)
    {
        p.outputMeter.momentaryLufs = -13.0f - 0.1f * (float) ((tick * 7) % 13);
        p.outputMeter.shortTermLufs = -13.6f - 0.1f * (float) (tick % 5);
        p.outputMeter.integratedLufs = -14.1f - 0.1f * (float) ((tick / 3) % 4);
    }

    // One second of the page's message-thread timer work, as the timers schedule it: 30 spectrum
    // ticks (two analyses and a repaint), 15 loudness ticks with the meters moving and 15 repaints
    // of each of the six module views, 10 page ticks (the A/B switch and the header strip). Either
    // the views alone or, as the window system does, everything under each dirty area too. The
    // loudness view and the strip either repaint whole on every tick (as their timers did) or
    // only what their timers ask for. core_pct is the share of one core.
    void BM_TorvalPageTimersOneSecond (benchmark::State& state)
    {
        OpenEditor open ((int) state.range (0));
        open.withWhatIsUnder = state.range (1) != 0;
        const bool whole = state.range (2) == 0;
        auto& p = open.processor;
        auto& page = open.page();
        const auto strip = page.headerStrip();
        int meterTick = 0;
        page.loudness.takeChangedAreas();
        page.takeStripChange();

        for (auto _ : state)
        {
            for (int tick = 0; tick < 30; ++tick)
            {
                p.scopeWriteIndex = (p.scopeWriteIndex.load() + 1600) & (TorvalProcessor::scopeSize - 1);
                page.spectrum.analyseChannel (0);
                page.spectrum.analyseChannel (1);
                open.repaint (page.spectrum);
            }
            for (int tick = 0; tick < 15; ++tick)
            {
                moveMeters (p, ++meterTick);
                if (whole)
                    open.repaint (page.loudness);
                else
                    open.repaint (page.loudness, page.loudness.takeChangedAreas());
                for (int m = 0; m < 6; ++m)
                    open.repaint (*page.sections[m]->topView);
            }
            for (int tick = 0; tick < 10; ++tick)
            {
                page.timerCallback();
                if (whole || page.takeStripChange())
                {
                    open.repaint (*page.abSwitch);
                    open.repaint (page.topSection, strip);
                }
            }
        }
        state.counters["core_pct"] = benchmark::Counter ((double) state.iterations() / 100.0,
                                                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
        state.SetLabel ((juce::String (state.range (0) == 0 ? "VELM" : "SPACE")
                         + (open.withWhatIsUnder ? ", with what lies under the views" : ", the views alone")
                         + (whole ? ", whole loudness view and strip" : ", changed areas only")).toStdString());
    }

    // The spectrum's part of one second: 30 ticks of two analyses and a repaint of the view with
    // what lies under it. arg 0: skin; arg 1: 0 analyses and repaints, 1 analyses only.
    void BM_SpectrumOneSecond (benchmark::State& state)
    {
        OpenEditor open ((int) state.range (0));
        auto& p = open.processor;
        auto& page = open.page();
        for (auto _ : state)
        {
            for (int tick = 0; tick < 30; ++tick)
            {
                p.scopeWriteIndex = (p.scopeWriteIndex.load() + 1600) & (TorvalProcessor::scopeSize - 1);
                page.spectrum.analyseChannel (0);
                page.spectrum.analyseChannel (1);
                if (state.range (1) == 0)
                    open.repaint (page.spectrum);
            }
        }
        state.counters["core_pct"] = benchmark::Counter ((double) state.iterations() / 100.0,
                                                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
        state.SetLabel ((juce::String (state.range (0) == 0 ? "VELM" : "SPACE")
                         + (state.range (1) == 0 ? ", analyses and repaints" : ", analyses only")).toStdString());
    }

    // A full repaint of the page's area of the 1000 x 640 canvas (the canvas background under it
    // included).
    void BM_TorvalPageFullRepaint (benchmark::State& state)
    {
        OpenEditor open ((int) state.range (0));
        for (auto _ : state)
            open.repaint (open.page());
        state.SetLabel (state.range (0) == 0 ? "VELM" : "SPACE");
    }

    // The message thread's share of one core over 3 s with audio (pink-ish noise) running in real
    // time on another thread, the editor open on the TORVAL page in a real window and nobody
    // touching it: every timer of the processor, the editor and the page, and the window system's
    // repaints. arg 0: skin; arg 1: 0 no editor (the processor's own timer only), 1 the editor.
    // Needs an X display with a window manager.
    void BM_TorvalPageAtRestWithAudio (benchmark::State& state)
    {
        if (! bench::haveDisplay (state))
            return;

        ScopedSkin skin ((int) state.range (0));
        TorvalProcessor processor;
        processor.setPlayConfigDetails (2, 2, 44100.0, 512);
        processor.prepareToPlay (44100.0, 512);
        bench::AudioInRealTime audio (processor, [random = juce::Random (3), lowpass = 0.0f] (juce::AudioBuffer<float>& buffer) mutable
        {
            for (int i = 0; i < 512; ++i)
            {
                lowpass = 0.98f * lowpass + 0.02f * (random.nextFloat() * 2.0f - 1.0f);
                buffer.setSample (0, i, 4.0f * lowpass);
                buffer.setSample (1, i, 3.6f * lowpass);
            }
        });

        std::unique_ptr<VelmTorvalEditor> editor;
        if (state.range (1) == 1)
            editor = bench::openInWindow (processor, (int) state.range (0), 0);
        juce::MessageManager::getInstance()->runDispatchLoopUntil (1000); // first paint, caches

        double percent = 0.0;
        for (auto _ : state)
        {
            percent = bench::messageThreadPercent (3000);
        }
        state.counters["core_percent"] = percent;
        state.SetLabel ((juce::String (state.range (0) == 0 ? "VELM" : "SPACE")
                         + (state.range (1) == 1 ? ", editor on the TORVAL page" : ", no editor")).toStdString());

        bench::closeWindow (processor, editor);
        audio.stop();
    }
}

// Arguments: skin (0 VELM, 1 SPACE); 1 = each repaint paints what lies under the view too.
// Third: 0 = the loudness view and the header strip repainted whole every tick, 1 = only their
// changed areas.
BENCHMARK (BM_TorvalPageTimersOneSecond)->ArgsProduct ({ { 0, 1 }, { 0, 1 }, { 0, 1 } })->Unit (benchmark::kMillisecond);
BENCHMARK (BM_SpectrumOneSecond)->ArgsProduct ({ { 0, 1 }, { 0, 1 } })->Unit (benchmark::kMillisecond);
BENCHMARK (BM_TorvalPageFullRepaint)->Arg (0)->Arg (1)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_TorvalPageAtRestWithAudio)->ArgsProduct ({ { 0, 1 }, { 0, 1 } })->Iterations (1)->Unit (benchmark::kMillisecond);
