/*
 * Checks the per-control MIDI menu. buildMidiMenu lists learn, forget and cancel items according
 * to the processor's links and pending learn. applyMidiMenuResult carries out each choice and
 * reports it through an optional status function. A right click on a learnable control opens that
 * menu through the editor's openMidiMenu instead of pressing or adding a step.
 */
#include "EditorTestSupport.h"

#include "editor/MidiLearnMenu.h"

using namespace editortest;
using velm::torval::ui::applyMidiMenuResult;
using velm::torval::ui::buildMidiMenu;

namespace
{
    struct Item { int id; juce::String text; bool header; };

    // Besides listing the items, this fails the test for any item that is neither a header nor
    // enabled, or that is ticked, in every menu built here.
    std::vector<Item> itemsOf (const juce::PopupMenu& menu)
    {
        std::vector<Item> items;
        for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
        {
            const auto& i = it.getItem();
            items.push_back ({ i.itemID, i.text, i.isSectionHeader });
            EXPECT_TRUE (i.isSectionHeader || i.isEnabled);
            EXPECT_FALSE (i.isTicked);
        }
        return items;
    }

    void link (TorvalProcessor& p, int channel, int cc, int target)
    {
        // Slot (channel - 1) * 128 + cc holds target + 1; channel 3, CC 7 lands in slot 263, the
        // slot checked after forgetting.
        p.midiMap->map[(size_t) ((channel - 1) * 128 + cc)] = target + 1;
    }
}

TEST (MidiLearnMenu, ItemsFollowTheLinksAndThePendingLearn)
{
    TorvalProcessor p;
    const int lowGain = p.apvts.getParameter ("lowGain")->getParameterIndex();

    auto items = itemsOf (buildMidiMenu (p, lowGain));
    ASSERT_EQ (items.size(), 2u);
    EXPECT_TRUE (items[0].header);
    EXPECT_EQ (items[0].text, "LOW GAIN  |  MIDI");
    EXPECT_EQ (items[1].id, 1);
    EXPECT_EQ (items[1].text, "MIDI LEARN  -  then move a knob or fader on your controller");

    link (p, 2, 10, lowGain);
    link (p, 1, 20, lowGain);
    p.midiMap->learnTarget = 5;
    // The two links to this control add a single FORGET item that names CC 20 on channel 1, the
    // link in the lower slot here (20 against 138), and the pending learn adds CANCEL.
    items = itemsOf (buildMidiMenu (p, lowGain));
    ASSERT_EQ (items.size(), 4u);
    EXPECT_EQ (items[2].id, 2);
    EXPECT_EQ (items[2].text, "FORGET MIDI  (CC 20, channel 1)");
    EXPECT_EQ (items[3].id, 3);
    EXPECT_EQ (items[3].text, "CANCEL MIDI LEARN");

    struct Action { int target; const char* header; };
    // Targets from 100000 up are not parameters; their headers name the preset and A / B actions
    // instead.
    for (const auto& a : { Action { 100000, "NEXT PRESET  |  MIDI" }, Action { 100001, "PREVIOUS PRESET  |  MIDI" },
                           Action { 100002, "A / B  |  MIDI" } })
        EXPECT_EQ (itemsOf (buildMidiMenu (p, a.target))[0].text, a.header);
}

