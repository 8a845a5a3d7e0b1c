/*
 * Tests the fixed 1000 x 640 canvas: where every header control and page sits in both skins, and
 * how the header shifts with the skin's title width. It also checks how the window size changes
 * only the canvas transform and never its bounds, the resize limits, the tabs, preset stepping,
 * the embedded fonts and PNG shots of the DETAIL page. Geometry is read on content in canvas
 * coordinates, and pixels from a full render of the editor.
 */
#include "EditorTestSupport.h"

#include "BinaryData.h"
#include "editor/EditorSettings.h"

using namespace editortest;

namespace
{
    // Renders the editor as the window would show it.
    juce::Image snapshot (VelmTorvalEditor& e)
    {
        // jmax (1, ...) keeps the image valid when the scaling test snapshots a 0 x 0 editor.
        juce::Image image (juce::Image::ARGB, juce::jmax (1, e.getWidth()), juce::jmax (1, e.getHeight()), true);
        juce::Graphics g (image);
        e.paintEntireComponent (g, false);
        return image;
    }
}

TEST (EditorLayout, OpensOnTheCanvasWithEveryKeyAndSlotInPlace)
{
    // Both skins are checked, because titleWidth differs per skin and every header x is derived
    // from it.
    for (int skin : { 1, 0 })
    {
        OpenEditor o;
        auto& e = o.ed();
        e.setSkin (skin);
        EXPECT_EQ (e.getWidth(), 1000);
        EXPECT_EQ (e.getHeight(), 640);
        EXPECT_EQ (e.content.getBounds(), juce::Rectangle<int> (0, 0, 1000, 640));

        const int tw = VelmTorvalEditor::titleWidth();
        EXPECT_GT (tw, 60) << skin;
        // The preset box sits at the larger of 320 and tw + 166. A tw of 100 gives 320, and a tw
        // of 200 gives 366.
        const int px = juce::jmax (320, tw + 166);
        // Next ends at px + 164 and save at px + 226, so the keys start 6 further on, at px + 232.
        const int x0 = px + 132 + 6 + 26 + 12 + 50 + 6;

        struct Row { juce::Component* c; juce::Rectangle<int> bounds; };
        // Keys step 28 px, with a 30 px step to the skin button. The tabs are fixed from x = 772,
        // 68 px each. Pages keep a 24 px margin: 24 + 952 + 24 = 1000 and 64 + 552 + 24 = 640.
        const Row rows[] = {
            { &e.nameSpot, { 20, 12, tw + 8, 32 } },
            { &e.presetButton, { px, 14, 132, 30 } },
            { &e.prevButton, { px - 32, 16, 26, 26 } },
            { &e.nextButton, { px + 138, 16, 26, 26 } },
            { &e.saveButton, { px + 176, 17, 50, 24 } },
            { &e.undoKey, { x0, 16, 26, 26 } },
            { &e.redoKey, { x0 + 28, 16, 26, 26 } },
            { &e.historyKey, { x0 + 56, 16, 26, 26 } },
            { &e.resetKey, { x0 + 84, 16, 26, 26 } },
            { &e.midiKey, { x0 + 112, 16, 26, 26 } },
            { &e.skinButton, { x0 + 142, 16, 26, 26 } },
            { &e.tabs[0], { 772, 12, 68, 36 } },
            { &e.tabs[1], { 840, 12, 68, 36 } },
            { &e.tabs[2], { 908, 12, 68, 36 } },
            { &e.torvalPage, { 24, 64, 952, 552 } },
            { &e.detailPage, { 24, 64, 952, 552 } },
            { &e.assistPage, { 24, 64, 952, 552 } },
        };
        for (const auto& r : rows)
        {
            EXPECT_EQ (r.c->getBounds(), r.bounds) << "skin " << skin << " " << r.c->getName();
            EXPECT_EQ (r.c->getParentComponent(), &e.content);
        }
        // The header never runs into the tabs.
        EXPECT_LT (e.skinButton.getRight(), e.tabs[0].getX()) << skin;
        // No tooltip window exists while no pointer is over the editor.
        EXPECT_EQ (e.tooltipWindow, nullptr) << "no pointer over the editor, no tooltip window";

        EXPECT_EQ ((int) e.nextButton.getProperties()["midiTarget"], 100000);
        EXPECT_EQ ((int) e.prevButton.getProperties()["midiTarget"], 100001);
    }
}

TEST (EditorLayout, ASkinSwitchLaysTheHeaderOutAgain)
{
    OpenEditor o;
    auto& e = o.ed();
    e.setSkin (0);
    const int plainTitle = VelmTorvalEditor::titleWidth();
    e.setSkin (1);
    const int framedTitle = VelmTorvalEditor::titleWidth();
    // An ASSERT, because equal widths would let the checks below pass without any relayout.
    ASSERT_NE (plainTitle, framedTitle);
    EXPECT_EQ (e.nameSpot.getWidth(), framedTitle + 8);
    EXPECT_EQ (e.presetButton.getX(), juce::jmax (320, framedTitle + 166));
    e.setSkin (0);
    EXPECT_EQ (e.nameSpot.getWidth(), plainTitle + 8);
    EXPECT_EQ (e.presetButton.getX(), juce::jmax (320, plainTitle + 166));
    // The skin switch is also stored to the settings as the string "0".
    EXPECT_EQ (e.settings->getValue ("skin"), "0");
}

