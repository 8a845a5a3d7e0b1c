/*
 * Checks the editor's detail page. Its knobs and power lamps together must cover every processor
 * parameter except bypass and levelMatch, each exactly once. Its seven sections must appear in a
 * fixed child order, with fixed bounds, knob cell sizes and template chip positions. Switching a
 * module off must dim only that section's knobs. Controls are matched to parameters through each
 * component's velmParam property.
 */
#include "EditorTestSupport.h"

#include "presets/TemplatesChip.h"

using namespace editortest;
using velm::torval::ui::Knob;
using velm::torval::ui::PowerLed;
using velm::torval::ui::Section;

// 35 knobs and 6 lamps give 41 parameter ids. Removing duplicates must not shrink that list, so no
// parameter has two controls.
TEST (DetailPage, HoldsOneControlForEveryParameterButTheMonitorPair)
{
    OpenEditor o;
    auto& page = o.ed().detailPage;

    juce::StringArray ids;
    int knobs = 0, lamps = 0;
    for (auto* k : findAll<Knob> (page))
    {
        ids.add (k->getProperties()["velmParam"].toString());
        ++knobs;
    }
    for (auto* l : findAll<PowerLed> (page))
    {
        ids.add (l->getProperties()["velmParam"].toString());
        ++lamps;
    }
    EXPECT_EQ (knobs, 35);
    EXPECT_EQ (lamps, 6);

    juce::StringArray unique (ids);
    unique.removeDuplicates (false);
    EXPECT_EQ (unique.size(), ids.size()) << "a parameter has two controls";

    for (auto* p : o.processor.getParameters())
    {
        // The cast assumes every processor parameter is a RangedAudioParameter, since
        // getParameterID is called on the result without a check.
        const auto id = dynamic_cast<juce::RangedAudioParameter*> (p)->getParameterID();
        EXPECT_EQ (ids.contains (id), id != "bypass" && id != "levelMatch") << id;
    }
}

TEST (DetailPage, SectionsKnobsAndChipsSitInTheirPlaces)
{
    OpenEditor o;
    auto& page = o.ed().detailPage;
    EXPECT_EQ (page.getBounds(), juce::Rectangle<int> (24, 64, 952, 552));

    struct Row { Section* s; const char* title; juce::Rectangle<int> bounds; int cellW, cellH, chipX; const char* power; juce::StringArray knobs; };
    // chipX -1 means the section has no templates chip. An empty power string means the section
    // has no lamp parameter.
    const Row rows[] = {
        { &page.inputSection, "INPUT", { 0, 0, 112, 150 }, 96, 90, -1, "", { "inputGain" } },
        { &page.eqSection, "EQ", { 124, 0, 828, 150 }, 101, 90, 696, "eqOn",
          { "lowCut", "lowFreq", "lowGain", "midFreq", "midGain", "midQ", "highFreq", "highGain" } },
        { &page.multibandSection, "MULTIBAND", { 0, 162, 952, 228 }, 133, 84, 820, "mbOn",
          { "xoLow", "mbLowThresh", "mbLowRatio", "mbLowGain", "mbMidThresh", "mbMidRatio", "mbMidGain",
            "xoHigh", "mbHighThresh", "mbHighRatio", "mbHighGain", "mbAttack", "mbRelease" } },
        { &page.glueSection, "GLUE", { 0, 402, 330, 150 }, 62, 90, 198, "compOn",
          { "compThresh", "compRatio", "compAttack", "compRelease", "compMakeup" } },
        { &page.stereoSection, "STEREO", { 342, 402, 152, 150 }, 68, 90, -1, "stereoOn", { "width", "bassMono" } },
        { &page.saturateSection, "SATURATE", { 506, 402, 152, 150 }, 68, 90, -1, "satOn", { "satDrive", "satMix" } },
        { &page.limiterSection, "LIMITER", { 670, 402, 282, 150 }, 66, 90, 150, "limOn",
          { "limGain", "limCeiling", "limRelease", "targetLufs" } },
    };

    ASSERT_EQ (page.getNumChildComponents(), 7);
    // The child order must match the table, so index i is checked against row i.
    for (int i = 0; i < 7; ++i)
    {
        const auto& r = rows[i];
        EXPECT_EQ (page.getChildComponent (i), r.s);
        EXPECT_EQ (r.s->title, r.title);
        EXPECT_EQ (r.s->getBounds(), r.bounds) << r.title;
        EXPECT_EQ (r.s->powerParamId, r.power);

        ASSERT_EQ ((int) r.s->knobs.size(), r.knobs.size()) << r.title;
        for (int k = 0; k < r.knobs.size(); ++k)
        {
            auto& knob = *r.s->knobs[(size_t) k];
            EXPECT_EQ (knob.getProperties()["velmParam"].toString(), r.knobs[k]);
            EXPECT_EQ (knob.getWidth(), r.cellW) << r.title << " " << k;
            EXPECT_EQ (knob.getHeight(), r.cellH) << r.title << " " << k;
        }

        const auto chips = findAll<velm::torval::ui::TemplatesChip> (*r.s);
        if (r.chipX < 0)
        {
            EXPECT_TRUE (chips.empty()) << r.title;
        }
        else
        {
            ASSERT_EQ (chips.size(), 1u) << r.title;
            // Each chip sits at y 10 with a size of 120x22, and only its x varies by section.
            EXPECT_EQ (chips[0]->getBounds(), juce::Rectangle<int> (r.chipX, 10, 120, 22)) << r.title;
        }
    }

    // MULTIBAND: rows of 7 and 6, the second from X-OVER HIGH, centred.
    auto& mb = page.multibandSection.knobs;
    // Each row is centred in the 952 px section using 133 px cells. Seven cells take 931 px, so
    // (952 - 931) / 2 = 10.5 is truncated to 10. Six cells take 798 px, giving (952 - 798) / 2 =
    // 77.
    EXPECT_EQ (mb[0]->getX(), 10);
    EXPECT_EQ (mb[7]->getX(), 77);
    EXPECT_GT (mb[7]->getY(), mb[6]->getY());
}

TEST (DetailPage, AModuleOffDimsOnlyItsOwnKnobs)
{
    OpenEditor o;
    auto& page = o.ed().detailPage;
    setParam (o.processor, "eqOn", 0.0f);
    juce::MessageManager::getInstance()->runDispatchLoopUntil (50); // the lamp's attachment updates asynchronously

    for (auto& k : page.eqSection.knobs)
        EXPECT_NEAR (k->getAlpha(), 0.45f, 0.01f);
    EXPECT_FLOAT_EQ (page.inputSection.knobs[0]->getAlpha(), 1.0f);
    EXPECT_FLOAT_EQ (page.glueSection.knobs[0]->getAlpha(), 1.0f);
}
