/*
 * Exercises every path that moves a whole sound into or out of the processor: factory programs,
 * user preset files, the host state block, the preset folders, the A/B slots and per-module value
 * sets. Each test builds its own processor, changes it with the StateTestSupport helpers, and
 * compares the result with table values or with a StateSnapshot taken earlier. The same rules
 * recur throughout: loads leave bypass and levelMatch alone, non-finite stored values fall back to
 * defaults, genre and program indices are clamped, and rejected input leaves the snapshot
 * unchanged.
 */
#include <gtest/gtest.h>

#include "StateTestSupport.h"
#include "presets/FactoryPresets.h"
#include "processor/ModuleTables.h"

#include <limits>

namespace
{
    // The folder is created first so replaceWithText has a directory to write into. The file is
    // named after the preset with the ".velmtorval" extension, and loading it later takes the
    // preset name from this file name.
    juce::File writeUserPreset (const juce::String& name, const juce::String& text)
    {
        auto folder = TorvalProcessor::getUserPresetFolder();
        folder.createDirectory();
        auto file = folder.getChildFile (name + ".velmtorval");
        file.replaceWithText (text);
        return file;
    }

    juce::File writeUserPreset (const juce::String& name, const juce::XmlElement& xml)
    {
        return writeUserPreset (name, xml.toString());
    }

    // A parameter listed in the factory row must hold the row's value, snapped to its range grid.
    // Any parameter the row leaves out must be back at its default. The monitoring switches are
    // skipped because programs keep them. If the row lists an id twice, the break keeps the first
    // entry.
    void expectEveryParameterFromRow (TorvalProcessor& p, const FactoryPreset& row)
    {
        for (auto* param : p.getParameters())
        {
            const auto id = dynamic_cast<juce::RangedAudioParameter*> (param)->getParameterID();
            if (id == "bypass" || id == "levelMatch")
                continue;
            auto expected = defaultOf (p, id);
            for (const auto& v : row.values)
                if (v.id == id)
                {
                    expected = snapped (p, id, v.value);
                    break;
                }
            EXPECT_FLOAT_EQ (getParam (p, id), expected) << row.name << " " << id;
        }
    }
}

//==============================================================================
TEST (FactoryPresets, EachProgramSetsItsRowAndDefaultsAndKeepsMonitoring)
{
    TorvalProcessor p;
    const auto& table = getFactoryPresets();
    ASSERT_EQ (p.getNumPrograms(), (int) table.size());
    // A marker value: if it is still there after every program change, loading programs does not
    // write a status message.
    p.statusMessage = "untouched";

    for (int i = 0; i < (int) table.size(); ++i)
    {
        // Each program is loaded over a changed state with both monitoring switches on. The row
        // check only passes if the program writes every parameter and leaves bypass and levelMatch
        // untouched.
        moveEveryParameter (p, i);
        setParam (p, "bypass", 1.0f);
        setParam (p, "levelMatch", 1.0f);

        p.setCurrentProgram (i);

        expectEveryParameterFromRow (p, table[(size_t) i]);
        EXPECT_EQ (getParam (p, "bypass"), 1.0f);
        EXPECT_EQ (getParam (p, "levelMatch"), 1.0f);
        EXPECT_EQ (p.presetName, table[(size_t) i].name);
        EXPECT_EQ (p.genreIndex.load(), table[(size_t) i].genre);
        EXPECT_EQ (p.getCurrentProgram(), i);
    }
    EXPECT_EQ (p.statusMessage, "untouched");
}

TEST (FactoryPresets, ProgramsOutsideTheListChangeNothing)
{
    TorvalProcessor p;
    moveEveryParameter (p, 1);
    // copyState flushes the parameter values into the state tree, and the history is cleared, so
    // the snapshot records a settled state that a no-op call must reproduce.
    p.apvts.copyState();
    p.undoManager.clearUndoHistory();
    p.statusMessage = "kept";
    const auto before = StateSnapshot::of (p);

    // The bad indices are -1, one past the last program, and a far larger number. Both entry
    // points, setCurrentProgram and loadFactoryPreset, are tried with each.
    for (int index : { -1, p.getNumPrograms(), 1000 })
    {
        p.setCurrentProgram (index);
        p.loadFactoryPreset (index);
        EXPECT_TRUE (StateSnapshot::of (p) == before) << index;
    }
}

