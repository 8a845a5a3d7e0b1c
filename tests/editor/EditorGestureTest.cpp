/*
 * Tests how the editor turns user gestures into undo steps. A knob drag, a wheel burst, a lamp or
 * pill click, a section menu switch or a double-click each becomes one step. gestureLabel builds
 * the step's name as the upper-cased parameter name, two spaces, then the old and new value texts
 * joined by " > ". When several parameters changed, it gives the first one's name plus " + N
 * MORE". Gesture presses, drags and releases on a component through the editor. nameLastChange
 * runs the naming that otherwise happens later. flushParameterState records parameter changes into
 * the open step at once instead of waiting for the parameter state's timer.
 */
#include "EditorTestSupport.h"

#include "editor/GestureNaming.h"
#include "ui/controls/Buttons.h"

using namespace editortest;

// The parameter state's own timer never runs in these tests (no message loop): whatever the
// undo history holds, the editor wrote it itself.

TEST (EditorGestures, AKnobDragIsOneStepNamedAfterTheKnob)
{
    OpenEditor o;
    auto& knob = knobFor (o.ed(), "inputGain");
    // The knob needs bounds so its dial has an area to press and drag; a drag of 32 px upward
    // raises the value.
    knob.setBounds (0, 0, 101, 90);
    auto& dial = knob.slider;
    const auto centre = dial.getLocalBounds().getCentre().toFloat();

    Gesture g (o.ed(), dial, centre);
    g.dragTo (centre.translated (0.0f, -16.0f));
    g.dragTo (centre.translated (0.0f, -32.0f));
    g.release();

    const float moved = getParam (o.processor, "inputGain");
    ASSERT_GT (moved, 0.5f);
    auto* param = o.processor.apvts.getParameter ("inputGain");
    // The label's old text comes from the default value 0.0, converted to the normalised range;
    // the new text comes from the current value.
    const auto expected = param->getName (40).toUpperCase() + "  " + param->getText (param->convertTo0to1 (0.0f), 24).trim()
                        + " > " + param->getText (param->getValue(), 24).trim();
    EXPECT_EQ (newestLabel (o.processor), expected);
    // The raw undo description carries stepTimeSeparator besides the label checked through
    // newestLabel.
    EXPECT_TRUE (o.processor.undoManager.getUndoDescription().containsChar (velm::torval::ui::stepTimeSeparator));

    // One undo brings the default back and leaves nothing to undo, so the whole drag was exactly
    // one step. Redo brings back the dragged value.
    o.processor.undoManager.undo();
    EXPECT_FLOAT_EQ (getParam (o.processor, "inputGain"), 0.0f);
    EXPECT_FALSE (o.processor.undoManager.canUndo());
    o.processor.undoManager.redo();
    EXPECT_FLOAT_EQ (getParam (o.processor, "inputGain"), moved);
}

TEST (EditorGestures, GestureLabelsFollowWhatChanged)
{
    TorvalProcessor p;
    const auto params = p.getParameters();
    const auto before = velm::torval::ui::parameterSnapshot (params);
    // With nothing changed since the snapshot, the label is the generic "CHANGE".
    EXPECT_EQ (velm::torval::ui::gestureLabel (params, before), "CHANGE");

    setParam (p, "lowGain", 3.5f);
    auto* lowGain = p.apvts.getParameter ("lowGain");
    EXPECT_EQ (velm::torval::ui::gestureLabel (params, before),
               lowGain->getName (40).toUpperCase() + "  " + lowGain->getText (lowGain->convertTo0to1 (0.0f), 24).trim() + " > "
                   + lowGain->getText (lowGain->getValue(), 24).trim());

    setParam (p, "satDrive", 4.0f);
    setParam (p, "inputGain", 1.0f);
    const auto inputName = p.apvts.getParameter ("inputGain")->getName (40).toUpperCase();
    // Three parameters changed, and the label names inputGain. inputGain is at index 0 of the
    // snapshot, as the one-value snapshot below shows.
    EXPECT_EQ (velm::torval::ui::gestureLabel (params, before), inputName + " + 2 MORE");

    // A shorter snapshot compares only what it holds.
    const std::vector<float> firstOnly (before.begin(), before.begin() + 1);
    EXPECT_TRUE (velm::torval::ui::gestureLabel (params, firstOnly).startsWith (inputName + "  "));
}

