// Host calls from threads other than the message thread (this test's main thread). On Linux the VST3
// wrapper runs the message loop on a thread of its own while the host calls from its UI thread.
#include <gtest/gtest.h>

#include "StateTestSupport.h"
#include "presets/FactoryPresets.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

namespace
{
    // Runs a host call on a thread of its own while the message thread is busy elsewhere.
    class HostCall
    {
    public:
        explicit HostCall (std::function<void()> call)
            : thread ([this, c = std::move (call)] { c(); done = true; })
        {
        }

        ~HostCall() { finish(); }

        bool isDone() const { return done.load(); }

        // Lets the message loop run until the call has returned.
        bool finish()
        {
            const auto end = std::chrono::steady_clock::now() + std::chrono::seconds (10);
            while (! done.load() && std::chrono::steady_clock::now() < end)
                juce::MessageManager::getInstance()->runDispatchLoopUntil (5);
            if (thread.joinable() && done.load())
                thread.join();
            return done.load();
        }

    private:
        std::atomic<bool> done { false };
        std::thread thread;
    };

    void messageThreadBusy()
    {
        std::this_thread::sleep_for (std::chrono::milliseconds (150));
    }

    struct ProgramOnParameterChange : public juce::AudioProcessorParameter::Listener
    {
        explicit ProgramOnParameterChange (TorvalProcessor& p) : processor (p) {}
        void parameterValueChanged (int, float) override
        {
            if (! chosen.exchange (true))
                processor.setCurrentProgram (7);
        }
        void parameterGestureChanged (int, bool) override {}
        TorvalProcessor& processor;
        std::atomic<bool> chosen { false };
    };
}

TEST (HostThreads, CallsFromTheHostsThreadWaitForTheMessageThread)
{
    // Each call changes what the message thread's timers work on, so it must not run alongside them.
    {
        TorvalProcessor p;
        HostCall call ([&p] { p.setCurrentProgram (5); });
        messageThreadBusy();
        EXPECT_FALSE (call.isDone());
        EXPECT_EQ (p.getCurrentProgram(), 0);
        ASSERT_TRUE (call.finish());
        EXPECT_EQ (p.getCurrentProgram(), 5);
        EXPECT_EQ (p.presetName, getFactoryPresets()[5].name);
    }
    {
        TorvalProcessor source;
        source.loadFactoryPreset (9);
        juce::MemoryBlock block;
        source.getStateInformation (block);

        TorvalProcessor p;
        HostCall call ([&p, &block] { p.setStateInformation (block.getData(), (int) block.getSize()); });
        messageThreadBusy();
        EXPECT_FALSE (call.isDone());
        EXPECT_EQ (p.getCurrentProgram(), 0);
        ASSERT_TRUE (call.finish());
        EXPECT_EQ (p.getCurrentProgram(), 9);
        EXPECT_EQ (p.presetName, getFactoryPresets()[9].name);
    }
    {
        auto p = std::make_unique<TorvalProcessor>();
        HostCall call ([&p] { p.reset(); });
        messageThreadBusy();
        EXPECT_FALSE (call.isDone());
        ASSERT_TRUE (call.finish());
        EXPECT_TRUE (p == nullptr);
    }
}

TEST (HostThreads, TheStateIsReadWithoutWaitingOrTouchingTheUndoHistory)
{
    TorvalProcessor p;
    setParam (p, "width", 150.0f); // not yet in the parameter state's tree

    juce::MemoryBlock block;
    HostCall call ([&p, &block] { p.getStateInformation (block); });
    // The message thread stays busy throughout.
    for (int waited = 0; ! call.isDone() && waited < 5000; waited += 10)
        std::this_thread::sleep_for (std::chrono::milliseconds (10));
    EXPECT_TRUE (call.isDone());
    ASSERT_TRUE (call.finish());

    EXPECT_FALSE (p.undoManager.canUndo());
    EXPECT_EQ (p.undoManager.getNumActionsInCurrentTransaction(), 0);

    const auto xml = juce::AudioProcessor::getXmlFromBinary (block.getData(), (int) block.getSize());
    ASSERT_NE (xml, nullptr);
    auto* width = xml->getChildByAttribute ("id", "width");
    ASSERT_NE (width, nullptr);
    EXPECT_EQ (width->getDoubleAttribute ("value"), 150.0);
}

TEST (HostThreads, TheStateKeepsTheParameterStatesLayoutByteForByte)
{
    // What the state was before it stopped going through the parameter state's tree.
    auto throughTheTree = [] (TorvalProcessor& p)
    {
        auto state = p.copyPresetState();
        state.appendChild (p.midiMap->createTree(), nullptr);
        juce::MemoryBlock block;
        juce::AudioProcessor::copyXmlToBinary (*state.createXml(), block);
        return block;
    };

    TorvalProcessor fresh;
    TorvalProcessor moved;
    moveEveryParameter (moved, 21);
    moved.loadFactoryPreset (40);
    moveEveryParameter (moved, 22);
    moved.midiMap->map[130] = 5;
    for (auto* p : { &fresh, &moved })
    {
        juce::MemoryBlock block;
        p->getStateInformation (block);
        EXPECT_EQ (block, throughTheTree (*p));
    }
}

TEST (HostThreads, AProgramChosenInsideProcessBlockWaitsForTheTimer)
{
    TorvalProcessor p;
    p.setPlayConfigDetails (2, 2, 44100.0, 512);
    p.prepareToPlay (44100.0, 512);

    // A host reacting to a parameter the audio thread moved (here through a MIDI link) by choosing a program.
    p.midiMap->map[7] = 34 + 1; // channel 1, CC 7 -> width
    auto& width = *p.getParameters()[34];
    ProgramOnParameterChange listener (p);
    width.addListener (&listener);

    juce::AudioBuffer<float> buffer (2, 512);
    buffer.clear();
    juce::MidiBuffer midi;
    midi.addEvent (juce::MidiMessage::controllerEvent (1, 7, 20), 0);
    p.processBlock (buffer, midi);
    width.removeListener (&listener);

    EXPECT_EQ (p.getCurrentProgram(), 0);
    EXPECT_EQ (p.presetName, "Default (Flat)");

    p.timerCallback();
    EXPECT_EQ (p.getCurrentProgram(), 7);
    EXPECT_EQ (p.presetName, getFactoryPresets()[7].name);
}

TEST (HostThreads, DeactivationAppliesWhatTheLastBlockLeftForTheTimer)
{
    // Hosts terminate the wrapper right after deactivating the plug-in; a program change the timer
    // applied then would reach parameter objects the wrapper is freeing.
    TorvalProcessor p;
    p.setPlayConfigDetails (2, 2, 44100.0, 512);
    p.prepareToPlay (44100.0, 512);

    juce::AudioBuffer<float> buffer (2, 512);
    buffer.clear();
    juce::MidiBuffer midi;
    midi.addEvent (juce::MidiMessage::programChange (1, 12), 0);
    p.processBlock (buffer, midi);

    p.releaseResources();
    EXPECT_EQ (p.getCurrentProgram(), 12);
    EXPECT_EQ (p.presetName, getFactoryPresets()[12].name);
    EXPECT_EQ (p.midiMap->pendingProgram.load(), -1);

    const auto undo = p.undoManager.getUndoDescriptions();
    p.timerCallback();
    EXPECT_EQ (p.undoManager.getUndoDescriptions(), undo);
}