//==============================================================================
TEST (UserPresets, LoadUnderTheFileNameWithDefaultsForWhatIsMissing)
{
    TorvalProcessor p;
    moveEveryParameter (p, 2);
    setParam (p, "bypass", 1.0f);
    setParam (p, "levelMatch", 0.0f);

    // No limCeiling; bypass and levelMatch in the file are ignored.
    const auto xml = makeStateXml ({ { "width", "150" }, { "lowGain", "3.5" }, { "bypass", "0" }, { "levelMatch", "1" } },
                                   { { "program", "3" }, { "factory", "7" }, { "presetName", "Something Else" } });
    // The file's program attribute becomes the genre (3) and its factory attribute becomes the
    // current program (7). The presetName attribute is ignored in favour of the file name.
    ASSERT_TRUE (p.loadUserPreset (writeUserPreset ("Late Mix", *xml)));

    EXPECT_EQ (p.presetName, "Late Mix");
    EXPECT_EQ (p.genreIndex.load(), 3);
    EXPECT_EQ (p.getCurrentProgram(), 7);
    EXPECT_FLOAT_EQ (getParam (p, "width"), 150.0f);
    EXPECT_FLOAT_EQ (getParam (p, "lowGain"), 3.5f);
    // limCeiling is not in the file, so it takes its default rather than keeping its changed
    // value.
    EXPECT_FLOAT_EQ (getParam (p, "limCeiling"), -1.0f);
    EXPECT_FLOAT_EQ (getParam (p, "compThresh"), defaultOf (p, "compThresh"));
    // bypass and levelMatch keep the values set before the load, even though the file stores the
    // opposite values.
    EXPECT_EQ (getParam (p, "bypass"), 1.0f);
    EXPECT_EQ (getParam (p, "levelMatch"), 0.0f);
}

TEST (UserPresets, ValuesThatAreNotFiniteNumbersTakeTheDefault)
{
    // Each spelling parses as non-finite; 1e999 and -1e999 overflow float to infinity. A fresh
    // processor per case keeps the cases independent, and lowGain shows the rest of the file still
    // loads.
    for (const char* bad : { "nan", "NaN", "inf", "-inf", "1e999", "-1e999" })
    {
        TorvalProcessor p;
        setParam (p, "width", 50.0f);
        setParam (p, "lowGain", 5.0f);
        const auto xml = makeStateXml ({ { "width", bad }, { "lowGain", "-2" } });
        ASSERT_TRUE (p.loadUserPreset (writeUserPreset ("Odd", *xml))) << bad;

        EXPECT_FLOAT_EQ (getParam (p, "width"), defaultOf (p, "width")) << bad;
        EXPECT_FLOAT_EQ (getParam (p, "lowGain"), -2.0f) << bad;
    }
}

TEST (UserPresets, StoredGenreAndProgramAreClamped)
{
    struct Case { const char* program; const char* factory; int genre, currentProgram; };
    // The genre comes from program and is clamped to 0..5: 9 becomes 5, -1 becomes 0, and "abc"
    // becomes 0. With a factory attribute, the current program is clamped to the program list, so
    // 500 becomes 124 and -3 becomes 0. Without one, it follows the program value: 9 stays 9 and
    // -1 becomes 0.
    const Case cases[] = {
        { "9", nullptr, 5, 9 },
        { "-1", nullptr, 0, 0 },
        { "2", "500", 2, 124 },
        { "4", "-3", 4, 0 },
        { "abc", nullptr, 0, 0 },
    };
    for (const auto& c : cases)
    {
        TorvalProcessor p;
        auto xml = makeStateXml ({ { "width", "120" } }, { { "program", c.program } });
        if (c.factory != nullptr)
            xml->setAttribute ("factory", c.factory);
        ASSERT_TRUE (p.loadUserPreset (writeUserPreset ("Case", *xml)));
        EXPECT_EQ (p.genreIndex.load(), c.genre) << c.program;
        EXPECT_EQ (p.getCurrentProgram(), c.currentProgram) << c.program << " / " << (c.factory ? c.factory : "-");
    }
}

