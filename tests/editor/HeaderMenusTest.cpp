/*
 * Checks the header's View and MIDI links menus as built item lists, and the effects of their
 * results. Skin and size choices change the editor and are written to the stored settings. MIDI
 * links results cancel a pending learn or forget every link. Menus are flattened into Item records
 * so each test can compare ids, texts and flags by position.
 */
#include "EditorTestSupport.h"

#include "editor/EditorSettings.h"
#include "editor/menus/MidiLinksMenu.h"
#include "editor/menus/ViewMenu.h"

using namespace editortest;
using namespace velm::torval::editor;

namespace
{
    struct Item
    {
        int id;
        juce::String text;
        bool enabled, ticked, header, separator;
    };

    std::vector<Item> itemsOf (const juce::PopupMenu& menu)
    {
        std::vector<Item> items;
        // MenuItemIterator without recursion walks only the top level in menu order, so a vector
        // index is a position in that level.
        for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
        {
            const auto& i = it.getItem();
            items.push_back ({ i.itemID, i.text, i.isEnabled, i.isTicked, i.isSectionHeader, i.isSeparator });
        }
        return items;
    }

    void link (TorvalProcessor& p, int channel, int cc, int target)
    {
        // Slots run channel by channel, 128 controllers each, and hold the target plus one:
        // channel 16, CC 127, target 0 writes 1 into slot 15 * 128 + 127 = 2047.
        p.midiMap->map[(size_t) ((channel - 1) * 128 + cc)] = target + 1;
    }

    juce::String storedValue (const char* key)
    {
        return openSettings()->getValue (key);
    }
}

TEST (ViewMenu, ItemsTicksAndTexts)
{
    // Skin 1 ticks SPACE and skin 0 ticks VELM; the seven sizes follow the second header with ids
    // 10 to 16.
    const auto items = itemsOf (buildViewMenu (1, 1000, viewSizes));
    ASSERT_EQ (items.size(), 11u);
    EXPECT_TRUE (items[0].header);
    EXPECT_EQ (items[0].text, "SKIN");
    EXPECT_EQ (items[1].id, 1);
    EXPECT_EQ (items[1].text, "SPACE");
    EXPECT_TRUE (items[1].ticked);
    EXPECT_EQ (items[2].id, 2);
    EXPECT_EQ (items[2].text, "VELM");
    EXPECT_FALSE (items[2].ticked);
    EXPECT_TRUE (items[3].header);
    EXPECT_EQ (items[3].text, "SIZE  (or drag the bottom-right corner)");
    const char* texts[] = { "70 %", "85 %", "100 %", "115 %", "130 %", "150 %", "175 %" };
    for (int i = 0; i < 7; ++i)
    {
        EXPECT_EQ (items[(size_t) i + 4].id, 10 + i);
        EXPECT_EQ (items[(size_t) i + 4].text, texts[i]);
    }
    for (const auto& item : items)
        EXPECT_TRUE (item.header || item.enabled) << item.text;

    const auto velm = itemsOf (buildViewMenu (0, 1000, viewSizes));
    EXPECT_FALSE (velm[1].ticked);
    EXPECT_TRUE (velm[2].ticked);

    struct Case { int width; int tickedId; };
    // A width ticks the size it is close to: 1010 still ticks 100 % and 1315 ticks 130 %, while
    // 1100, between 100 % and 115 %, ticks none.
    for (const auto& c : { Case { 1000, 12 }, Case { 1010, 12 }, Case { 1100, -1 }, Case { 700, 10 },
                           Case { 1750, 16 }, Case { 1149, 13 }, Case { 1315, 14 } })
    {
        std::vector<int> ticked;
        for (const auto& item : itemsOf (buildViewMenu (1, c.width, viewSizes)))
            if (item.ticked && item.id >= 10)
                ticked.push_back (item.id);
        if (c.tickedId < 0)
            EXPECT_TRUE (ticked.empty()) << c.width;
        else
            EXPECT_EQ (ticked, std::vector<int> { c.tickedId }) << c.width;
    }
}