TEST (EditorLayout, ScalesAsAWholeAndSurvivesAnySize)
{
    OpenEditor o;
    auto& e = o.ed();
    struct Case { int w, h; float scale; };
    // scale = min (w / 1000, h / 640). For 999 x 333 that is 333 / 640 = 0.52, and for 3000 x 200
    // it is 200 / 640 = 0.3125.
    const Case cases[] = {
        { 700, 448, 0.7f }, { 850, 544, 0.85f }, { 1150, 736, 1.15f }, { 1750, 1120, 1.75f }, { 1300, 832, 1.3f },
        { 1001, 641, 1.001f }, { 999, 333, 333.0f / 640.0f }, { 1, 1, 0.001f }, { 0, 0, 0.0f }, { 0, 500, 0.0f },
        { 3000, 200, 200.0f / 640.0f }, { 1000, 640, 1.0f },
    };
    for (const auto& c : cases)
    {
        e.setSize (c.w, c.h);
        EXPECT_EQ (e.content.getBounds(), juce::Rectangle<int> (0, 0, 1000, 640));
        // At a scale of 0.01 or less (1 x 1, or 0 on either side) the canvas is hidden instead of
        // drawn near-singular.
        if (c.scale > 0.01f)
        {
            EXPECT_TRUE (e.content.isVisible());
            const auto t = e.content.getTransform();
            EXPECT_NEAR (t.mat00, c.scale, 1.0e-4f) << c.w << "x" << c.h;
            EXPECT_NEAR (t.mat11, c.scale, 1.0e-4f);
            EXPECT_FALSE (t.isSingularity());
            // The whole canvas fits the window.
            const auto shown = e.content.getBoundsInParent();
            // The + 1 allows for rounding of the scaled bounds.
            EXPECT_LE (shown.getRight(), c.w + 1);
            EXPECT_LE (shown.getBottom(), c.h + 1);
        }
        else
        {
            EXPECT_FALSE (e.content.isVisible()) << c.w << "x" << c.h;
        }
        const auto image = snapshot (e); // must not crash or assert at any size
        EXPECT_GE (image.getWidth(), 1);
        // Where the canvas does not reach, the window shows the skin's background.
        if (c.w > 0 && c.h > 0 && e.content.getBoundsInParent().getRight() < c.w - 2)
        {
            // For 3000 x 200 the canvas ends near x = 312, so the pixel at x = 2999 must show
            // palette entry 0.
            EXPECT_EQ (image.getPixelAt (c.w - 1, c.h / 2), velm::torval::ui::currentPalette().entry (0)) << c.w << "x" << c.h;
        }
    }

    // A click at window point (x, y) reaches the canvas at (x, y) x 1000 / w.
    e.setSize (1300, 832);
    // At 1300 x 832, with scale 1.3, 650 x 1000 / 1300 = 500 and 416 / 1.3 = 320.
    const auto local = e.content.getLocalPoint (&e, juce::Point<int> (650, 416));
    EXPECT_EQ (local, juce::Point<int> (500, 320));

    // Recovers from 0 x 0 with the same layout.
    e.setSize (0, 0);
    // After 0 x 0 the canvas must become visible again with its layout unchanged.
    e.setSize (1000, 640);
    EXPECT_TRUE (e.content.isVisible());
    EXPECT_EQ (e.tabs[2].getBounds(), juce::Rectangle<int> (908, 12, 68, 36));
}

TEST (EditorLayout, ResizeLimitsKeepTheAspectRatio)
{
    OpenEditor o;
    auto* limits = o.ed().getConstrainer();
    ASSERT_NE (limits, nullptr);
    // The limits are the canvas at 0.7 and 1.75 scale, and the ratio is 1000 / 640 = 1.5625.
    EXPECT_EQ (limits->getMinimumWidth(), 700);
    EXPECT_EQ (limits->getMinimumHeight(), 448);
    EXPECT_EQ (limits->getMaximumWidth(), 1750);
    EXPECT_EQ (limits->getMaximumHeight(), 1120);
    EXPECT_DOUBLE_EQ (limits->getFixedAspectRatio(), 1.5625);
    EXPECT_TRUE (o.ed().isResizable());
}