TEST (UserPresets, UnreadableOrForeignFilesChangeNothing)
{
    TorvalProcessor p;
    moveEveryParameter (p, 3);
    p.apvts.copyState();
    p.undoManager.clearUndoHistory();
    const auto before = StateSnapshot::of (p);

    // Would set width through an entity if the DTD were honoured.
    const juce::String withDoctype = "<?xml version=\"1.0\"?><!DOCTYPE PARAMS [<!ENTITY w \"150\">]>"
                                     "<PARAMS><PARAM id=\"width\" value=\"&w;\"/></PARAMS>";
    // The cases cover a missing file, plain text, an empty file, a foreign root element, a
    // document with an inline DTD, and a PARAMS root that is never closed. Each must make
    // loadUserPreset return false.
    const juce::File files[] = {
        TorvalProcessor::getUserPresetFolder().getChildFile ("Missing.velmtorval"),
        writeUserPreset ("Not Xml", "this is not a preset"),
        writeUserPreset ("Empty", ""),
        writeUserPreset ("Midi", "<MIDI_MAP><LINK cc=\"1\"/></MIDI_MAP>"),
        writeUserPreset ("Doctype", withDoctype),
        writeUserPreset ("Cut", "<PARAMS program=\"1\"><PARAM id=\"width\" value=\"150\"/>"),
    };
    for (const auto& f : files)
    {
        EXPECT_FALSE (p.loadUserPreset (f)) << f.getFileName();
        // A failed load must leave values, identity and history exactly as they were, with no
        // partial application.
        EXPECT_TRUE (StateSnapshot::of (p) == before) << f.getFileName();
    }
}

//==============================================================================
TEST (HostState, FreshBlockHasTheDocumentedLayout)
{
    TorvalProcessor p;
    juce::MemoryBlock block;
    p.getStateInformation (block);

    // The header is 4 magic bytes plus a 4-byte length, and a terminating zero follows the text.
    // That makes 9 bytes, so a larger block holds at least one text byte.
    ASSERT_GT (block.getSize(), 9u);
    const auto* bytes = static_cast<const char*> (block.getData());
    EXPECT_EQ (juce::String (bytes, 4), "VC2!");
    // The stored length counts only the UTF-8 text. For example, a 1000-byte block stores 991.
    EXPECT_EQ (juce::ByteOrder::littleEndianInt (bytes + 4), (juce::uint32) block.getSize() - 9);
    EXPECT_EQ (bytes[block.getSize() - 1], 0);

    // The text starts after the 8 header bytes and ends at the terminating zero.
    const juce::String text (juce::CharPointer_UTF8 (bytes + 8));
    EXPECT_TRUE (text.startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?> <PARAMS ")) << text.substring (0, 80);
    // The XML is written on a single line: the declaration, a space, then the PARAMS root.
    EXPECT_FALSE (text.containsChar ('\n'));

    const auto xml = juce::parseXML (text);
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getStringAttribute ("program"), "0");
    EXPECT_EQ (xml->getStringAttribute ("factory"), "0");
    EXPECT_EQ (xml->getStringAttribute ("presetName"), "Default (Flat)");
    EXPECT_EQ (xml->getStringAttribute ("version"), "0.1.227");
    // 44 children: the 43 PARAM elements in layout order, then MIDI_MAP as the last child at index
    // 43.
    EXPECT_EQ (xml->getNumChildElements(), 44);
    int params = 0;
    for (auto* child : xml->getChildIterator())
        params += child->hasTagName ("PARAM") ? 1 : 0;
    EXPECT_EQ (params, 43);
    EXPECT_TRUE (xml->getChildElement (43)->hasTagName ("MIDI_MAP"));
}

TEST (HostState, RestoresEverythingIntoAnotherInstanceAndClearsItsHistory)
{
    TorvalProcessor a;
    moveEveryParameter (a, 4);
    a.genreIndex = 3;
    a.currentProgram = 17;
    a.presetName = "Mine";
    juce::MemoryBlock block;
    a.getStateInformation (block);

    TorvalProcessor b;
    // Loading a program leaves an undo step in b's history, so the test can prove the restore
    // clears it.
    b.loadFactoryPreset (0);
    ASSERT_TRUE (b.undoManager.canUndo());
    restoreHostState (b, block);

    for (int i = 0; i < a.getParameters().size(); ++i)
    {
        const auto id = paramAt (a, i).getParameterID();
        EXPECT_EQ (getParam (b, id), getParam (a, id)) << id;
    }
    EXPECT_EQ (b.genreIndex.load(), 3);
    EXPECT_EQ (b.getCurrentProgram(), 17);
    EXPECT_EQ (b.presetName, "Mine");
    // copyState flushes pending values first, so canUndo reflects every change the restore made.
    b.apvts.copyState();
    EXPECT_FALSE (b.undoManager.canUndo());
}