TEST (MidiLearnMenu, EachChoiceActsAndReports)
{
    TorvalProcessor p;
    const int target = p.apvts.getParameter ("satDrive")->getParameterIndex();
    const int other = p.apvts.getParameter ("width")->getParameterIndex();
    link (p, 2, 10, target);
    link (p, 1, 20, target);
    link (p, 3, 7, other);

    juce::StringArray said;
    auto status = [&said] (const juce::String& s) { said.add (s); };

    applyMidiMenuResult (p, target, 0, status); // dismissed
    applyMidiMenuResult (p, target, 99, status);
    EXPECT_TRUE (said.isEmpty());
    EXPECT_EQ (p.midiMap->learnTarget.load(), -1);

    applyMidiMenuResult (p, target, 1, status);
    EXPECT_EQ (p.midiMap->learnTarget.load(), target);
    EXPECT_EQ (said.strings.getLast(), "MIDI LEARN  |  DRIVE  |  MOVE A KNOB OR FADER ON YOUR CONTROLLER");

    // LEARN on another target replaces the pending one.
    applyMidiMenuResult (p, other, 1, status);
    EXPECT_EQ (p.midiMap->learnTarget.load(), other);

    applyMidiMenuResult (p, target, 3, status);
    EXPECT_EQ (p.midiMap->learnTarget.load(), -1);
    EXPECT_EQ (said.strings.getLast(), "MIDI LEARN  |  CANCELLED");

    // Forget clears every slot holding this target, keeps the other control's link in slot 2 * 128
    // + 7, and leaves the map saved to its file.
    applyMidiMenuResult (p, target, 2, status);
    EXPECT_EQ (said.strings.getLast(), "MIDI  |  DRIVE  |  FORGOTTEN");
    for (int slot = 0; slot < MidiMap::numSlots; ++slot)
        EXPECT_NE (p.midiMap->map[(size_t) slot].load(), target + 1);
    EXPECT_EQ (p.midiMap->map[(size_t) (2 * 128 + 7)].load(), other + 1);
    EXPECT_TRUE (p.midiMap->getFile().existsAsFile());

    applyMidiMenuResult (p, target, 1, nullptr); // no status function: still acts
    EXPECT_EQ (p.midiMap->learnTarget.load(), target);
}

TEST (MidiLearnMenu, ARightClickOnALearnableControlOpensItsMenuAndNoStep)
{
    OpenEditor o;
    auto& e = o.ed();
    std::vector<std::pair<int, juce::Component*>> opened;
    // openMidiMenu is replaced by a recorder, so the test sees each target and component without a
    // menu being shown.
    e.openMidiMenu = [&opened] (int target, juce::Component& c) { opened.push_back ({ target, &c }); };

    auto& knob = knobFor (e, "midQ");
    auto& lamp = *e.detailPage.glueSection.powerLed;
    struct Case { juce::Component* c; int target; };
    const Case cases[] = {
        { &knob.slider, o.processor.apvts.getParameter ("midQ")->getParameterIndex() },
        { &knob, o.processor.apvts.getParameter ("midQ")->getParameterIndex() },
        { &lamp, o.processor.apvts.getParameter ("compOn")->getParameterIndex() },
        { &e.nextButton, 100000 },
        { &e.prevButton, 100001 },
    };

    for (const auto& c : cases)
    {
        const int presses = e.pressCount;
        const auto before = getParam (o.processor, "compOn");
        // midiTargetAt maps both the knob's slider and the knob itself to midQ, the glue lamp to
        // compOn, and the next and previous buttons to 100000 and 100001.
        ASSERT_EQ (velm::torval::ui::midiTargetAt (c.c, e), c.target);
        Gesture g (e, *c.c, { 5.0f, 5.0f }, right);
        g.release();
        // A right click on a learnable control must not count as a press, change compOn or add an
        // undo step; the recorded component may be the control or its parent.
        EXPECT_EQ (e.pressCount, presses);
        EXPECT_FLOAT_EQ (getParam (o.processor, "compOn"), before);
        EXPECT_FALSE (o.processor.undoManager.canUndo());
        ASSERT_FALSE (opened.empty());
        EXPECT_EQ (opened.back().first, c.target);
        EXPECT_TRUE (opened.back().second == c.c || opened.back().second == c.c->getParentComponent());
    }
    EXPECT_EQ (opened.size(), std::size (cases));

    // A right click outside any learnable control is a plain press.
    const int presses = e.pressCount;
    // detailPage has no target, so the same right click there counts as one press and opens no
    // menu.
    EXPECT_EQ (velm::torval::ui::midiTargetAt (&e.detailPage, e), -1);
    Gesture g (e, e.detailPage, { 5.0f, 5.0f }, right);
    g.release();
    EXPECT_EQ (e.pressCount, presses + 1);
    EXPECT_EQ (opened.size(), std::size (cases));
}
