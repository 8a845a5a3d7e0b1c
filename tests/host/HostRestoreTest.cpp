// A session saved by the host comes back as it was saved, whatever the host did with the program
// parameter, MIDI program changes or the parameters before the save and between save and restore.
#include <gtest/gtest.h>

#include "PluginHost.h"

#include <map>
#include <thread>

namespace
{
    constexpr double rate = 48000.0;
    constexpr int blockSize = 512;
    constexpr int numPrograms = 125;

    juce::AudioProcessorParameter* programParameter (juce::AudioPluginInstance& plugin)
    {
        for (auto* p : plugin.getParameters())
            if (p->getName (100) == "Program")
                return p;
        return nullptr;
    }

    // The host's own view of the 43 parameters, as its lanes and generic controls show them.
    std::vector<float> hostView (juce::AudioPluginInstance& plugin)
    {
        std::vector<float> values;
        for (auto* p : host::ownParameters (plugin))
            values.push_back (p->getValue());
        return values;
    }

    // A random value the parameter holds as it is: the value of its own text (a switch is on or off,
    // a gain a whole step), so that the host's view and the plug-in's value can agree exactly.
    void setRandomValues (juce::AudioPluginInstance& plugin, juce::Random& rng)
    {
        for (auto* p : host::ownParameters (plugin))
            p->setValue (p->getValueForText (p->getText (rng.nextFloat(), 100)));
    }

    // Noise blocks on a thread of their own, as a DAW's audio thread; each block may carry a MIDI
    // program change.
    // Returns the last program sent, or -1.
    int processBlocks (juce::AudioPluginInstance& plugin, juce::Random& rng, int count, bool midiPrograms)
    {
        int lastProgram = -1;
        std::thread audio ([&]
        {
            juce::AudioBuffer<float> buffer (2, blockSize);
            juce::MidiBuffer midi;
            for (int block = 0; block < count; ++block)
            {
                for (int ch = 0; ch < 2; ++ch)
                    for (int i = 0; i < blockSize; ++i)
                        buffer.setSample (ch, i, 0.25f * (rng.nextFloat() * 2.0f - 1.0f));
                midi.clear();
                if (midiPrograms)
                {
                    lastProgram = rng.nextInt (numPrograms);
                    midi.addEvent (juce::MidiMessage::programChange (1, lastProgram), rng.nextInt (blockSize));
                }
                plugin.processBlock (buffer, midi);
            }
        });
        audio.join();
        return lastProgram;
    }

    std::map<juce::String, double> valuesOf (const juce::XmlElement& state)
    {
        std::map<juce::String, double> values;
        for (auto* child : state.getChildWithTagNameIterator ("PARAM"))
            values[child->getStringAttribute ("id")] = child->getDoubleAttribute ("value");
        return values;
    }

    void expectSameValues (const std::map<juce::String, double>& actual, const std::map<juce::String, double>& expected)
    {
        EXPECT_EQ (actual.size(), expected.size());
        for (const auto& [id, value] : expected)
        {
            const auto found = actual.find (id);
            ASSERT_NE (found, actual.end()) << id;
            EXPECT_EQ (found->second, value) << id;
        }
    }

    struct Identity
    {
        juce::String presetName;
        int factory = -1, genre = -1;
        bool operator== (const Identity& o) const { return presetName == o.presetName && factory == o.factory && genre == o.genre; }
    };

    Identity identityOf (const juce::XmlElement& state)
    {
        return { state.getStringAttribute ("presetName"), state.getIntAttribute ("factory", -1), state.getIntAttribute ("program", -1) };
    }

    void expectSameView (const std::vector<float>& actual, const std::vector<float>& expected, juce::AudioPluginInstance& plugin)
    {
        ASSERT_EQ (actual.size(), expected.size());
        const auto params = host::ownParameters (plugin);
        int wrong = 0;
        for (size_t i = 0; i < actual.size(); ++i)
        {
            EXPECT_NEAR (actual[i], expected[i], 1e-5) << params[(int) i]->getName (100);
            wrong += std::abs (actual[i] - expected[i]) > 1e-5 ? 1 : 0;
        }
        EXPECT_EQ (wrong, 0);
    }

    enum class Request { none, programParameter, midiPrograms };

    // 1. random parameters (and a program request), blocks, message loop; 2. the host reads its view and
    // saves; 3. other random values (and maybe a program request), blocks, message loop; 4. restore.
    void runSaveAndRestore (int seed, Request beforeSave, Request afterSave)
    {
        SCOPED_TRACE ("seed " + juce::String (seed));
        juce::Random rng (seed);
        auto plugin = host::load (rate, blockSize);
        ASSERT_NE (plugin, nullptr);
        plugin->prepareToPlay (rate, blockSize);
        auto* program = programParameter (*plugin);
        ASSERT_NE (program, nullptr);

        auto step = [&] (Request request)
        {
            setRandomValues (*plugin, rng);
            if (request == Request::programParameter)
                program->setValue (rng.nextFloat());
            processBlocks (*plugin, rng, 4, request == Request::midiPrograms);
            host::pumpMessages (200);
        };

        step (beforeSave);
        const auto viewBefore = hostView (*plugin);
        juce::MemoryBlock saved;
        plugin->getStateInformation (saved);
        const auto savedState = host::pluginState (*plugin);
        ASSERT_NE (savedState, nullptr);

        step (afterSave);
        plugin->setStateInformation (saved.getData(), (int) saved.getSize());
        host::pumpMessages (100);

        // What the host showed before the save, the plug-in held and saved, and holds again now.
        expectSameView (hostView (*plugin), viewBefore, *plugin);
        const auto restored = host::pluginState (*plugin);
        ASSERT_NE (restored, nullptr);
        expectSameValues (valuesOf (*restored), valuesOf (*savedState));
        EXPECT_TRUE (identityOf (*restored) == identityOf (*savedState)) << restored->getStringAttribute ("presetName")
                                                                           << " / " << savedState->getStringAttribute ("presetName");
        EXPECT_EQ (plugin->getCurrentProgram(), savedState->getIntAttribute ("factory"));
        plugin->releaseResources();
    }