TEST (ViewMenu, ResultsSetSkinAndSizeAndStoreThem)
{
    OpenEditor open;
    auto& ed = open.ed();
    // applyViewMenuResult takes a SafePointer, so a result that arrives after the editor is
    // deleted is dropped, as the end of this test checks.
    juce::Component::SafePointer<VelmTorvalEditor> safe (&ed);

    applyViewMenuResult (safe, viewSizes, 2);
    EXPECT_EQ (velm::torval::ui::skinIndex, 0);
    EXPECT_EQ (storedValue ("skin"), "0");
    applyViewMenuResult (safe, viewSizes, 2); // again: written again, nothing else
    EXPECT_EQ (storedValue ("skin"), "0");
    EXPECT_EQ (ed.getWidth(), 1000);
    applyViewMenuResult (safe, viewSizes, 1);
    EXPECT_EQ (velm::torval::ui::skinIndex, 1);
    EXPECT_EQ (storedValue ("skin"), "1");

    ed.setTopLeftPosition (30, 40);
    // Result 16 resizes the editor to 1750 by 1120, keeps its top-left corner, and stores the
    // scale as text.
    applyViewMenuResult (safe, viewSizes, 16);
    EXPECT_EQ (ed.getBounds(), juce::Rectangle<int> (30, 40, 1750, 1120));
    EXPECT_EQ (storedValue ("scale"), "1.75");
    applyViewMenuResult (safe, viewSizes, 10);
    EXPECT_EQ (ed.getBounds(), juce::Rectangle<int> (30, 40, 700, 448));
    // The stored scale equals the float 0.7 widened to double rather than the double 0.7, so it is
    // written from a float value.
    EXPECT_DOUBLE_EQ (storedValue ("scale").getDoubleValue(), (double) 0.7f);

    // Dismissed, or an id of nothing: no change.
    for (int result : { 0, -1, 3, 9, 17 })
        applyViewMenuResult (safe, viewSizes, result);
    EXPECT_EQ (ed.getWidth(), 700);
    EXPECT_EQ (velm::torval::ui::skinIndex, 1);

    // A result that arrives after the editor closed does nothing (and does not crash).
    juce::Component::SafePointer<VelmTorvalEditor> gone;
    {
        OpenEditor other;
        gone = other.editor.get();
    }
    for (int result : { 1, 2, 16 })
        applyViewMenuResult (gone, viewSizes, result);
    EXPECT_EQ (storedValue ("skin"), "1");
    EXPECT_DOUBLE_EQ (storedValue ("scale").getDoubleValue(), (double) 0.7f);
}

TEST (MidiLinksMenu, ListsLinksInSlotOrder)
{
    TorvalProcessor p;
    auto items = itemsOf (buildMidiLinksMenu (p));
    ASSERT_EQ (items.size(), 5u);
    EXPECT_TRUE (items[0].header);
    EXPECT_EQ (items[0].text, "Right-click any knob, switch or button > MIDI LEARN");
    EXPECT_EQ (items[1].text, "Nothing learned yet");
    EXPECT_EQ (items[1].id, -1);
    EXPECT_FALSE (items[1].enabled);
    EXPECT_TRUE (items[2].separator);
    EXPECT_EQ (items[3].text, "PROGRAM CHANGE picks a factory preset");
    EXPECT_FALSE (items[3].enabled);
    EXPECT_EQ (items[4].id, 1);
    EXPECT_EQ (items[4].text, "Forget all MIDI learn");
    EXPECT_FALSE (items[4].enabled);

    // Target 0 is listed under the first parameter's name, cut to 40 characters and upper-cased.
    const auto firstName = p.getParameters()[0]->getName (40).toUpperCase();
    link (p, 16, 127, 0);
    link (p, 1, 5, 100002);
    link (p, 2, 0, 100000);
    p.midiMap->learnTarget = 7;
    // Links are listed in slot order, not in the order they were made: channel 1 CC 5 is slot 5,
    // channel 2 CC 0 is slot 128, and channel 16 CC 127 is slot 2047. The pending learn adds
    // CANCEL MIDI LEARN, and having links enables the forget item.
    items = itemsOf (buildMidiLinksMenu (p));
    ASSERT_EQ (items.size(), 8u);
    EXPECT_EQ (items[1].text, "CC 5  ch 1   >   A / B");
    EXPECT_EQ (items[2].text, "CC 0  ch 2   >   NEXT PRESET");
    EXPECT_EQ (items[3].text, "CC 127  ch 16   >   " + firstName);
    for (int i = 1; i <= 3; ++i)
        EXPECT_FALSE (items[(size_t) i].enabled);
    EXPECT_TRUE (items[4].separator);
    EXPECT_EQ (items[6].id, 2);
    EXPECT_EQ (items[6].text, "CANCEL MIDI LEARN");
    EXPECT_TRUE (items[6].enabled);
    EXPECT_EQ (items[7].id, 1);
    EXPECT_TRUE (items[7].enabled);
}