// Names and value texts are cut in the label itself (40 and 24 characters, then trimmed), also
// for a parameter whose text functions ignore the length asked for.
TEST (EditorGestures, LongNamesAndValueTextsAreCutInTheLabel)
{
    // A parameter whose 56-character name is over the 40-character cut. Its value text ignores the
    // length asked for and adds two leading spaces above 5.
    struct Wordy : juce::AudioParameterFloat
    {
        Wordy()
            : juce::AudioParameterFloat (juce::ParameterID ("wordy", 1), "Wordy", { 0.0f, 10.0f }, 0.0f,
                                         juce::AudioParameterFloatAttributes().withStringFromValueFunction ([] (float v, int)
                                         {
                                             return (v > 5.0f ? "  " : "") + juce::String (v, 1) + " dB of extremely generous make-up gain";
                                         }))
        {
        }

        juce::String getName (int) const override { return "Make-up gain applied after the whole chain, in decibels"; }
    };

    Wordy wordy;
    juce::AudioProcessorParameter& param = wordy;
    const juce::Array<juce::AudioProcessorParameter*> params { &param };
    const auto before = velm::torval::ui::parameterSnapshot (params);
    // 0.75 normalised on 0 to 10 is 7.5. Its text "  7.5 dB of extremely generous..." is cut to 24
    // characters, which keeps the two spaces plus "7.5 dB of extremely ge". Trimming then leaves
    // 22 characters. The old text, with no leading spaces, keeps all 24: "0.0 dB of extremely
    // gene".
    param.setValue (0.75f);
    EXPECT_EQ (velm::torval::ui::gestureLabel (params, before),
               "MAKE-UP GAIN APPLIED AFTER THE WHOLE CHA  0.0 dB of extremely gene > 7.5 dB of extremely ge");
}

TEST (EditorGestures, ALampClickIsNamedLikeAnyGesture)
{
    OpenEditor o;
    auto& lamp = *o.ed().detailPage.eqSection.powerLed;
    ASSERT_GT (getParam (o.processor, "eqOn"), 0.5f);

    // A press and release on the EQ lamp switches eqOn off, giving a label that runs from the text
    // for 1 to the text for 0.
    Gesture g (o.ed(), lamp, { 10.0f, 10.0f });
    g.release();

    EXPECT_LT (getParam (o.processor, "eqOn"), 0.5f);
    auto* eqOn = o.processor.apvts.getParameter ("eqOn");
    EXPECT_EQ (newestLabel (o.processor), eqOn->getName (40).toUpperCase() + "  " + eqOn->getText (1.0f, 24).trim()
                                              + " > " + eqOn->getText (0.0f, 24).trim());
    o.processor.undoManager.undo();
    EXPECT_GT (getParam (o.processor, "eqOn"), 0.5f);
}

TEST (EditorGestures, AClickThatChangesNothingLeavesTheHistoryAlone)
{
    OpenEditor o;
    setParam (o.processor, "width", 120.0f);
    o.ed().flushParameterState();
    // Names the step that holds the width change, so the test can see whether a later step appears
    // or this one gets renamed.
    o.processor.undoManager.setCurrentTransactionName ("BEFORE");

    // A click on an empty spot of the GLUE section changes nothing. Even after the delayed naming
    // runs, the history must still hold only the "BEFORE" step.
    Gesture g (o.ed(), o.ed().detailPage.glueSection, { 200.0f, 100.0f });
    g.release();
    o.ed().nameLastChange(); // the delayed naming

    EXPECT_EQ (o.processor.undoManager.getUndoDescription(), "BEFORE");
    EXPECT_EQ (o.processor.undoManager.getUndoDescriptions().size(), 1);
}