TEST (HostState, IdentityIsReadWithDefaultsAndClamped)
{
    struct Case { const char* program; const char* factory; const char* name; int genre, currentProgram; juce::String expectedName; };
    // The genre clamps as in user presets. A missing factory gives program 0, and factory 125
    // clamps to 124. A missing presetName takes the name of the selected factory program, for
    // example "Flat" for program 0 and "Slicer Rasp" for 124. A stored name is kept as written.
    const Case cases[] = {
        { "9", "2", "X", 5, 2, "X" },
        { "-1", nullptr, nullptr, 0, 0, "Flat" },
        { "-1", nullptr, "Kept", 0, 0, "Kept" },
        { "1", "7", nullptr, 1, 7, getFactoryPresets()[7 % getFactoryPresets().size()].name },
        { "1", "125", nullptr, 1, 124, "Slicer Rasp" },
        { "1", "-5", "Y", 1, 0, "Y" },
    };
    for (const auto& c : cases)
    {
        TorvalProcessor p;
        auto xml = makeStateXml ({ { "width", "120" } }, { { "program", c.program } });
        if (c.factory != nullptr) xml->setAttribute ("factory", c.factory);
        if (c.name != nullptr) xml->setAttribute ("presetName", c.name);
        restoreHostState (p, hostStateOf (*xml));

        EXPECT_EQ (p.genreIndex.load(), c.genre) << c.program;
        EXPECT_EQ (p.getCurrentProgram(), c.currentProgram) << c.program;
        EXPECT_EQ (p.presetName, c.expectedName) << c.program;
        EXPECT_FLOAT_EQ (getParam (p, "width"), 120.0f);
    }
}

TEST (HostState, AFullMidiMapTravelsWithTheState)
{
    TorvalProcessor a;
    // 1 + slot % 43 cycles through 1 to 43, so slot 43 holds 1 again and every slot has a value
    // the restore must bring back.
    for (int slot = 0; slot < MidiMap::numSlots; ++slot)
        a.midiMap->map[(size_t) slot] = 1 + slot % 43;
    juce::MemoryBlock block;
    a.getStateInformation (block);

    TorvalProcessor b;
    restoreHostState (b, block);
    for (int slot = 0; slot < MidiMap::numSlots; ++slot)
        ASSERT_EQ (b.midiMap->map[(size_t) slot].load(), 1 + slot % 43) << slot;
}

TEST (HostState, NonFiniteValuesTakeTheDefault)
{
    TorvalProcessor p;
    setParam (p, "width", 50.0f);
    setParam (p, "limGain", 6.0f);
    setParam (p, "satMix", 20.0f);
    // The set covers NaN, infinity and a decimal string that overflows float. lowGain shows that
    // valid entries in the same block still apply.
    const auto xml = makeStateXml ({ { "width", "nan" }, { "limGain", "inf" }, { "satMix", "1e999" }, { "lowGain", "2" } });
    restoreHostState (p, hostStateOf (*xml));

    EXPECT_FLOAT_EQ (getParam (p, "width"), defaultOf (p, "width"));
    EXPECT_FLOAT_EQ (getParam (p, "limGain"), defaultOf (p, "limGain"));
    EXPECT_FLOAT_EQ (getParam (p, "satMix"), defaultOf (p, "satMix"));
    EXPECT_FLOAT_EQ (getParam (p, "lowGain"), 2.0f);
}

