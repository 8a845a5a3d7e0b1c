/*
 * Checks the factory programs through the host: their count, order and names, and that Flat sets
 * its listed values with defaults for the rest. It checks that each program sets every parameter
 * except the bypass and level-match switches, and that a state carries the current program and all
 * values. Parameters are moved as a host moves them, inside begin and end gestures. Results are
 * compared through the plug-in's own state XML, whose PARAM children give each id with its value
 * in real units.
 */
#include <gtest/gtest.h>

#include "PluginHost.h"

#include <cstring>
#include <map>

namespace
{
    // Positions of Bypass and Level Match in the host's parameter list, the last two of the 43.
    constexpr int bypassIndex = 41, levelMatchIndex = 42;

    // Wraps the change in a gesture, as a host does when a user moves a control.
    void setHostValue (juce::AudioProcessorParameter& p, float normalised)
    {
        p.beginChangeGesture();
        p.setValueNotifyingHost (normalised);
        p.endChangeGesture();
    }

    void moveEveryParameter (juce::AudioPluginInstance& plugin, int seed)
    {
        juce::Random rng (seed);
        for (auto* p : host::ownParameters (plugin))
            setHostValue (*p, rng.nextFloat());
    }


    // Maps each PARAM child's id to its value; a repeated id keeps the last value.
    std::map<juce::String, double> valuesOf (const juce::XmlElement& state)
    {
        std::map<juce::String, double> values;
        for (auto* child : state.getChildWithTagNameIterator ("PARAM"))
            values[child->getStringAttribute ("id")] = child->getDoubleAttribute ("value");
        return values;
    }
}

TEST (HostPrograms, ListsTheFactoryPresetsInOrder)
{
    auto plugin = host::load();
    ASSERT_NE (plugin, nullptr);
    // ASSERT so the name loop below relies on exactly 125 programs.
    ASSERT_EQ (plugin->getNumPrograms(), 125);
    EXPECT_EQ (plugin->getCurrentProgram(), 0);
    EXPECT_EQ (plugin->getProgramName (0), "Flat");
    EXPECT_EQ (plugin->getProgramName (6), "Spotify -14");
    EXPECT_EQ (plugin->getProgramName (124), "Slicer Rasp");
    for (int i = 0; i < 125; ++i)
        EXPECT_TRUE (plugin->getProgramName (i).isNotEmpty()) << i;
}

TEST (HostPrograms, FlatSetsItsValuesAndEverythingElseToDefaults)
{
    auto fresh = host::load();
    auto plugin = host::load();
    ASSERT_NE (fresh, nullptr);
    ASSERT_NE (plugin, nullptr);
    // Defaults are read from an untouched instance.
    const auto defaults = valuesOf (*host::pluginState (*fresh));

    moveEveryParameter (*plugin, 1);
    setHostValue (*host::ownParameters (*plugin)[bypassIndex], 1.0f);
    plugin->setCurrentProgram (3); // the host only passes on a change of program
    plugin->setCurrentProgram (0);

    const auto state = host::pluginState (*plugin);
    ASSERT_NE (state, nullptr);
    EXPECT_EQ (state->getStringAttribute ("presetName"), "Flat");
    EXPECT_EQ (state->getIntAttribute ("factory"), 0);

    auto expected = defaults;
    for (const auto& [id, value] : std::map<juce::String, double> {
             { "compThresh", -10.0 }, { "compRatio", 1.5 }, { "mbLowThresh", -10.0 }, { "mbMidThresh", -10.0 },
             { "mbHighThresh", -10.0 }, { "satDrive", 0.0 }, { "satMix", 0.0 }, { "targetLufs", -14.0 } })
        expected[id] = value;
    // Bypass was switched on before the program change and stays on, because programs leave the
    // monitoring switches alone.
    expected["bypass"] = 1.0;

    const auto values = valuesOf (*state);
    // One entry per parameter, so every key in expected can be looked up.
    ASSERT_EQ (values.size(), 43u);
    for (const auto& [id, value] : expected)
        EXPECT_NEAR (values.at (id), value, 1e-4) << id;
}

TEST (HostPrograms, EveryProgramDecidesAllButTheMonitoringSwitches)
{
    // Two instances in different states land on the same sound; each keeps its own monitoring.
    auto a = host::load();
    auto b = host::load();
    ASSERT_NE (a, nullptr);
    ASSERT_NE (b, nullptr);

    // a and b get different seeds for each program, so they always start from different values.
    for (int program = 0; program < 125; ++program)
    {
        moveEveryParameter (*a, 2 * program);
        moveEveryParameter (*b, 2 * program + 1);
        setHostValue (*host::ownParameters (*a)[bypassIndex], 1.0f);
        setHostValue (*host::ownParameters (*a)[levelMatchIndex], 0.0f);
        setHostValue (*host::ownParameters (*b)[bypassIndex], 0.0f);
        setHostValue (*host::ownParameters (*b)[levelMatchIndex], 1.0f);

        // From program 0, choosing 0 again would not reach the plug-in.
        if (program == 0)
        {
            a->setCurrentProgram (1);
            b->setCurrentProgram (1);
        }
        a->setCurrentProgram (program);
        b->setCurrentProgram (program);

        const auto sa = host::pluginState (*a);
        const auto sb = host::pluginState (*b);
        ASSERT_NE (sa, nullptr);
        ASSERT_NE (sb, nullptr);
        const auto name = a->getProgramName (program);
        EXPECT_EQ (sa->getStringAttribute ("presetName"), name);
        EXPECT_EQ (sa->getIntAttribute ("factory"), program);
        EXPECT_EQ (sb->getIntAttribute ("factory"), program);

        auto va = valuesOf (*sa);
        auto vb = valuesOf (*sb);
        EXPECT_EQ (va["bypass"], 1.0) << name;
        EXPECT_EQ (va["levelMatch"], 0.0) << name;
        EXPECT_EQ (vb["bypass"], 0.0) << name;
        EXPECT_EQ (vb["levelMatch"], 1.0) << name;
        // With the two switches removed, 41 values remain and must agree between the instances.
        va.erase ("bypass"); va.erase ("levelMatch");
        vb.erase ("bypass"); vb.erase ("levelMatch");
        EXPECT_EQ (va.size(), 41u);
        EXPECT_EQ (va, vb) << name;
    }
}

TEST (HostPrograms, StateCarriesTheProgramAndEveryParameter)
{
    auto a = host::load();
    ASSERT_NE (a, nullptr);
    // The program is chosen before the parameters are moved, so the state carries program 6
    // alongside values that differ from it.
    a->setCurrentProgram (6);
    moveEveryParameter (*a, 9);

    auto b = host::loadWithStateOf (*a);
    ASSERT_NE (b, nullptr);

    const auto sa = host::pluginState (*a);
    const auto sb = host::pluginState (*b);
    ASSERT_NE (sa, nullptr);
    ASSERT_NE (sb, nullptr);
    EXPECT_EQ (valuesOf (*sb), valuesOf (*sa));
    EXPECT_EQ (sb->getIntAttribute ("factory"), 6);
    EXPECT_EQ (sb->getStringAttribute ("presetName"), "Spotify -14");
    // The restored instance also reports program 6 to the host.
    EXPECT_EQ (b->getCurrentProgram(), 6);
}