TEST (EditorGestures, NamingNeverRenamesAStepThatIsNotTheGesturesOwn)
{
    OpenEditor o;
    auto& um = o.processor.undoManager;

    // An older unnamed step, made outside any gesture.
    um.beginNewTransaction();
    setParam (o.processor, "width", 150.0f);
    o.ed().flushParameterState();

    auto& dial = knobFor (o.ed(), "satDrive").slider;
    knobFor (o.ed(), "satDrive").setBounds (0, 0, 68, 90);
    const auto centre = dial.getLocalBounds().getCentre().toFloat();
    Gesture g (o.ed(), dial, centre);
    g.dragTo (centre.translated (0.0f, -40.0f));
    g.release();
    ASSERT_TRUE (newestLabel (o.processor).startsWith (o.processor.apvts.getParameter ("satDrive")->getName (40).toUpperCase() + "  "));

    // Undo the gesture before its delayed naming runs: the older unnamed step is now the newest.
    um.undo();
    o.ed().nameLastChange();
    EXPECT_EQ (um.getUndoDescription(), juce::String());

    // A named step opened after the press (a preset load) keeps its name.
    um.redo();
    // Loading a preset after the press opens its own named step, and the delayed naming must not
    // overwrite "PRESET  " followed by the program name.
    o.processor.loadFactoryPreset (3);
    o.ed().nameLastChange();
    EXPECT_EQ (newestLabel (o.processor), "PRESET  " + o.processor.getProgramName (3));
}

TEST (EditorGestures, AQuickDragIsRecordedIntoItsOwnStepBeforeTheNextOneOpens)
{
    // The parameter state would record the drag on its timer, possibly into the next step.
    OpenEditor o;
    setParam (o.processor, "width", 150.0f);
    o.ed().flushParameterState();
    o.processor.undoManager.clearUndoHistory();
    auto& knob = knobFor (o.ed(), "limGain");
    knob.setBounds (0, 0, 66, 90);
    const auto centre = knob.slider.getLocalBounds().getCentre().toFloat();
    Gesture g (o.ed(), knob.slider, centre);
    g.dragTo (centre.translated (0.0f, -50.0f));
    g.release();
    const float dragged = getParam (o.processor, "limGain");

    // Resetting STEREO opens a step that returns width from 150 to its default, and NEXT then sets
    // it to 40. Undoing both therefore gives back 150.
    o.ed().resetGroups ({ "STEREO" });
    o.processor.undoManager.beginNewTransaction ("NEXT");
    setParam (o.processor, "width", 40.0f);
    o.ed().flushParameterState();

    auto& um = o.processor.undoManager;
    um.undo(); // NEXT
    um.undo(); // RESET STEREO
    EXPECT_FLOAT_EQ (getParam (o.processor, "width"), 150.0f);
    EXPECT_FLOAT_EQ (getParam (o.processor, "limGain"), dragged);
    // The third undo restores limGain's default, so the drag was held in its own step and not
    // merged into the reset.
    um.undo(); // the drag
    EXPECT_FLOAT_EQ (getParam (o.processor, "limGain"), defaultValue (o.processor, "limGain"));
}