TEST (HostState, TextWithADoctypeIsIgnored)
{
    TorvalProcessor p;
    const auto before = StateSnapshot::of (p);
    // The entity would set width to 150 if the DTD were honoured. The whole block must be ignored
    // instead, including program="2".
    const juce::String text = "<?xml version=\"1.0\"?><!DOCTYPE PARAMS [<!ENTITY w \"150\">]>"
                              "<PARAMS program=\"2\"><PARAM id=\"width\" value=\"&w;\"/></PARAMS>";
    juce::MemoryOutputStream out;
    // JUCE's OutputStream::writeInt writes little-endian, which matches the header layout read
    // back by the fresh-block test.
    out.writeInt (0x21324356);
    out.writeInt ((int) text.getNumBytesAsUTF8());
    out << text;
    out.writeByte (0);
    p.setStateInformation (out.getData(), (int) out.getDataSize());
    EXPECT_TRUE (StateSnapshot::of (p) == before);
}

TEST (HostState, ForeignRootLeavesParametersAndIdentity)
{
    TorvalProcessor p;
    setParam (p, "width", 150.0f);
    p.apvts.copyState();
    const auto before = StateSnapshot::of (p);

    // Only a PARAMS root is accepted. Under any other root, neither the PARAM child nor the
    // program attribute may take effect.
    juce::XmlElement root ("OTHER");
    root.setAttribute ("program", 3);
    auto* param = root.createNewChildElement ("PARAM");
    param->setAttribute ("id", "width");
    param->setAttribute ("value", 40);
    root.createNewChildElement ("MIDI_MAP");
    restoreHostState (p, hostStateOf (root));

    EXPECT_TRUE (StateSnapshot::of (p) == before);
}

//==============================================================================
TEST (PresetFolders, LiveUnderMorvaneInTheMusicFolder)
{
    // Presets live in "Presets" and module templates in a folder named after the module. An index
    // outside the modules gives the "Templates" folder itself.
    const auto base = juce::File::getSpecialLocation (juce::File::userMusicDirectory).getChildFile ("Morvane").getChildFile ("VELM TORVAL");
    EXPECT_EQ (TorvalProcessor::getUserPresetFolder(), base.getChildFile ("Presets"));
    EXPECT_EQ (TorvalProcessor::getTemplateFolder (0), base.getChildFile ("Templates").getChildFile ("EQ"));
    EXPECT_EQ (TorvalProcessor::getTemplateFolder (2), base.getChildFile ("Templates").getChildFile ("MULTIBAND"));
    EXPECT_EQ (TorvalProcessor::getTemplateFolder (5), base.getChildFile ("Templates").getChildFile ("LIMITER"));
    EXPECT_EQ (TorvalProcessor::getTemplateFolder (6), base.getChildFile ("Templates"));
    EXPECT_EQ (TorvalProcessor::getTemplateFolder (-1), base.getChildFile ("Templates"));
    // Asking for the folders only computes paths; it must not create them on disk.
    EXPECT_FALSE (base.exists());
}

//==============================================================================
TEST (AbSlots, FirstSwitchKeepsTheSoundAndClearsTheHistory)
{
    TorvalProcessor p;
    p.loadFactoryPreset (0);
    setParam (p, "width", 140.0f);
    p.presetName = "Work";
    const auto before = StateSnapshot::of (p);

    // On the first switch, slot A is captured from the current sound and slot B starts as a copy
    // of it, so nothing audible changes.
    p.selectAbSlot (1);

    const auto after = StateSnapshot::of (p);
    EXPECT_EQ (after.values, before.values);
    EXPECT_EQ (after.name, "Work");
    EXPECT_EQ (after.genre, before.genre);
    EXPECT_EQ (after.program, before.program);
    EXPECT_EQ (p.activeAbSlot, 1);
    EXPECT_TRUE (p.abSlots[0].isValid());
    EXPECT_TRUE (p.abSlots[1].isValid());
    EXPECT_EQ (p.statusMessage, "Now on B. Tip: turn Level Match on for a fair comparison.");
    // copyState flushes pending values before the history check. Both undo and redo must be empty
    // after a switch.
    p.apvts.copyState();
    EXPECT_FALSE (p.undoManager.canUndo());
    EXPECT_FALSE (p.undoManager.canRedo());
}