TEST (MidiLinksMenu, ListsAtMost48Links)
{
    struct Case { int links; size_t lines; const char* last; };
    // Forty-eight links are listed in full. With fifty, forty-eight are listed and a summary line
    // counts the other two. The lines field counts these lines, so items[lines] is the last of
    // them after the header, and three more items follow it.
    for (const auto& c : { Case { 48, 48, "CC 47  ch 1   >   " }, Case { 50, 49, "... and 2 more" } })
    {
        TorvalProcessor p;
        for (int i = 0; i < c.links; ++i)
            link (p, 1, i, 3);
        const auto items = itemsOf (buildMidiLinksMenu (p));
        ASSERT_EQ (items.size(), c.lines + 4) << c.links;
        EXPECT_TRUE (items[c.lines].text.startsWith (c.last)) << items[c.lines].text;
        EXPECT_TRUE (items[c.lines + 1].separator);
    }
}

TEST (MidiLinksMenu, CancelAndForgetAll)
{
    TorvalProcessor p;
    link (p, 3, 20, 4);
    link (p, 1, 1, 100001);
    p.midiMap->save();
    const auto mapFile = p.midiMap->getFile();
    ASSERT_TRUE (mapFile.loadFileAsString().contains ("LINK"));

    p.midiMap->learnTarget = 9;
    // Result 2 cancels the pending learn and returns false; among the results tried, only 1,
    // forget all, returns true.
    EXPECT_FALSE (applyMidiLinksResult (p, 2));
    EXPECT_EQ (p.midiMap->learnTarget.load(), -1);
    EXPECT_EQ (p.statusMessage, "MIDI LEARN  |  CANCELLED");
    EXPECT_EQ (p.midiMap->getLinks().size(), 2u) << "cancelling makes and drops no link";

    p.midiMap->learnTarget = 9;
    // Forgetting all empties the map, leaves the waiting learn in place, and rewrites the saved
    // file without any LINK entry.
    EXPECT_TRUE (applyMidiLinksResult (p, 1));
    EXPECT_TRUE (p.midiMap->getLinks().empty());
    EXPECT_EQ (p.midiMap->learnTarget.load(), 9) << "a waiting learn stays";
    EXPECT_EQ (p.statusMessage, "MIDI LEARN  |  ALL LINKS FORGOTTEN");
    EXPECT_FALSE (mapFile.loadFileAsString().contains ("LINK"));

    link (p, 3, 20, 4);
    p.statusMessage = {};
    // Results that name no item return false and change neither the links, the learn nor the
    // status.
    for (int result : { 0, -1, 3 })
        EXPECT_FALSE (applyMidiLinksResult (p, result));
    EXPECT_EQ (p.midiMap->getLinks().size(), 1u);
    EXPECT_EQ (p.midiMap->learnTarget.load(), 9);
    EXPECT_TRUE (p.statusMessage.isEmpty());
}
