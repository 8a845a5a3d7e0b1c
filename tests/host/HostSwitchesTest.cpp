#include <gtest/gtest.h>

#include "PluginHost.h"

namespace
{
    const char* const switchNames[] = { "EQ On", "Glue On", "Multiband On", "Saturation On", "Stereo On",
                                        "Limiter On", "Bypass (Delay-Compensated)", "Level Match" };
}

// A host may leave a switch at a fraction (an automation curve, a validator). When it reloads a
// saved session into the same instance, it re-reads every value from the plug-in's edit
// controller, which takes them from the plug-in's parameters: each switch must come back as
// exactly what was saved.
TEST (HostSwitches, ReloadingASessionReadsEverySwitchBackAsExactlyOnOrOff)
{
    for (const bool on : { true, false })
    {
        SCOPED_TRACE (on ? "saved on" : "saved off");
        auto plugin = host::load();
        ASSERT_NE (plugin, nullptr);

        juce::Array<juce::AudioProcessorParameter*> switches;
        for (const auto* name : switchNames)
        {
            auto* p = host::findParameter (*plugin, name);
            ASSERT_NE (p, nullptr) << name;
            switches.add (p);
        }
        ASSERT_EQ (plugin->getBypassParameter(), switches[6]); // the host's own bypass switch

        for (auto* p : switches)
            p->setValueNotifyingHost (on ? 1.0f : 0.0f);
        host::pumpMessages();

        juce::MemoryBlock session;
        plugin->getStateInformation (session);

        const float onFractions[] = { 0.7f, 0.5f, 0.9f }, offFractions[] = { 0.3f, 0.1f, 0.45f };
        for (int i = 0; i < switches.size(); ++i)
            switches[i]->setValueNotifyingHost (on ? onFractions[i % 3] : offFractions[i % 3]);
        host::pumpMessages();

        plugin->setStateInformation (session.getData(), (int) session.getSize());
        host::pumpMessages();

        for (int i = 0; i < switches.size(); ++i)
            EXPECT_EQ (switches[i]->getValue(), on ? 1.0f : 0.0f) << switchNames[i];
    }
}