TEST (AbSlots, SwitchingBringsBackEachSlotButKeepsMonitoring)
{
    TorvalProcessor p;
    moveEveryParameter (p, 5);
    setParam (p, "bypass", 0.0f);
    setParam (p, "levelMatch", 0.0f);
    p.presetName = "Sound A";
    p.genreIndex = 2;
    const auto soundA = StateSnapshot::of (p);

    p.selectAbSlot (1);
    moveEveryParameter (p, 6);
    p.presetName = "Sound B";
    p.genreIndex = 4;
    setParam (p, "bypass", 1.0f);
    setParam (p, "levelMatch", 1.0f);
    const auto soundB = StateSnapshot::of (p);

    p.selectAbSlot (0);
    auto now = StateSnapshot::of (p);
    // The loop stops two entries short of the end. Those last two entries are bypass and
    // levelMatch, which are checked separately because switching slots keeps the live monitoring
    // values.
    for (size_t i = 0; i + 2 < now.values.size(); ++i)
        EXPECT_EQ (now.values[i], soundA.values[i]) << i;
    EXPECT_EQ (getParam (p, "bypass"), 1.0f);
    EXPECT_EQ (getParam (p, "levelMatch"), 1.0f);
    EXPECT_EQ (now.name, "Sound A");
    EXPECT_EQ (now.genre, 2);
    EXPECT_EQ (p.statusMessage, "Now on A. Tip: turn Level Match on for a fair comparison.");

    setParam (p, "bypass", 0.0f);
    p.selectAbSlot (1);
    now = StateSnapshot::of (p);
    for (size_t i = 0; i + 2 < now.values.size(); ++i)
        EXPECT_EQ (now.values[i], soundB.values[i]) << i;
    EXPECT_EQ (getParam (p, "bypass"), 0.0f);
    EXPECT_EQ (now.name, "Sound B");
    p.apvts.copyState();
    EXPECT_FALSE (p.undoManager.canUndo());
}

TEST (AbSlots, TheActiveSlotOrAnotherNumberChangesNothing)
{
    TorvalProcessor p;
    p.statusMessage = "kept";
    setParam (p, "width", 130.0f);
    const auto before = StateSnapshot::of (p);
    // Slot 0 is already active, and -1, 2 and 99 are not slots. None of them may capture a slot,
    // which slot 0 staying invalid shows.
    for (int slot : { 0, -1, 2, 99 })
    {
        p.selectAbSlot (slot);
        EXPECT_TRUE (StateSnapshot::of (p) == before) << slot;
        EXPECT_FALSE (p.abSlots[0].isValid());
    }
}

TEST (AbSlots, AuditionedValuesStayAndGoIntoTheSlotBeingLeft)
{
    TorvalProcessor p;
    p.suggestions.resize (2);
    p.suggestions[1].auditioning = true;
    p.suggestions[1].changes.push_back ({ "width", 100.0f, 160.0f });
    setParam (p, "width", 160.0f);

    // Switching ends the audition without reverting it: width stays at the auditioned 160, and
    // slot A stores 160 rather than the suggestion's earlier 100.
    p.selectAbSlot (1);
    EXPECT_FALSE (p.suggestions[1].auditioning);
    EXPECT_FLOAT_EQ (getParam (p, "width"), 160.0f);
    EXPECT_FLOAT_EQ ((float) p.abSlots[0].getChildWithProperty ("id", "width").getProperty ("value"), 160.0f);
}

TEST (AbSlots, ASlotWithNonFiniteValuesRestoresDefaults)
{
    // Slots can be written from outside (the assistant's Auto-Master).
    TorvalProcessor p;
    setParam (p, "width", 170.0f);
    p.abSlots[1] = juce::ValueTree::fromXml (*makeStateXml ({ { "width", "nan" }, { "lowGain", "1" } }));
    p.selectAbSlot (1);
    // The NaN width falls back to its default instead of keeping 170, while the valid lowGain
    // applies.
    EXPECT_FLOAT_EQ (getParam (p, "width"), defaultOf (p, "width"));
    EXPECT_FLOAT_EQ (getParam (p, "lowGain"), 1.0f);
}

