/*
 * Checks that cached, opaque view backdrops paint the same pixels as a direct paint. A processor
 * is fed loud filtered noise so the meters and spectrum have content, and then two editors are
 * rendered from it: one built with the backdrop cache off, one with it on. shoot captures a full
 * paint, repaints clipped to each fast view, and a 1.25x snapshot, first on the main page and then
 * on the ASSIST page. Pairs of shots are compared per channel within a small tolerance, for both
 * skins and with the saturate module on and off.
 */
#include <gtest/gtest.h>

#include "EditorTestSupport.h"
#include "ui/UiTestSupport.h"
#include "ui/views/ViewBackdrop.h"

// The views that repaint many times a second draw what lies under them from a cached layer and
// are opaque. What the window shows must be what the transparent views over their painted
// parents show: after a full paint, after the views' own repaints clipped to them (the cache
// reused), at a scaled window, and with a module switched off (its view dimmed).
namespace
{
    void feed (TorvalProcessor& p)
    {
        // Stereo at 48 kHz in blocks of 512; 120 blocks are about 1.28 s of audio.
        p.setPlayConfigDetails (2, 2, 48000.0, 512);
        p.prepareToPlay (48000.0, 512);
        // A fixed seed gives the same noise on every run.
        juce::Random random (7);
        juce::AudioBuffer<float> block (2, 512);
        juce::MidiBuffer midi;
        float lowpass = 0.0f;
        for (int b = 0; b < 120; ++b)
        {
            for (int i = 0; i < 512; ++i)
            {
                // A one-pole low-pass on white noise gives a signal weighted to the low end; the
                // two channels get different gains, so left and right differ.
                lowpass = 0.98f * lowpass + 0.02f * (random.nextFloat() * 2.0f - 1.0f);
                block.setSample (0, i, 4.0f * lowpass);
                block.setSample (1, i, 3.6f * lowpass);
            }
            p.processBlock (block, midi);
        }
    }

    // The largest difference in any one colour channel over all pixels; alpha is ignored, and both
    // images are taken to be the same size.
    int largestDifference (const juce::Image& a, const juce::Image& b)
    {
        int worst = 0;
        for (int y = 0; y < a.getHeight(); ++y)
            for (int x = 0; x < a.getWidth(); ++x)
            {
                const auto p = a.getPixelAt (x, y), q = b.getPixelAt (x, y);
                worst = juce::jmax (worst, std::abs (p.getRed() - q.getRed()), std::abs (p.getGreen() - q.getGreen()),
                                    std::abs (p.getBlue() - q.getBlue()));
            }
        return worst;
    }

    // What one editor shows: a full paint, then each view repainted as the window system does
    // (the whole editor clipped to the view), twice, then a paint at 125 %.
    struct Shots
    {
        juce::Image full, repainted, scaled;
        juce::Image assistFull, assistRepainted, assistScaled; // the ASSIST page and its tonal balance
    };

    Shots shoot (TorvalProcessor& processor, int skin, bool caches)
    {
        // The flag is in force only while this editor is constructed and is set back to true
        // straight after.
        velm::torval::ui::viewBackdropCaches = caches;
        VelmTorvalEditor editor (processor);
        velm::torval::ui::viewBackdropCaches = true;
        editor.setSkin (skin);
        auto& page = editor.torvalPage;
        // Three spectrum ticks before the first paint give the spectrum data to draw.
        for (int tick = 0; tick < 3; ++tick)
            page.spectrum.timerCallback();

        Shots shots;
        shots.full = juce::Image (juce::Image::ARGB, editor.getWidth(), editor.getHeight(), true);
        {
            juce::Graphics g (shots.full);
            editor.paintEntireComponent (g, false);
        }

        shots.repainted = shots.full.createCopy();
        // Paints the whole editor clipped to one view, as the window system does for a repaint, so
        // a cached backdrop is reused instead of rebuilt.
        auto repaint = [&] (juce::Component& c)
        {
            juce::Graphics g (shots.repainted);
            g.reduceClipRegion (editor.getLocalArea (&c, c.getLocalBounds()));
            editor.paintEntireComponent (g, false);
        };
        for (int pass = 0; pass < 2; ++pass)
        {
            // The spectrum advances before each pass, so its repaint draws new content over the
            // full paint.
            page.spectrum.timerCallback();
            repaint (page.spectrum);
            repaint (page.loudness);
            for (auto& section : page.sections)
                repaint (*section->topView);
        }

        shots.scaled = editor.createComponentSnapshot (editor.getLocalBounds(), true, 1.25f);

        // Page 2 is the ASSIST page holding the tonal balance.
        editor.setPage (2);
        auto& balance = editor.assistPage.tonalBalance;
        shots.assistFull = juce::Image (juce::Image::ARGB, editor.getWidth(), editor.getHeight(), true);
        {
            juce::Graphics g (shots.assistFull);
            editor.paintEntireComponent (g, false);
        }
        shots.assistRepainted = shots.assistFull.createCopy();
        // No timer tick between these passes, so the balance should repaint exactly what was
        // already there.
        for (int pass = 0; pass < 2; ++pass)
        {
            juce::Graphics g (shots.assistRepainted);
            g.reduceClipRegion (editor.getLocalArea (&balance, balance.getLocalBounds()));
            editor.paintEntireComponent (g, false);
        }
        shots.assistScaled = editor.createComponentSnapshot (editor.getLocalBounds(), true, 1.25f);
        return shots;
    }
}

TEST (TorvalPageCaches, CachedBackdropsDrawWhatTheirParentsDraw)
{
    for (int skin : { 0, 1 })
        for (bool saturateOn : { true, false })
        {
            TorvalProcessor processor;
            feed (processor);
            if (auto* sat = processor.apvts.getParameter ("satOn"))
                sat->setValueNotifyingHost (saturateOn ? 1.0f : 0.0f);

            const auto direct = shoot (processor, skin, false);
            const auto cached = shoot (processor, skin, true);
            // Restores the global skin index to 1 so every case starts from the same skin.
            velm::torval::ui::skinIndex = 1;

            // A per-channel tolerance of 2 allows for rounding between the cached and the direct
            // drawing.
            EXPECT_LE (largestDifference (direct.full, cached.full), 2) << "skin " << skin << " sat " << saturateOn;
            EXPECT_LE (largestDifference (direct.repainted, cached.repainted), 2) << "skin " << skin << " sat " << saturateOn;
            EXPECT_LE (largestDifference (direct.scaled, cached.scaled), 2) << "skin " << skin << " sat " << saturateOn;
            // The spectrum moved between the full paint and the repaints, so these may differ, but
            // only within 60.
            EXPECT_LE (largestDifference (cached.full, cached.repainted), 60) << "the repaints drew over the views";
            EXPECT_LE (largestDifference (direct.assistFull, cached.assistFull), 2) << "ASSIST, skin " << skin;
            EXPECT_LE (largestDifference (direct.assistRepainted, cached.assistRepainted), 2) << "ASSIST, skin " << skin;
            EXPECT_LE (largestDifference (direct.assistScaled, cached.assistScaled), 2) << "ASSIST, skin " << skin;
            // Nothing changed between the assist paints, so the repainted balance must match
            // exactly.
            EXPECT_EQ (largestDifference (cached.assistFull, cached.assistRepainted), 0) << "the balance repainted over itself";
        }
}