TEST (EditorLayout, TabsShowOnePageAtATime)
{
    OpenEditor o;
    auto& e = o.ed();
    juce::Component* pages[] = { &e.torvalPage, &e.detailPage, &e.assistPage };
    auto check = [&] (int page)
    {
        EXPECT_EQ (e.pageIndex, page);
        for (int i = 0; i < 3; ++i)
        {
            EXPECT_EQ (pages[i]->isVisible(), i == page);
            EXPECT_EQ (e.tabs[i].getToggleState(), i == page);
        }
    };
    check (0);
    const juce::String texts[] = { "TORVAL", "DETAIL", "ASSIST" };
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ (e.tabs[i].getButtonText(), texts[i]);
        EXPECT_TRUE (e.tabs[i].getTooltip().startsWith (texts[i] + ": "));
        EXPECT_EQ (e.tabs[i].getProperties()["style"].toString(), "tab");
    }
    // Clicking page 1 twice shows that clicking the open tab keeps its page.
    for (int page : { 1, 1, 2, 0 })
    {
        e.tabs[page].onClick();
        check (page);
    }
}

// Prev from preset 0 wraps to 124, and next from 124 wraps back to 0.
TEST (EditorLayout, ThePresetKeysStepThroughTheFactoryPresetsAndWrap)
{
    OpenEditor o;
    const int n = o.processor.getNumPrograms();
    ASSERT_EQ (n, 125);
    o.ed().prevButton.onClick();
    EXPECT_EQ (o.processor.getCurrentProgram(), n - 1);
    o.ed().nextButton.onClick();
    EXPECT_EQ (o.processor.getCurrentProgram(), 0);
    o.ed().nextButton.onClick();
    EXPECT_EQ (o.processor.getCurrentProgram(), 1);
    EXPECT_EQ (o.processor.presetName, o.processor.getProgramName (1));
    // The preset button text changes only on a timer tick.
    o.ed().timerCallback();
    EXPECT_EQ (o.ed().presetButton.getButtonText(), o.processor.getProgramName (1));
}

TEST (EditorLayout, EmbeddedFontsLoadAsTheirFamilies)
{
    struct Case { const void* data; int size; const char* family; };
    const Case cases[] = {
        { BinaryData::SairaCondensedSemiBold_ttf, BinaryData::SairaCondensedSemiBold_ttfSize, "Saira Condensed" },
        { BinaryData::SyncopateBold_ttf, BinaryData::SyncopateBold_ttfSize, "Syncopate" },
    };
    for (const auto& c : cases)
    {
        // Each typeface is built from the embedded bytes and must report its family name.
        auto typeface = juce::Typeface::createSystemTypefaceFor (c.data, (size_t) c.size);
        ASSERT_NE (typeface, nullptr);
        EXPECT_EQ (typeface->getName(), c.family);
    }
}

TEST (EditorLayout, DrawsTheDetailPageInBothSkinsAndSizes)
{
    // Shots for a person to look at, next to the test binary's folder.
    auto folder = juce::File::getSpecialLocation (juce::File::currentExecutableFile)
                      .getParentDirectory().getParentDirectory().getChildFile ("editor-shots");
    // The shots go in an editor-shots folder beside the test binary's folder, for a person to look
    // at.
    folder.createDirectory();

    struct Case { int skin; float scale; const char* name; };
    for (const auto& c : { Case { 1, 1.0f, "detail-space-100" }, Case { 0, 1.0f, "detail-velm-100" },
                           Case { 1, 0.7f, "detail-space-70" }, Case { 0, 1.75f, "detail-velm-175" },
                           Case { 0, 0.7f, "detail-velm-70" }, Case { 1, 1.75f, "detail-space-175" } })
    {
        OpenEditor o;
        auto& e = o.ed();
        e.setSkin (c.skin);
        e.setPage (1);
        o.processor.inputPeakDb[0] = -3.0f;
        o.processor.outputPeakDb[0] = -20.0f;
        e.timerCallback();
        e.setSize (juce::roundToInt (1000 * c.scale), juce::roundToInt (640 * c.scale));
        const auto image = snapshot (e);
        auto file = folder.getChildFile (juce::String (c.name) + ".png");
        // The old file is deleted first, because a FileOutputStream on an existing file writes at
        // its end.
        file.deleteFile();
        {
            // The inner scope closes the stream, so the PNG is complete before the checks below.
            juce::FileOutputStream out (file);
            ASSERT_TRUE (out.openedOk());
            juce::PNGImageFormat().writeImageToStream (image, out);
        }

        // The title's accent word is drawn in the header, left of the preset box.
        const auto accent = velm::torval::ui::currentPalette().entry (9);
        int inked = 0;
        // The search area is y from 12 to 44 and x from 60 to 260, all times the scale. At 0.7
        // that is x 42 to 182.
        const int s100 = juce::roundToInt (100 * c.scale);
        // Pixels are counted when their red and green match the accent's.
        for (int y = juce::roundToInt (12 * c.scale); y < juce::roundToInt (44 * c.scale); ++y)
            for (int x = juce::roundToInt (60 * c.scale); x < juce::roundToInt (2.6f * s100); ++x)
                if (image.getPixelAt (x, y).getRed() == accent.getRed() && image.getPixelAt (x, y).getGreen() == accent.getGreen())
                    ++inked;
        // More than 20 matching pixels counts as the accent word drawn.
        EXPECT_GT (inked, 20) << c.name;
    }
}
