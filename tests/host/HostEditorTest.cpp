#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "PluginHost.h"

namespace
{
    // Resident memory of this process in kB (Linux).
    long residentKb()
    {
        const auto status = juce::File ("/proc/self/status").loadFileAsString();
        return status.fromFirstOccurrenceOf ("VmRSS:", false, false).trim().getLargeIntValue();
    }

    // Runs the plug-in's audio on a thread of its own, as a host's audio callback does.
    struct AudioThread
    {
        explicit AudioThread (juce::AudioPluginInstance& p) : plugin (p)
        {
            plugin.prepareToPlay (44100.0, 512);
            thread = std::thread ([this]
            {
                juce::AudioBuffer<float> buffer (2, 512);
                juce::MidiBuffer midi;
                juce::Random random (7);
                while (running)
                {
                    for (int ch = 0; ch < 2; ++ch)
                        for (int i = 0; i < buffer.getNumSamples(); ++i)
                            buffer.setSample (ch, i, 0.5f * (random.nextFloat() * 2.0f - 1.0f));
                    plugin.processBlock (buffer, midi);
                    ++blocks;
                    std::this_thread::sleep_for (std::chrono::milliseconds (2));
                }
            });
        }

        ~AudioThread()
        {
            running = false;
            thread.join();
            plugin.releaseResources();
        }

        juce::AudioPluginInstance& plugin;
        std::atomic<bool> running { true };
        std::atomic<int> blocks { 0 };
        std::thread thread;
    };
}

TEST (HostEditor, OpensAndClosesAHundredTimesWhileAudioRuns)
{
    auto plugin = host::load();
    ASSERT_NE (plugin, nullptr);
    ASSERT_TRUE (plugin->hasEditor());

    AudioThread audio (*plugin);
    auto openAndClose = [&]
    {
        std::unique_ptr<juce::AudioProcessorEditor> editor (plugin->createEditorIfNeeded());
        if (editor == nullptr)
            return false;
        const bool sized = editor->getWidth() == 1000 && editor->getHeight() == 640;
        host::pumpMessages (2);
        editor.reset();
        return sized;
    };

    // Warm up the caches (fonts, glyphs, images) that live as long as the plug-in.
    for (int i = 0; i < 5; ++i)
        ASSERT_TRUE (openAndClose());
    const long before = residentKb();

    for (int i = 0; i < 100; ++i)
        ASSERT_TRUE (openAndClose()) << "cycle " << i;

    const long growth = residentKb() - before;
    EXPECT_GT (audio.blocks.load(), 10);
    // An editor's worth of memory kept per cycle would be tens of megabytes here.
    EXPECT_LT (growth, 6000) << "kB";
    std::cout << "resident growth over 100 editors: " << growth << " kB" << std::endl;
}
