/*
 * Checks the parameter layout that a fresh TorvalProcessor exposes through its apvts: the count
 * and order, the defaults, the value-to-text formatting, the skew of the logarithmic-feel ranges
 * and the snapping of stepped ranges. The param helper looks a parameter up by id and records a
 * failure if it is missing. The conversions go through each parameter's normalised 0..1 range,
 * which is the same mapping a host uses, so the expected values describe what a host sees.
 */
#include <gtest/gtest.h>

#include "processor/ParamHelpers.h"
#include "processor/TorvalProcessor.h"

namespace
{
    // Uses a non-fatal EXPECT because gtest's ASSERT macros can only be used in functions that
    // return void.
    juce::RangedAudioParameter& param (TorvalProcessor& p, const char* id)
    {
        auto* r = p.apvts.getParameter (id);
        EXPECT_NE (r, nullptr) << id;
        return *r;
    }
}

TEST (ParamLayout, FortyThreeParametersInLayoutOrder)
{
    TorvalProcessor p;
    const auto& params = p.getParameters();
    // The layout holds exactly 43 parameters. Other tests rely on this count, for example the 43
    // PARAM elements in the state block.
    ASSERT_EQ (params.size(), 43);
    // Anchors pin a few fixed points in the order. The multiband low-band trio sits at 19 to 21,
    // and the two monitoring switches come last, at 41 and 42.
    const std::pair<int, const char*> anchors[] = {
        { 0, "inputGain" }, { 19, "mbLowThresh" }, { 20, "mbLowRatio" }, { 21, "mbLowGain" },
        { 35, "bassMono" }, { 41, "bypass" }, { 42, "levelMatch" },
    };
    for (auto [index, id] : anchors)
        EXPECT_EQ (dynamic_cast<juce::RangedAudioParameter*> (params[index])->getParameterID(), id);

    // ParamHelpers::indexOf must agree with the real position of every parameter, so the helper
    // tables and the layout cannot drift apart.
    for (int i = 0; i < 43; ++i)
        EXPECT_EQ (ParamHelpers::indexOf (dynamic_cast<juce::RangedAudioParameter*> (params[i])->getParameterID()), i);
}

TEST (ParamLayout, DefaultsRunTheWholeChain)
{
    TorvalProcessor p;
    // Every module switch defaults to on and both monitoring switches default to off, so a fresh
    // instance runs the full chain without bypass.
    for (auto id : { "eqOn", "compOn", "mbOn", "satOn", "stereoOn", "limOn" })
        EXPECT_FLOAT_EQ (p.apvts.getRawParameterValue (id)->load(), 1.0f) << id;
    for (auto id : { "bypass", "levelMatch" })
        EXPECT_FLOAT_EQ (p.apvts.getRawParameterValue (id)->load(), 0.0f) << id;
    EXPECT_FLOAT_EQ (p.apvts.getRawParameterValue ("compThresh")->load(), -18.0f);
    EXPECT_FLOAT_EQ (p.apvts.getRawParameterValue ("mbMidThresh")->load(), -20.0f);
    EXPECT_FLOAT_EQ (p.apvts.getRawParameterValue ("targetLufs")->load(), -14.0f);
}

TEST (ParamLayout, ValueTexts)
{
    TorvalProcessor p;
    struct Case { const char* id; float value; const char* text; };
    // The cases show the formatting rules. A ratio gets one decimal and ":1". Whole milliseconds
    // print without decimals, while 273.4567 prints as 273.457. Frequencies switch to kHz with two
    // decimals at 1000, so 999.6 still reads "1000 Hz". bassMono reads "Off" below 20.
    const Case cases[] = {
        { "compRatio", 2.0f, "2.0:1" },       { "midQ", 0.7f, "0.70" },
        { "inputGain", 0.0f, "0.0 dB" },      { "satMix", 50.0f, "50 %" },
        { "limCeiling", -1.0f, "-1.0 dBTP" }, { "targetLufs", -14.0f, "-14.0 LUFS" },
        { "compRelease", 150.0f, "150 ms" },  { "compRelease", 273.4567f, "273.457 ms" },
        { "xoHigh", 4000.0f, "4.00 kHz" },    { "highFreq", 10000.0f, "10.00 kHz" },
        { "xoLow", 150.0f, "150 Hz" },        { "midFreq", 999.6f, "1000 Hz" },
        { "midFreq", 1000.0f, "1.00 kHz" },   { "bassMono", 0.0f, "Off" },
        { "bassMono", 19.0f, "Off" },         { "bassMono", 20.0f, "20 Hz" },
    };
    for (const auto& c : cases)
    {
        auto& r = param (p, c.id);
        // The value is converted to its normalised form first because getText takes a 0..1 value.
        // The 100 is the maximum text length.
        EXPECT_EQ (r.getText (r.convertTo0to1 (c.value), 100), juce::String (c.text)) << c.id << " " << c.value;
    }
}

TEST (ParamLayout, SkewPutsTheGeometricMeanAtMidTravel)
{
    TorvalProcessor p;
    struct Case { const char* id; float skew; float centre; };
    // Each skew places the geometric mean of the range ends at half travel. JUCE's
    // setSkewForCentre computes this as log(0.5) / log((centre - start) / (end - start)). For
    // example, highFreq has skew 0.5 and a centre of 6000 Hz.
    const Case cases[] = {
        { "lowCut", 0.437674f, 38.73f },     { "lowFreq", 0.426342f, 122.47f },
        { "midFreq", 0.327479f, 1095.45f },  { "highFreq", 0.5f, 6000.0f },
        { "compAttack", 0.198894f, 3.162f }, { "compRelease", 0.289065f, 100.0f },
        { "xoLow", 0.437674f, 154.92f },     { "xoHigh", 0.463313f, 3464.10f },
        { "mbAttack", 0.198894f, 3.162f },   { "mbRelease", 0.289065f, 100.0f },
        { "limRelease", 0.331922f, 70.71f },
    };
    for (const auto& c : cases)
    {
        auto& r = param (p, c.id);
        EXPECT_NEAR (r.getNormalisableRange().skew, c.skew, 1e-6f) << c.id;
        // The tolerance scales with the centre: 1e-4 of 1095.45 is about 0.11 Hz, while 1e-4 of
        // 3.162 ms is about 0.0003 ms.
        EXPECT_NEAR (r.convertFrom0to1 (0.5f), c.centre, c.centre * 1e-4f) << c.id;
    }
}

TEST (ParamLayout, StepsSnapToTheirGrid)
{
    TorvalProcessor p;
    struct Case { const char* id; float in; float snapped; };
    // The round trip applies each range's interval. targetLufs steps by 0.5, so -14.3 goes to
    // -14.5. The others step by 1, so 41.6 goes to 42, 99.4 to 99 and 120.6 to 121.
    const Case cases[] = {
        { "targetLufs", -14.3f, -14.5f }, { "satMix", 41.6f, 42.0f },
        { "width", 99.4f, 99.0f },        { "bassMono", 120.6f, 121.0f },
    };
    for (const auto& c : cases)
    {
        auto& r = param (p, c.id);
        EXPECT_FLOAT_EQ (r.convertFrom0to1 (r.convertTo0to1 (c.in)), c.snapped) << c.id;
    }
}
