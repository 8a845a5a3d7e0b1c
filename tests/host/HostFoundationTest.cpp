/*
 * Checks what a host sees of the loaded plug-in before any audio runs: its name, its MIDI and tail
 * properties, its parameter list with names and default texts, and the bus layouts it accepts. It
 * also checks that a state saved from one instance restores every parameter in another. The
 * expected table is matched by position, so its order must follow the plug-in's parameter order.
 */
#include <gtest/gtest.h>

#include "PluginHost.h"

namespace
{
    // Name and default text of one parameter, as getName(100) and getText show them.
    struct Expected
    {
        const char* name;
        const char* defaultText;
    };

    // The 43 parameters in order, with the text each shows at its default.
    const Expected expected[] = {
        { "Input", "0.0 dB" }, { "EQ On", "On" }, { "Low Cut", "20 Hz" }, { "Low Freq", "100 Hz" },
        { "Low Gain", "0.0 dB" }, { "Mid Freq", "1.00 kHz" }, { "Mid Gain", "0.0 dB" }, { "Mid Q", "0.70" },
        { "High Freq", "10.00 kHz" }, { "High Gain", "0.0 dB" }, { "Glue On", "On" }, { "Glue Thresh", "-18.0 dB" },
        { "Glue Ratio", "2.0:1" }, { "Glue Attack", "30.0 ms" }, { "Glue Release", "150 ms" }, { "Glue Makeup", "0.0 dB" },
        { "Multiband On", "On" }, { "X-over Low", "150 Hz" }, { "X-over High", "4.00 kHz" },
        { "Low Thresh", "-20.0 dB" }, { "Low Ratio", "2.0:1" }, { "Low Gain", "0.0 dB" },
        { "Mid Thresh", "-20.0 dB" }, { "Mid Ratio", "2.0:1" }, { "Mid Gain", "0.0 dB" },
        { "High Thresh", "-20.0 dB" }, { "High Ratio", "2.0:1" }, { "High Gain", "0.0 dB" },
        { "MB Attack", "20.0 ms" }, { "MB Release", "150 ms" }, { "Saturation On", "On" }, { "Drive", "3.0 dB" },
        { "Sat Mix", "50 %" }, { "Stereo On", "On" }, { "Width", "100 %" }, { "Bass Mono", "Off" },
        { "Limiter On", "On" }, { "Limiter Gain", "0.0 dB" }, { "Ceiling", "-1.0 dBTP" }, { "Lim Release", "100 ms" },
        { "Target", "-14.0 LUFS" }, { "Bypass (Delay-Compensated)", "Off" }, { "Level Match", "Off" },
    };
}

TEST (HostFoundation, LoadsTheBundleByPathWithItsName)
{
    // Prints the bundle path on failure, so a missing build shows where the test looked.
    ASSERT_TRUE (host::bundle().isDirectory()) << host::bundle().getFullPathName();
    auto plugin = host::load();
    ASSERT_NE (plugin, nullptr);
    EXPECT_EQ (plugin->getName(), "VELM TORVAL");
    EXPECT_TRUE (plugin->acceptsMidi());
    EXPECT_FALSE (plugin->producesMidi());
    EXPECT_EQ (plugin->getTailLengthSeconds(), 0.0);
}

TEST (HostFoundation, ShowsTheFortyThreeParametersWithTheirDefaultsAndTexts)
{
    auto plugin = host::load();
    ASSERT_NE (plugin, nullptr);
    const auto params = host::ownParameters (*plugin);
    // ASSERT stops the test here, so the loop below never indexes past params or the 43-entry
    // table.
    ASSERT_EQ (params.size(), 43);

    for (int i = 0; i < 43; ++i)
    {
        auto* p = params[i];
        EXPECT_EQ (p->getName (100), expected[i].name) << i;
        // Both the default value and the current value must show the default text, so a fresh
        // instance starts at its defaults.
        EXPECT_EQ (p->getText (p->getDefaultValue(), 100), expected[i].defaultText) << expected[i].name;
        EXPECT_EQ (p->getText (p->getValue(), 100), expected[i].defaultText) << expected[i].name;
    }

    // Ranges and skews, seen from outside through the texts of normalised positions.
    EXPECT_EQ (params[2]->getText (0.5f, 100), "39 Hz");     // lowCut centre 38.73 Hz
    EXPECT_EQ (params[8]->getText (0.5f, 100), "6.00 kHz");  // highFreq centre
    // Input spans -12 dB at position 0 to +12 dB at position 1.
    EXPECT_EQ (params[0]->getText (0.0f, 100), "-12.0 dB");
    EXPECT_EQ (params[0]->getText (1.0f, 100), "12.0 dB");
    // Target spans -23 to -5 LUFS.
    EXPECT_EQ (params[40]->getText (0.0f, 100), "-23.0 LUFS");
    EXPECT_EQ (params[40]->getText (1.0f, 100), "-5.0 LUFS");
    // Bass Mono shows Off at its default but a frequency, 300 Hz, at the top of its range.
    EXPECT_EQ (params[35]->getText (1.0f, 100), "300 Hz");
    // Glue Ratio tops out at 10:1.
    EXPECT_EQ (params[12]->getText (1.0f, 100), "10.0:1");
}

TEST (HostFoundation, AcceptsOnlyStereoInAndOut)
{
    auto plugin = host::load();
    ASSERT_NE (plugin, nullptr);
    using CS = juce::AudioChannelSet;
    struct Case { CS in, out; bool ok; };
    const Case cases[] = {
        { CS::stereo(), CS::stereo(), true },
        { CS::mono(), CS::mono(), false },
        { CS::mono(), CS::stereo(), false },
        { CS::create5point1(), CS::create5point1(), false },
        { {}, CS::stereo(), false }, // no input bus at all
    };
    for (const auto& c : cases)
    {
        juce::AudioProcessor::BusesLayout layout;
        // A default-constructed channel set has size 0, so that case gives a layout with no input
        // bus at all rather than an empty one.
        if (c.in.size() > 0)
            layout.inputBuses.add (c.in);
        layout.outputBuses.add (c.out);
        EXPECT_EQ (plugin->checkBusesLayoutSupported (layout), c.ok)
            << c.in.getDescription() << " -> " << c.out.getDescription();
    }
}

TEST (HostFoundation, StateRestoresEveryParameterIntoAFreshInstance)
{
    auto a = host::load();
    ASSERT_NE (a, nullptr);
    juce::Random rng (3);
    // Random normalised values from a fixed seed; pumping messages afterwards lets the changes
    // reach the plug-in before its state is taken.
    for (auto* p : host::ownParameters (*a))
        p->setValueNotifyingHost (rng.nextFloat());
    host::pumpMessages();

    // A new instance that receives a's saved state.
    auto b = host::loadWithStateOf (*a);
    ASSERT_NE (b, nullptr);

    const auto pa = host::ownParameters (*a);
    const auto pb = host::ownParameters (*b);
    ASSERT_EQ (pa.size(), pb.size());
    // The sender's host-side values are unsnapped; compare what the plug-in made of them.
    for (int i = 0; i < pa.size(); ++i)
        EXPECT_EQ (pb[i]->getText (pb[i]->getValue(), 100), pa[i]->getText (pa[i]->getValue(), 100)) << pa[i]->getName (100);
}
