#include <benchmark/benchmark.h>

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

    void paintInto (juce::Image& image, juce::Component& c)
    {
        juce::Graphics g (image);
        c.paintEntireComponent (g, false);
    }

    // One second of the page's message-thread timer work, as the timers schedule it: 30 spectrum
    // ticks (two analyses and a paint), 15 paints of the loudness view and of each of the six
    // module views, 10 page ticks (the A/B switch and the header strip). The counter core_pct is
    // the share of one core that costs.
    void BM_TorvalPageTimersOneSecond (benchmark::State& state)
    {
        ScopedSkin skin ((int) state.range (0));
        TorvalProcessor p;
        feed (p);
        velm::torval::ui::TorvalPage page (p);
        page.setBounds (24, 64, 952, 552);
        p.statusMessage = "Limiter gain set to 7.2 dB. Replay the loudest section to re-measure.";

        juce::Image spectrumImage (juce::Image::ARGB, page.spectrum.getWidth(), page.spectrum.getHeight(), true);
        juce::Image loudnessImage (juce::Image::ARGB, page.loudness.getWidth(), page.loudness.getHeight(), true);
        juce::Image moduleImage (juce::Image::ARGB, 124, 54, true);
        juce::Image abImage (juce::Image::ARGB, 72, 22, true);
        juce::Image stripImage (juce::Image::ARGB, 400, 40, true);

        for (auto _ : state)
        {
            for (int tick = 0; tick < 30; ++tick)
            {
                p.scopeWriteIndex = (p.scopeWriteIndex.load() + 1600) & (TorvalProcessor::scopeSize - 1);
                page.spectrum.analyseChannel (0);
                page.spectrum.analyseChannel (1);
                paintInto (spectrumImage, page.spectrum);
            }
            for (int tick = 0; tick < 15; ++tick)
            {
                paintInto (loudnessImage, page.loudness);
                for (int m = 0; m < 6; ++m)
                    paintInto (moduleImage, *page.sections[m]->topView);
            }
            for (int tick = 0; tick < 10; ++tick)
            {
                page.timerCallback();
                paintInto (abImage, *page.abSwitch);
                juce::Graphics g (stripImage);
                g.setOrigin (-(page.topSection.getWidth() - 400), 0);
                g.reduceClipRegion (page.topSection.getWidth() - 400, 0, 400, 40);
                page.topSection.paintEntireComponent (g, false);
            }
        }
        state.counters["core_pct"] = benchmark::Counter ((double) state.iterations() / 100.0,
                                                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    }

    // A full repaint of the page on the 1000 x 640 canvas image.
    void BM_TorvalPageFullRepaint (benchmark::State& state)
    {
        ScopedSkin skin ((int) state.range (0));
        TorvalProcessor p;
        feed (p);
        velm::torval::ui::TorvalPage page (p);
        page.setBounds (24, 64, 952, 552);
        page.spectrum.timerCallback();
        p.statusMessage = "Limiter gain set to 7.2 dB. Replay the loudest section to re-measure.";
        page.timerCallback();

        juce::Image canvas (juce::Image::ARGB, 1000, 640, true);
        for (auto _ : state)
        {
            juce::Graphics g (canvas);
            g.fillAll (velm::torval::ui::currentPalette().entry (0));
            g.setOrigin (24, 64);
            page.paintEntireComponent (g, false);
        }
        state.SetLabel (state.range (0) == 0 ? "VELM" : "SPACE");
    }
}

BENCHMARK (BM_TorvalPageTimersOneSecond)->Arg (0)->Arg (1)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_TorvalPageFullRepaint)->Arg (0)->Arg (1)->Unit (benchmark::kMillisecond);
