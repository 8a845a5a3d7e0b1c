/*
 * Plays four seconds of pink noise through a processor with several non-default settings, then
 * renders the whole page and each view in both skins. The PNGs are saved for a person to look at.
 * The only check made is the page width.
 */
#include <gtest/gtest.h>

#include "ViewTestSupport.h"
#include "support/TestSignals.h"
#include "ui/pages/TorvalPage.h"
#include "ui/views/ModuleView.h"

using namespace velm::torval::ui;

// Draws every view and the page of a processor that has played music-like noise, in both
// skins; the pictures are kept for a person to look at (VELM_SNAPSHOT_DIR).
TEST (ViewPictures, EveryViewAndThePageDrawInBothSkins)
{
    TorvalProcessor p;
    chaintest::prepare (p, 48000.0, 512);
    setParam (p, "lowGain", 3.0f);
    setParam (p, "midGain", -4.0f);
    setParam (p, "highGain", 2.5f);
    setParam (p, "limGain", 6.0f);
    setParam (p, "compThresh", -30.0f);
    setParam (p, "satOn", 1.0f);
    setParam (p, "satDrive", 12.0f);
    // The genre index and the EQ, limiter, compressor and saturation settings all differ from
    // their defaults, so the target curve and the module views show something other than the
    // defaults.
    p.genreIndex = 2;
    viewtest::play (p, testsignals::pinkNoise (48000 * 4, 0.15f, 3));
    p.outputAnalysis.processPending (150.0f, 4000.0f);
    p.statusMessage = "Limiter gain set to 7.2 dB. Replay the loudest section to re-measure.";

    test::ScopedLookAndFeel lnf;
    for (int skin : { 0, 1 })
    {
        lnf.setSkin (skin);
        const juce::String suffix = skin == 0 ? "velm" : "space";

        // The page is built inside the skin loop, so each picture comes from a page constructed
        // under that skin.
        TorvalPage page (p);
        page.setBounds (0, 0, 952, 552);
        // The spectrum is ticked before the page, so the rendered images include the played signal
        // and the status message.
        page.spectrum.timerCallback();
        page.timerCallback();
        const auto image = test::render (page);
        test::saveShot (image, "torval-page-" + suffix);
        EXPECT_EQ (image.getWidth(), 952);

        test::saveShot (test::render (page.spectrum), "spectrum-" + suffix);
        test::saveShot (test::render (page.loudness), "loudness-" + suffix);
        test::saveShot (test::render (*page.abSwitch), "ab-switch-" + suffix);
        for (int m = 0; m < 6; ++m)
            test::saveShot (test::render (*page.sections[m]->topView), "module-" + juce::String (m) + "-" + suffix);
    }
}
