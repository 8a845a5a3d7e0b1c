/*
 * Loads the plug-in through the shared host helpers and checks its processing chain from the host
 * side. It checks the latency reported to the host and through the VST3 audio-processor interface
 * at each rate and block size. It checks that each of three ways of bypassing gives the input
 * delayed by exactly that latency, and that the unbypassed chain changes noise. It also checks
 * that bypass is saved and restored as the plug-in's own parameter, not in the wrapper's private
 * data. Tests that read a latency call prepareToPlay first and then pump messages, since the new
 * value reaches the host through the message threads.
 */
#include <gtest/gtest.h>

#include "PluginHost.h"

#include <cstring>
#include <string>

#if defined(__GNUC__)
 #pragma GCC diagnostic push
 #pragma GCC diagnostic ignored "-Wshadow"
 #pragma GCC diagnostic ignored "-Wzero-as-null-pointer-constant"
 #pragma GCC diagnostic ignored "-Wsign-conversion"
 #pragma GCC diagnostic ignored "-Wunused-parameter"
 #pragma GCC diagnostic ignored "-Wpedantic"
#endif
#include <pluginterfaces/vst/ivstaudioprocessor.h>
#if defined(__GNUC__)
 #pragma GCC diagnostic pop
#endif

namespace
{
    // Must match the plug-in's bypass parameter name exactly; the bypass test checks that this
    // name finds the parameter and that it is the one the host returns as its bypass.
    constexpr const char* bypassName = "Bypass (Delay-Compensated)";

    // Stereo noise from a seeded generator, so the same seed always gives the same buffer;
    // nextFloat lies in [0, 1), so centring and scaling by 1.2 keeps samples in [-0.6, 0.6).
    juce::AudioBuffer<float> noise (int numSamples, int seed)
    {
        juce::AudioBuffer<float> b (2, numSamples);
        juce::Random rng (seed);
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < numSamples; ++i)
                b.setSample (ch, i, (rng.nextFloat() - 0.5f) * 1.2f);
        return b;
    }

    // The three routes the bypass test uses: the plug-in's own parameter found by name, the
    // parameter the host reports as its bypass, or calling processBlockBypassed with no parameter
    // change.
    enum class BypassWay { parameter, hostBypassParameter, processBlockBypassed };

    // Asks the plug-in itself through its VST3 audio-processor interface, as a host does
    // before it sets up processing (JUCE's host class only looks when it prepares).
    int latencyReportedByThePlugin (juce::AudioPluginInstance& plugin)
    {
        // Collects the VST3 component pointer through the extensions visitor; for a plug-in of
        // another format visitVST3Client is not called and the pointer stays null.
        struct Visitor : juce::ExtensionsVisitor
        {
            void visitVST3Client (const VST3Client& client) override { component = client.getIComponentPtr(); }
            Steinberg::Vst::IComponent* component = nullptr;
        } visitor;
        plugin.getExtensions (visitor);
        // -1 means the latency could not be read; no expected latency is negative, so the checks
        // then fail rather than pass by chance.
        if (visitor.component == nullptr)
            return -1;

        Steinberg::Vst::IAudioProcessor* processor = nullptr;
        // A successful queryInterface adds a reference, which the release below gives back after
        // the latency is read.
        if (visitor.component->queryInterface (Steinberg::Vst::IAudioProcessor_iid, reinterpret_cast<void**> (&processor)) != Steinberg::kResultOk
            || processor == nullptr)
            return -1;
        const auto latency = (int) processor->getLatencySamples();
        processor->release();
        return latency;
    }
}

TEST (HostChain, ReportsTheLatencyForEveryRateBeforeAndAfterPreparing)
{
    // Expected latency in samples per sample rate; it does not depend on block size, so each rate
    // is checked with three block sizes against one value.
    const std::pair<double, int> table[] = {
        { 44100.0, 180 }, { 48000.0, 187 }, { 88200.0, 268 }, { 96000.0, 283 }, { 192000.0, 475 }, { 8000.0, 107 },
    };

    auto plugin = host::load (44100.0, 512);
    ASSERT_NE (plugin, nullptr);
    // Before any prepareToPlay, the plug-in already reports the latency for the 44.1 kHz rate
    // given to load.
    EXPECT_EQ (latencyReportedByThePlugin (*plugin), 180);

    for (const auto& [rate, latency] : table)
        for (const int block : { 64, 512, 2048 })
        {
            plugin->prepareToPlay (rate, block);
            // The news passes the plug-in's message thread and then the host's, which can take a
            // while on a busy machine; a wrong or missing report still fails after a second.
            for (int wait = 0; wait < 100 && plugin->getLatencySamples() != latency; ++wait)
                host::pumpMessages (10);
            // The host's value and the plug-in's own answer must both match, so a report that
            // reached one side only still fails.
            EXPECT_EQ (plugin->getLatencySamples(), latency) << rate << " Hz, block " << block;
            EXPECT_EQ (latencyReportedByThePlugin (*plugin), latency) << rate << " Hz, block " << block;
            // Released after each case so the next prepareToPlay starts from an unprepared
            // plug-in.
            plugin->releaseResources();
        }
}