TEST (EditorGestures, AWheelBurstOnOneKnobIsOneNamedStep)
{
    OpenEditor o;
    auto& um = o.processor.undoManager;
    auto& knob = knobFor (o.ed(), "width");
    knob.setBounds (0, 0, 68, 90);
    // The dial's own wheel handling is off, so only the editor's wheel listener moves the value.
    ASSERT_FALSE (knob.slider.isScrollWheelEnabled());

    // Each notch has deltaY 0.1; the five notches run 10 ms apart on the same knob.
    juce::MouseWheelDetails notch { 0.0f, 0.1f, false, false, false };
    const auto start = getParam (o.processor, "width");
    for (int i = 0; i < 5; ++i)
    {
        const auto e = eventAt (knob.slider, { 30.0f, 30.0f }, {}, { 30.0f, 30.0f },
                                juce::Time (5'000'000 + 10 * i));
        knob.slider.mouseWheelMove (e, notch); // climbs to the editor's own handler, which ignores it
        o.ed().mouseWheelMove (e, notch);      // the listener call
    }
    const auto end = getParam (o.processor, "width");
    ASSERT_GT (end, start);
    // The five notches make one step, labelled from the value at the start of the burst to the
    // value after the last notch.
    EXPECT_EQ (um.getUndoDescriptions().size(), 1);
    auto* width = o.processor.apvts.getParameter ("width");
    EXPECT_EQ (newestLabel (o.processor), width->getName (40).toUpperCase() + "  " + width->getText (width->convertTo0to1 (start), 24).trim() + " > "
                                              + width->getText (width->getValue(), 24).trim());

    // Another knob starts a new burst.
    auto& other = knobFor (o.ed(), "satMix");
    other.setBounds (0, 0, 68, 90);
    const auto e = eventAt (other.slider, { 30.0f, 30.0f }, {}, { 30.0f, 30.0f }, juce::Time (6'000'000));
    o.ed().mouseWheelMove (e, { 0.0f, -0.1f, false, false, false });
    EXPECT_EQ (um.getUndoDescriptions().size(), 2);
    EXPECT_TRUE (newestLabel (o.processor).startsWith (o.processor.apvts.getParameter ("satMix")->getName (40).toUpperCase() + "  "));

    // Back on the first knob, a pause or a press in between starts a new burst.
    auto notchOn = [&] (juce::Slider& dial, juce::int64 ms)
    {
        o.ed().mouseWheelMove (eventAt (dial, { 30.0f, 30.0f }, {}, { 30.0f, 30.0f }, juce::Time (ms)), notch);
    };
    // Going back to the first knob opens a new step; a notch 10 ms later joins it.
    notchOn (knob.slider, 7'000'000);
    EXPECT_EQ (um.getUndoDescriptions().size(), 3);
    notchOn (knob.slider, 7'000'010);
    EXPECT_EQ (um.getUndoDescriptions().size(), 3);
    // Moving the last wheel time 1000 ms back makes the next notch look like it came after a
    // pause, so it opens a fourth step.
    o.ed().wheelLastMs -= 1000;
    notchOn (knob.slider, 7'000'020);
    EXPECT_EQ (um.getUndoDescriptions().size(), 4);
    // A press in between also ends the burst, so the next notch opens a fifth step.
    Gesture press (o.ed(), o.ed().detailPage, { 5.0f, 5.0f });
    press.release();
    notchOn (knob.slider, 7'000'030);
    EXPECT_EQ (um.getUndoDescriptions().size(), 5);

    // Five undos remove all five steps (four on width, one on satMix), so width returns to its
    // value from before any notch.
    for (int i = 0; i < 5; ++i)
        um.undo();
    EXPECT_FLOAT_EQ (getParam (o.processor, "width"), start);
}

TEST (EditorGestures, UndoAndRedoKeysAndButtons)
{
    OpenEditor o;
    auto& ed = o.ed();
    // Flushing before opening the step keeps changes from earlier still unrecorded out of the new
    // step, and flushing after records this change into it.
    auto step = [&] (const char* id, float v)
    {
        ed.flushParameterState();
        o.processor.undoManager.beginNewTransaction (id);
        setParam (o.processor, id, v);
        ed.flushParameterState();
    };
    step ("width", 150.0f);
    step ("satDrive", 5.0f);

    using KP = juce::KeyPress;
    const auto cmd = juce::ModifierKeys::commandModifier;
    const auto shift = juce::ModifierKeys::shiftModifier;

    EXPECT_TRUE (ed.keyPressed (KP ('z', cmd, 0)));
    EXPECT_FLOAT_EQ (getParam (o.processor, "satDrive"), defaultValue (o.processor, "satDrive"));
    // Command with a capital 'Z' and no Shift flag is also undo, so it undoes the width step.
    EXPECT_TRUE (ed.keyPressed (KP ('Z', cmd, 0)));
    EXPECT_FLOAT_EQ (getParam (o.processor, "width"), defaultValue (o.processor, "width"));
    // Command+Shift+Z and Command+Y are both redo. Adding Alt, or pressing z with no modifier, is
    // not handled and changes nothing.
    EXPECT_TRUE (ed.keyPressed (KP ('z', cmd | shift, 0)));
    EXPECT_FLOAT_EQ (getParam (o.processor, "width"), 150.0f);
    EXPECT_TRUE (ed.keyPressed (KP ('y', cmd, 0)));
    EXPECT_FLOAT_EQ (getParam (o.processor, "satDrive"), 5.0f);
    EXPECT_FALSE (ed.keyPressed (KP ('z', cmd | juce::ModifierKeys::altModifier, 0)));
    EXPECT_FALSE (ed.keyPressed (KP ('z', 0, 0)));
    EXPECT_FLOAT_EQ (getParam (o.processor, "satDrive"), 5.0f);

    ed.undoKey.triggerClick();
    // The button's click reaches the editor through the message loop, so the loop runs for 20 ms
    // before the value is checked.
    juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
    EXPECT_FLOAT_EQ (getParam (o.processor, "satDrive"), defaultValue (o.processor, "satDrive"));
    ed.redoKey.triggerClick();
    juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
    EXPECT_FLOAT_EQ (getParam (o.processor, "satDrive"), 5.0f);
}

