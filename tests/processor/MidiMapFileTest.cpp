/*
 * Tests how TorvalProcessor's MidiMap reads and writes its XML map file in the user's home folder.
 * Each processor reads the file once when it is constructed, and links come out as channel,
 * controller and target triples. Parameter targets are written by parameter ID, action targets as
 * indices from midiActionBase. Tests either write the file directly or fill map slots and call
 * save, then construct a fresh processor to see what is read back. Slot (channel - 1) × 128 + cc
 * holds target + 1, with 0 for an empty slot.
 */
#include <gtest/gtest.h>

#include "processor/TorvalProcessor.h"

namespace
{
    // Parameter indices of eqOn and width, used in the expected triples.
    constexpr int eqOnIndex = 1;
    constexpr int widthIndex = 34;

    juce::File mapFile()
    {
        return juce::File::getSpecialLocation (juce::File::userHomeDirectory)
            .getChildFile ("Music/Morvane/VELM TORVAL/MIDI Map.xml");
    }

    void writeMapFile (const juce::String& text)
    {
        // An ASSERT failure inside a void helper only returns from the helper; the calling test
        // carries on.
        ASSERT_TRUE (mapFile().getParentDirectory().createDirectory().wasOk());
        ASSERT_TRUE (mapFile().replaceWithText (text));
    }

    using Links = std::vector<std::tuple<int, int, int>>;

    Links linksOf (const MidiMap& map)
    {
        Links result;
        for (const auto& l : map.getLinks())
            result.emplace_back (l.channel, l.cc, l.target);
        return result;
    }

    juce::String mapDocument (const juce::String& links)
    {
        return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<MIDI_MAP>" + links + "</MIDI_MAP>\n";
    }
}

TEST (MidiMapFile, IsReadOnceAtConstruction)
{
    struct Case { const char* name; juce::String text; Links expected; };
    // Channel is clamped to 1..16 and cc to 0..127. A 32-bit wrap would turn 4294967297 into 1 and
    // 4294967296 into 0, so expecting 16 and 127 tells clamping from wrapping. Actions 0 to 2 are
    // accepted, and any DOCTYPE rejects the whole file.
    const Case cases[] = {
        { "clamped channel and controller",
          mapDocument (R"(<LINK channel="0" cc="200" param="width"/><LINK channel="17" cc="-4" param="eqOn"/>)"),
          { { 1, 127, widthIndex }, { 16, 0, eqOnIndex } } },
        { "huge numbers clamp instead of wrapping",
          mapDocument (R"(<LINK channel="4294967297" cc="4294967296" param="width"/>)"),
          { { 16, 127, widthIndex } } },
        { "defaults: channel 1, controller 0",
          mapDocument (R"(<LINK param="width"/>)"), { { 1, 0, widthIndex } } },
        { "action wins over param",
          mapDocument (R"(<LINK channel="2" cc="3" action="2" param="width"/>)"), { { 2, 3, midiActionBase + 2 } } },
        { "the later link on a slot wins",
          mapDocument (R"(<LINK channel="1" cc="1" param="width"/><LINK channel="1" cc="1" action="0"/>)"),
          { { 1, 1, midiActionBase } } },
        { "one target in several slots",
          mapDocument (R"(<LINK channel="1" cc="1" param="width"/><LINK channel="1" cc="2" param="width"/>)"),
          { { 1, 1, widthIndex }, { 1, 2, widthIndex } } },
        { "unknown, empty, missing or differently cased IDs are skipped",
          mapDocument (R"(<LINK cc="1" param="nope"/><LINK cc="2" param=""/><LINK cc="3"/><LINK cc="4" param="Width"/>)"), {} },
        { "actions outside the three are skipped",
          mapDocument (R"(<LINK cc="1" action="3"/><LINK cc="2" action="-1"/><LINK cc="3" action="-100000"/><LINK cc="4" action="4294967296"/>)"),
          {} },
        { "children of any type are links",
          mapDocument (R"(<WHATEVER channel="3" cc="9" param="eqOn"/>)"), { { 3, 9, eqOnIndex } } },
        { "foreign root", R"(<PARAMS><LINK channel="1" cc="1" param="width"/></PARAMS>)", {} },
        { "not XML", "channel=1 cc=1 width", {} },
        { "truncated", R"(<MIDI_MAP><LINK channel="1" cc="1" param="width"/>)", {} },
        { "empty file", "", {} },
        { "DOCTYPE, even a harmless one",
          R"(<!DOCTYPE MIDI_MAP><MIDI_MAP><LINK channel="1" cc="1" param="width"/></MIDI_MAP>)", {} },
        { "external DTD beside the file",
          R"(<!DOCTYPE MIDI_MAP SYSTEM "other.dtd"><MIDI_MAP><LINK channel="1" cc="2" param="&p;"/></MIDI_MAP>)", {} },
        { "entity from an internal subset",
          R"(<!DOCTYPE MIDI_MAP [<!ENTITY p "width">]><MIDI_MAP><LINK channel="1" cc="3" param="&p;"/></MIDI_MAP>)", {} },
    };

    for (const auto& c : cases)
    {
        writeMapFile (c.text);
        // Puts a DTD defining p beside the map, so a parser that followed the external reference
        // would resolve &p; to width and produce a link.
        mapFile().getSiblingFile ("other.dtd").replaceWithText ("<!ENTITY p \"width\">");
        const auto before = mapFile().getLastModificationTime();

        TorvalProcessor p;
        EXPECT_EQ (linksOf (*p.midiMap), c.expected) << c.name;
        // An unchanged modification time shows construction only reads the file.
        EXPECT_EQ (mapFile().getLastModificationTime(), before) << c.name << ": construction must not write";
    }
}