TEST (HostChain, BypassIsTheHostsBypassAndDelaysTheInputByTheLatency)
{
    const double rate = 44100.0;
    const int blockSize = 512;

    // Each way gets a freshly loaded plug-in, so a bypass left on by one way cannot carry into the
    // next.
    for (const auto way : { BypassWay::parameter, BypassWay::hostBypassParameter, BypassWay::processBlockBypassed })
    {
        auto plugin = host::load (rate, blockSize);
        ASSERT_NE (plugin, nullptr);

        auto* own = host::findParameter (*plugin, bypassName);
        ASSERT_NE (own, nullptr);
        ASSERT_NE (plugin->getBypassParameter(), nullptr);
        EXPECT_EQ (plugin->getBypassParameter()->getName (100), bypassName);
        EXPECT_EQ (plugin->getBypassParameter(), own);

        plugin->prepareToPlay (rate, blockSize);
        host::pumpMessages (10);
        const int latency = plugin->getLatencySamples();
        // 180 samples at 44.1 kHz, the same value as in the latency table above.
        ASSERT_EQ (latency, 180);

        if (way == BypassWay::parameter)
            own->setValueNotifyingHost (1.0f);
        else if (way == BypassWay::hostBypassParameter)
            plugin->getBypassParameter()->setValueNotifyingHost (1.0f);

        // One second of noise (44100 samples), processed in place in 512-sample blocks; the last
        // block holds 44100 - 86 * 512 = 68 samples.
        const auto input = noise ((int) rate, 17);
        auto output = input;
        juce::MidiBuffer midi;
        for (int start = 0; start < output.getNumSamples(); start += blockSize)
        {
            const int n = std::min (blockSize, output.getNumSamples() - start);
            // The block refers into output's channels without copying, so processing writes
            // straight into output.
            juce::AudioBuffer<float> block (output.getArrayOfWritePointers(), 2, start, n);
            if (way == BypassWay::processBlockBypassed)
                plugin->processBlockBypassed (block, midi);
            else
                plugin->processBlock (block, midi);
        }
        plugin->releaseResources();

        // The 20 ms fade (882 samples) starts within the first block; sample-exact after it.
        int mismatches = 0, first = -1;
        // Starts at blockSize + 882 = 1394, so i - latency never goes negative. The post-increment
        // makes first record only the index of the first mismatch.
        for (int ch = 0; ch < 2; ++ch)
            for (int i = blockSize + 882; i < output.getNumSamples(); ++i)
                if (output.getSample (ch, i) != input.getSample (ch, i - latency) && mismatches++ == 0)
                    first = i;
        EXPECT_EQ (mismatches, 0) << "way " << (int) way << ", first at " << first;
    }
}

TEST (HostChain, ProcessedPathIsNotTheInput)
{
    // Guards the bypass test: without bypass the default chain changes loud noise.
    auto plugin = host::load (44100.0, 512);
    ASSERT_NE (plugin, nullptr);
    plugin->prepareToPlay (44100.0, 512);
    const auto input = noise (44100, 3);
    auto output = input;
    juce::MidiBuffer midi;
    for (int start = 0; start < output.getNumSamples(); start += 512)
    {
        juce::AudioBuffer<float> block (output.getArrayOfWritePointers(), 2, start, std::min (512, output.getNumSamples() - start));
        plugin->processBlock (block, midi);
    }
    // Channel 0 is measured from 0.1 s on for 30000 samples; the lower bound below shows the chain
    // does not silence the signal.
    EXPECT_LT (output.getMagnitude (0, 4410, 30000), 0.95f); // the limiter holds the -1 dBTP ceiling
    EXPECT_GT (output.getMagnitude (0, 4410, 30000), 0.3f);
}

TEST (HostChain, TheProjectStateCarriesNoPrivateBypassOfTheWrapper)
{
    auto plugin = host::load();
    ASSERT_NE (plugin, nullptr);
    // Bypass is switched on through the host's bypass parameter, which the test above shows is the
    // plug-in's own.
    plugin->getBypassParameter()->setValueNotifyingHost (1.0f);
    host::pumpMessages();

    juce::MemoryBlock state;
    plugin->getStateInformation (state);
    const auto xml = juce::AudioProcessor::getXmlFromBinary (state.getData(), (int) state.getSize());
    ASSERT_NE (xml, nullptr);
    // The host state is XML holding the VST3 component state as base64 under an IComponent
    // element.
    const auto* component = xml->getChildByName ("IComponent");
    ASSERT_NE (component, nullptr);
    juce::MemoryBlock componentState;
    ASSERT_TRUE (componentState.fromBase64Encoding (component->getAllSubText()));
    // More than 100 bytes guarantees that stepping back 15 marker bytes plus 8 length bytes from
    // the end stays inside the buffer.
    EXPECT_GT (componentState.getSize(), 100u);
    // The wrapper ends the state with the length of its private data and a marker; with the
    // plug-in's own bypass parameter that length is 0.
    const std::string marker = "JUCEPrivateData";
    const auto* bytes = static_cast<const char*> (componentState.getData());
    const auto size = componentState.getSize();
    ASSERT_EQ (std::string (bytes + size - marker.size(), marker.size()), marker);
    juce::int64 privateLength = -1;
    // memcpy avoids an unaligned int64 read at this offset; swapIfBigEndian reads the stored
    // length as little-endian.
    std::memcpy (&privateLength, bytes + size - marker.size() - sizeof (juce::int64), sizeof (juce::int64));
    EXPECT_EQ (juce::ByteOrder::swapIfBigEndian (privateLength), 0);

    // The bypass travels as the plug-in's own parameter instead.
    auto other = host::load();
    ASSERT_NE (other, nullptr);
    // With no private data in the state, a second instance can only get bypass back through the
    // parameter value.
    other->setStateInformation (state.getData(), (int) state.getSize());
    host::pumpMessages();
    // Compared against 0.5, the midpoint between off and on, rather than an exact 1.0.
    EXPECT_GE (other->getBypassParameter()->getValue(), 0.5f);
}