namespace
{
    // Counts begin/end gestures and value changes of one parameter, as a host's automation sees them.
    struct GestureWatch : juce::AudioProcessorParameter::Listener
    {
        // Registers itself on the parameter and unregisters in its destructor, so a watch must not
        // outlive the parameter it watches.
        explicit GestureWatch (juce::AudioProcessorParameter& p) : param (p) { param.addListener (this); }
        ~GestureWatch() override { param.removeListener (this); }

        void parameterValueChanged (int, float) override { ++values; }
        void parameterGestureChanged (int, bool starting) override { (starting ? begins : ends)++; }

        juce::AudioProcessorParameter& param;
        int begins = 0, ends = 0, values = 0;
    };
}

TEST (EditorGestures, EveryControlMovesItsParameterInsideBeginAndEndGestures)
{
    OpenEditor o;
    auto& e = o.ed();

    // A knob drag: one gesture, many values.
    {
        auto& knob = knobFor (e, "compRatio");
        knob.setBounds (0, 0, 62, 90);
        GestureWatch watch (*o.processor.apvts.getParameter ("compRatio"));
        const auto centre = knob.slider.getLocalBounds().getCentre().toFloat();
        Gesture g (e, knob.slider, centre);
        // Eight drag moves of 5 px each must fall inside one begin and end pair and report more
        // than one value.
        for (int dy = 5; dy <= 40; dy += 5)
            g.dragTo (centre.translated (0.0f, (float) -dy));
        g.release();
        EXPECT_EQ (watch.begins, 1);
        EXPECT_EQ (watch.ends, 1);
        EXPECT_GT (watch.values, 1);
    }
    // A lamp click and a wheel notch: one gesture each.
    {
        GestureWatch watch (*o.processor.apvts.getParameter ("satOn"));
        Gesture g (e, *e.detailPage.saturateSection.powerLed, { 10.0f, 10.0f });
        g.release();
        EXPECT_EQ (watch.begins, 1);
        EXPECT_EQ (watch.ends, 1);
        EXPECT_EQ (watch.values, 1);
    }
    {
        auto& knob = knobFor (e, "mbRelease");
        knob.setBounds (0, 0, 133, 84);
        GestureWatch watch (*o.processor.apvts.getParameter ("mbRelease"));
        const auto ev = eventAt (knob.slider, { 20.0f, 20.0f }, {}, { 20.0f, 20.0f }, juce::Time (9'000'000));
        // One wheel notch is one complete gesture: one begin, one value and one end.
        e.mouseWheelMove (ev, { 0.0f, 0.1f, false, false, false });
        EXPECT_EQ (watch.begins, 1);
        EXPECT_EQ (watch.ends, 1);
        EXPECT_EQ (watch.values, 1);
    }
}