TEST (MidiMapFile, MissingFileLeavesTheMapEmptyAndCreatesNothing)
{
    TorvalProcessor p;
    EXPECT_TRUE (p.midiMap->getLinks().empty());
    // With no file, construction must not create the folder either.
    EXPECT_FALSE (mapFile().getParentDirectory().exists());
}

TEST (MidiMapFile, SavesLinksInSlotOrderWithDeclarationAndCrLf)
{
    {
        TorvalProcessor p;
        auto& map = *p.midiMap;
        // Slot 2047 is channel 16, cc 127 (15 × 128 + 127) and 131 is channel 2, cc 3. Values are
        // target + 1, so 2047 holds action 1.
        map.map[2047] = midiActionBase + 1 + 1;
        map.map[127] = widthIndex + 1;
        map.map[128 + 3] = eqOnIndex + 1;
        map.save();
    }

    const auto text = mapFile().loadFileAsString();
    // Links appear in slot order 127, 131, 2047, with CRLF line ends, a blank line after the
    // declaration and two-space indentation; action links carry action instead of param.
    EXPECT_EQ (text,
               "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
               "\r\n"
               "<MIDI_MAP>\r\n"
               "  <LINK channel=\"1\" cc=\"127\" param=\"width\"/>\r\n"
               "  <LINK channel=\"2\" cc=\"3\" param=\"eqOn\"/>\r\n"
               "  <LINK channel=\"16\" cc=\"127\" action=\"1\"/>\r\n"
               "</MIDI_MAP>\r\n");

    TorvalProcessor reloaded;
    EXPECT_EQ (linksOf (*reloaded.midiMap),
               (Links { { 1, 127, widthIndex }, { 2, 3, eqOnIndex }, { 16, 127, midiActionBase + 1 } }));
}

TEST (MidiMapFile, AfterForgetAllTheFileHoldsAnEmptyMap)
{
    writeMapFile (mapDocument (R"(<LINK channel="1" cc="1" param="width"/>)"));
    {
        TorvalProcessor p;
        ASSERT_EQ (p.midiMap->getLinks().size(), 1u);
        // Clearing every slot still lets save write a MIDI_MAP root, now with no children.
        for (auto& entry : p.midiMap->map)
            entry = 0;
        p.midiMap->save();
    }

    auto xml = juce::XmlDocument::parse (mapFile());
    ASSERT_NE (xml, nullptr);
    EXPECT_TRUE (xml->hasTagName ("MIDI_MAP"));
    EXPECT_EQ (xml->getNumChildElements(), 0);

    TorvalProcessor restarted;
    EXPECT_TRUE (restarted.midiMap->getLinks().empty());
}

TEST (MidiMapFile, TargetsBeyondTheParametersAreWrittenWithoutParamAndSkippedOnLoad)
{
    TorvalProcessor p;
    // Target 43 is one past the last parameter, 42, so its saved LINK holds only channel and cc.
    p.midiMap->map[5] = 43 + 1;
    const auto tree = p.midiMap->createTree();
    ASSERT_EQ (tree.getNumChildren(), 1);
    EXPECT_EQ (tree.getChild (0).getNumProperties(), 2);

    // On reload that link is skipped, having neither a parameter ID nor an action.
    p.midiMap->loadFromTree (tree, false);
    EXPECT_TRUE (p.midiMap->getLinks().empty());
}

TEST (MidiMapFile, LoadingAForeignTreeChangesNeitherMapNorFile)
{
    TorvalProcessor p;
    auto& map = *p.midiMap;
    map.map[10] = widthIndex + 1;

    // A root other than MIDI_MAP and an invalid tree are both ignored even with true, and no file
    // is written.
    map.loadFromTree (juce::ValueTree ("PARAMS"), true);
    map.loadFromTree ({}, true);
    EXPECT_EQ (linksOf (map), (Links { { 1, 10, widthIndex } }));
    EXPECT_FALSE (mapFile().exists());

    // A restored map replaces the links and is saved.
    juce::ValueTree restored ("MIDI_MAP");
    restored.appendChild (juce::ValueTree ("LINK", { { "channel", 5 }, { "cc", 6 }, { "action", 1 } }), nullptr);
    // With true, a MIDI_MAP tree replaces the links and is written, as the fresh processor below
    // reads it back.
    map.loadFromTree (restored, true);
    EXPECT_EQ (linksOf (map), (Links { { 5, 6, midiActionBase + 1 } }));

    TorvalProcessor reloaded;
    EXPECT_EQ (linksOf (*reloaded.midiMap), linksOf (map));
}

TEST (MidiMapFile, AnUnwritableFolderLeavesTheMapInMemory)
{
    // A plain file where the product folder should be.
    const auto folder = mapFile().getParentDirectory();
    ASSERT_TRUE (folder.getParentDirectory().createDirectory().wasOk());
    // Makes the folder path a plain file, so creating the folder during save fails.
    ASSERT_TRUE (folder.replaceWithText ("in the way"));

    TorvalProcessor p;
    p.midiMap->map[1] = widthIndex + 1;
    p.midiMap->save();
    // save fails quietly and the in-memory link stays.
    EXPECT_EQ (p.midiMap->getLinks().size(), 1u);
    EXPECT_FALSE (mapFile().exists());
}