    // The save and restore with the program moved by `how` before the save, after it, and both.
    void runBeforeAfterAndBoth (Request how, const char* what, std::initializer_list<int> seeds)
    {
        const std::pair<Request, Request> cases[] {
            { how, Request::none },
            { Request::none, how },
            { how, how },
        };
        for (const auto& [before, after] : cases)
            for (int seed : seeds)
            {
                SCOPED_TRACE (juce::String (what) + (before != Request::none ? " before the save" : "")
                              + (after != Request::none ? " after the save" : ""));
                runSaveAndRestore (seed, before, after);
            }
    }
}

TEST (HostRestore, SessionComesBackAsSavedWhateverTheProgramParameterDid)
{
    runBeforeAfterAndBoth (Request::programParameter, "program moved", { 1, 2, 3 });
}

TEST (HostRestore, SessionComesBackAsSavedAfterMidiProgramChanges)
{
    runBeforeAfterAndBoth (Request::midiPrograms, "MIDI programs", { 4, 5 });
}

TEST (HostRestore, ValidatorOrderRestoresAtOnce)
{
    // As a validator with its tests in random order: automation (random values set between blocks) or
    // fuzzing (random values, no block ever processed) leaves the parameters, the program parameter among
    // them, at random values; then the state is saved, every parameter moved, the state restored and read
    // back at once, with no message loop in between.
    for (const bool automation : { true, false })
    for (int seed : { 11, 12, 13, 14 })
    {
        SCOPED_TRACE ("seed " + juce::String (seed) + (automation ? ", after automation" : ", after fuzzing"));
        juce::Random rng (seed);
        auto plugin = host::load (44100.0, 512);
        ASSERT_NE (plugin, nullptr);
        plugin->prepareToPlay (44100.0, 512);

        auto params = host::ownParameters (*plugin);
        auto* program = programParameter (*plugin);
        ASSERT_NE (program, nullptr);
        params.add (program);
        juce::AudioBuffer<float> buffer (2, 32);
        juce::MidiBuffer midi;
        for (int slice = 0; slice < 16; ++slice)
        {
            for (int i = 0; i < 10; ++i)
                params[rng.nextInt (params.size())]->setValue (rng.nextFloat());
            if (! automation)
                continue;
            for (int ch = 0; ch < 2; ++ch)
                for (int i = 0; i < 32; ++i)
                    buffer.setSample (ch, i, rng.nextFloat() * 2.0f - 1.0f);
            plugin->processBlock (buffer, midi);
        }
        program->setValue (rng.nextFloat());

        juce::MemoryBlock saved;
        plugin->getStateInformation (saved);

        for (auto* p : host::ownParameters (*plugin))
        {
            const auto remembered = p->getValue();
            p->setValue (rng.nextFloat());
            plugin->setStateInformation (saved.getData(), (int) saved.getSize());
            EXPECT_NEAR (p->getValue(), remembered, 1e-6) << p->getName (100);
        }

        juce::MemoryBlock again;
        plugin->getStateInformation (again);
        EXPECT_TRUE (again == saved);
        plugin->releaseResources();
    }
}

TEST (HostRestore, ProgramsSentBeforeASaveAreSavedAndBeforeARestoreNeverLandAfterIt)
{
    // A MIDI program change in the very last block before the restore, with no message loop between.
    juce::Random rng (21);
    auto plugin = host::load (rate, blockSize);
    ASSERT_NE (plugin, nullptr);
    plugin->prepareToPlay (rate, blockSize);
    setRandomValues (*plugin, rng);
    processBlocks (*plugin, rng, 2, false);
    host::pumpMessages (100);

    juce::MemoryBlock saved;
    plugin->getStateInformation (saved);
    const auto savedState = host::pluginState (*plugin);
    ASSERT_NE (savedState, nullptr);

    // A program sent in the blocks just before a save is in the saved state.
    const auto sent = processBlocks (*plugin, rng, 2, true);
    const auto withProgram = host::pluginState (*plugin);
    ASSERT_NE (withProgram, nullptr);
    EXPECT_EQ (withProgram->getIntAttribute ("factory"), sent);
    EXPECT_EQ (withProgram->getStringAttribute ("presetName"), plugin->getProgramName (sent));

    processBlocks (*plugin, rng, 1, true);
    plugin->setStateInformation (saved.getData(), (int) saved.getSize());
    host::pumpMessages (200);

    const auto restored = host::pluginState (*plugin);
    ASSERT_NE (restored, nullptr);
    expectSameValues (valuesOf (*restored), valuesOf (*savedState));
    EXPECT_TRUE (identityOf (*restored) == identityOf (*savedState));

    // Setting the program parameter to the program the restore put back loads nothing.
    auto* program = programParameter (*plugin);
    ASSERT_NE (program, nullptr);
    program->setValue ((float) plugin->getCurrentProgram() / (float) (numPrograms - 1));
    host::pumpMessages (100);
    const auto after = host::pluginState (*plugin);
    ASSERT_NE (after, nullptr);
    expectSameValues (valuesOf (*after), valuesOf (*savedState));
    plugin->releaseResources();
}