TEST (EditorGestures, APillClickIsOneNamedStep)
{
    OpenEditor o;
    auto& e = o.ed();
    // A standalone levelMatch pill added to the editor's content. A left click switches it from 0
    // to 1 in one named step.
    velm::torval::ui::Pill pill (o.processor, "levelMatch", "LEVEL MATCH", false);
    e.content.addAndMakeVisible (pill);
    pill.setBounds (400, 300, 100, 24);

    Gesture g (e, pill, { 50.0f, 12.0f });
    g.release();
    EXPECT_GT (getParam (o.processor, "levelMatch"), 0.5f);
    auto* param = o.processor.apvts.getParameter ("levelMatch");
    EXPECT_EQ (newestLabel (o.processor), param->getName (40).toUpperCase() + "  " + param->getText (0.0f, 24).trim()
                                              + " > " + param->getText (1.0f, 24).trim());
    EXPECT_EQ (o.processor.undoManager.getUndoDescriptions().size(), 1);

    // A right click neither toggles it nor opens a step; it asks for the MIDI menu.
    int opened = -1;
    // Replaces the editor's MIDI-menu hook to capture the target it receives. A right click must
    // pass the parameter's index and leave both the value and the history as they were.
    e.openMidiMenu = [&opened] (int target, juce::Component&) { opened = target; };
    Gesture r (e, pill, { 50.0f, 12.0f }, right);
    r.release();
    EXPECT_GT (getParam (o.processor, "levelMatch"), 0.5f);
    EXPECT_EQ (opened, param->getParameterIndex());
    EXPECT_EQ (o.processor.undoManager.getUndoDescriptions().size(), 1);
    e.content.removeChildComponent (&pill);
}

TEST (EditorGestures, SectionPowerIsOneNamedStepOfItsOwn)
{
    OpenEditor o;
    auto& e = o.ed();
    auto& section = e.detailPage.glueSection;

    juce::PopupMenu menu;
    velm::torval::ui::Section::MenuContext context;
    ASSERT_TRUE (section.buildMenu (menu, context));
    // Result 1 of the GLUE section's menu switches compOn off.
    velm::torval::ui::Section::applyMenuResult (context, 1);
    EXPECT_LT (getParam (o.processor, "compOn"), 0.5f);

    // The next step opens at once, before the parameter state's timer could record the switch.
    e.flushParameterState();
    o.processor.undoManager.beginNewTransaction ("NEXT");
    setParam (o.processor, "compRatio", 4.0f);
    e.flushParameterState();

    auto& um = o.processor.undoManager;
    um.undo();
    // The switch is its own step, named after the section title instead of the parameter name.
    EXPECT_EQ (newestLabel (o.processor), "GLUE  OFF");
    EXPECT_LT (getParam (o.processor, "compOn"), 0.5f);
    um.undo();
    EXPECT_GT (getParam (o.processor, "compOn"), 0.5f);
}

TEST (EditorGestures, ADoubleClickPutsTheDefaultBackInOneNamedStep)
{
    OpenEditor o;
    auto& e = o.ed();
    setParam (o.processor, "midQ", 2.0f);
    e.flushParameterState();
    o.processor.undoManager.clearUndoHistory();

    auto& knob = knobFor (e, "midQ");
    knob.setBounds (0, 0, 101, 90);
    const auto centre = knob.slider.getLocalBounds().getCentre().toFloat();
    Gesture first (e, knob.slider, centre);
    // Two quick press-and-release pairs at the dial's centre come before the double-click event.
    first.release();
    Gesture second (e, knob.slider, centre);
    second.release();
    // JUCE delivers the double-click after the release, to the dial and then to its listeners.
    const auto click = eventAt (knob.slider, centre, left, centre, second.time);
    // The double-click event is stamped with the second press's time. It is delivered to the dial
    // first and then to the editor as a listener.
    knob.slider.mouseDoubleClick (click);
    e.mouseDoubleClick (click);

    // midQ goes back to its default of 0.7 in one step, labelled from 2.0 to the new value. One
    // undo restores 2.0.
    EXPECT_NEAR (getParam (o.processor, "midQ"), 0.7f, 1.0e-4f);
    auto* midQ = o.processor.apvts.getParameter ("midQ");
    EXPECT_EQ (newestLabel (o.processor), midQ->getName (40).toUpperCase() + "  " + midQ->getText (midQ->convertTo0to1 (2.0f), 24).trim()
                                              + " > " + midQ->getText (midQ->getValue(), 24).trim());
    EXPECT_EQ (o.processor.undoManager.getUndoDescriptions().size(), 1);
    o.processor.undoManager.undo();
    EXPECT_NEAR (getParam (o.processor, "midQ"), 2.0f, 1.0e-4f);
}