//==============================================================================
TEST (ModuleValues, SetOnlyTheirModuleWithTheLastEntryWinning)
{
    TorvalProcessor p;
    moveEveryParameter (p, 8);
    p.presetName = "Keep";
    p.genreIndex = 3;
    p.currentProgram = 40;
    const auto compThresh = getParam (p, "compThresh");
    const auto width = getParam (p, "width");
    p.apvts.copyState();
    p.undoManager.beginNewTransaction ("OUTER");
    p.suggestions.resize (1);
    p.suggestions[0].auditioning = true;

    // The list targets EQ. lowGain appears twice and the later 5 wins. compThresh belongs to GLUE
    // and is ignored. The NaN midGain is dropped, so the earlier 2 stands.
    p.applyModuleValues (velm::torval::Module::eq,
                         { { "lowGain", 3.0f }, { "lowGain", 5.0f }, { "compThresh", -30.0f },
                           { "midGain", 2.0f }, { "midGain", std::numeric_limits<float>::quiet_NaN() } },
                         "Warmth");

    EXPECT_FLOAT_EQ (getParam (p, "lowGain"), 5.0f);
    EXPECT_FLOAT_EQ (getParam (p, "midGain"), 2.0f);
    // EQ parameters missing from the list are reset to their defaults, which switches eqOn back
    // on.
    for (const char* id : { "eqOn", "lowCut", "lowFreq", "midFreq", "midQ", "highFreq", "highGain" })
        EXPECT_FLOAT_EQ (getParam (p, id), defaultOf (p, id)) << id;
    EXPECT_EQ (getParam (p, "eqOn"), 1.0f);
    // Parameters outside the module keep their changed values.
    EXPECT_FLOAT_EQ (getParam (p, "compThresh"), compThresh);
    EXPECT_FLOAT_EQ (getParam (p, "width"), width);
    // The status is the module name, a colon and the given label.
    EXPECT_EQ (p.statusMessage, "EQ: Warmth");
    EXPECT_EQ (p.presetName, "Keep");
    EXPECT_EQ (p.genreIndex.load(), 3);
    EXPECT_EQ (p.getCurrentProgram(), 40);
    EXPECT_FALSE (p.suggestions[0].auditioning);

    // The values join the step the caller opened.
    p.apvts.copyState();
    EXPECT_EQ (p.undoManager.getUndoDescription(), "OUTER");
}

TEST (ModuleValues, EdgeCases)
{
    struct Case { int module; std::vector<ParamValue> values; const char* id; float expected; const char* status; };
    // LIMITER resets targetLufs to its default -14 because it is in the limiter's module list.
    // Width 250 clamps to its maximum 200. An empty GLUE list still resets compOn to 1. An
    // infinite satDrive gives the default 3. Modules 6 and -1 change nothing, and the status stays
    // "before".
    const Case cases[] = {
        { velm::torval::Module::limiter, { { "limGain", 4.0f } }, "targetLufs", -14.0f, "LIMITER: T" },
        { velm::torval::Module::stereo, { { "width", 250.0f } }, "width", 200.0f, "STEREO: T" },
        { velm::torval::Module::glue, {}, "compOn", 1.0f, "GLUE: T" },
        { velm::torval::Module::saturate, { { "satDrive", std::numeric_limits<float>::infinity() } }, "satDrive", 3.0f, "SATURATE: T" },
        { 6, { { "width", 50.0f } }, "width", 150.0f, "before" },
        { -1, { { "width", 50.0f } }, "width", 150.0f, "before" },
    };
    for (const auto& c : cases)
    {
        TorvalProcessor p;
        setParam (p, "targetLufs", -9.0f);
        setParam (p, "width", 150.0f);
        setParam (p, "compOn", 0.0f);
        setParam (p, "satDrive", 8.0f);
        p.statusMessage = "before";
        p.applyModuleValues (c.module, c.values, "T");
        EXPECT_FLOAT_EQ (getParam (p, c.id), c.expected) << c.module << " " << c.id;
        EXPECT_EQ (p.statusMessage, c.status) << c.module;
    }
}

TEST (HostState, RestoringASavedStateGivesTheSameBytesBackAfterEveryProgram)
{
    // A host checks a restore by saving again: every value must come back to the very same float,
    // also those a program set on a logarithmic range.
    TorvalProcessor p;
    for (int program = 0; program < p.getNumPrograms(); ++program)
    {
        // Each program is saved, then the processor is changed and the saved block restored.
        // Saving again must give an identical block, so no value can drift through the normalised
        // conversion.
        p.loadFactoryPreset (program);
        juce::MemoryBlock saved;
        p.getStateInformation (saved);
        moveEveryParameter (p, program);
        restoreHostState (p, saved);

        juce::MemoryBlock again;
        p.getStateInformation (again);
        EXPECT_TRUE (again == saved) << p.getProgramName (program);
    }
}
