/*
 * Turns mouse presses, wheel notches and key presses on the editor into named undo steps. A
 * gesture opens an unnamed transaction through beginGestureStep, which first flushes pending
 * values, then records the newest step's first action and a snapshot of every parameter. The
 * release, a double-click or each wheel notch later names that step from the difference between
 * the snapshot and the current values, but only when newestStepIsGesturesOwn confirms the step
 * belongs to this gesture. pressCount ties deferred naming and wheel bursts to the press that
 * started them, so anything stale leaves a newer step alone.
 */
#include "editor/VelmTorvalEditor.h"

#include "editor/GestureNaming.h"
#include "editor/MidiLearnMenu.h"
#include "processor/TorvalProcessor.h"
#include "ui/UndoNames.h"

namespace
{
    // Gives the first action of the transaction being built, or null when it holds none; the
    // pointer is only compared as an identity, to tell whether the newest step is still the one
    // seen earlier.
    const juce::UndoableAction* firstActionOfNewestStep (const juce::UndoManager& um)
    {
        juce::Array<const juce::UndoableAction*> actions;
        um.getActionsInCurrentTransaction (actions);
        return actions.isEmpty() ? nullptr : actions.getFirst();
    }

    // Climbs from c towards stop, never testing stop itself, and returns the first "velmParam"
    // property found; an empty string when c is null or no component on the way has one.
    juce::String parameterIdAbove (juce::Component* c, const juce::Component& stop)
    {
        for (; c != nullptr && c != &stop; c = c->getParentComponent())
            if (c->getProperties().contains ("velmParam"))
                return c->getProperties()["velmParam"].toString();
        return {};
    }
}

//==============================================================================
void VelmTorvalEditor::beginGestureStep()
{
    // Values still waiting for the parameter state's timer belong to the steps before this press.
    flushParameterState();
    // Lets newestStepIsGesturesOwn reject a step that already existed when this press began.
    actionBeforePress = firstActionOfNewestStep (processor.undoManager);
    // Taken before the new transaction opens, so gestureLabel later compares against the values as
    // they were before the gesture moved anything.
    valueSnapshot = velm::torval::ui::parameterSnapshot (processor.getParameters());
    // A delayed naming or a wheel burst started under an older count sees the difference and
    // leaves this press's step alone.
    ++pressCount;
    processor.undoManager.beginNewTransaction();
}

bool VelmTorvalEditor::newestStepIsGesturesOwn() const
{
    const auto& um = processor.undoManager;
    // Something recorded since the last step was opened, nothing waiting to be redone (an undo
    // would have made an older step the newest), no name yet, and not the step seen at the press.
    return um.getNumActionsInCurrentTransaction() > 0
        && ! um.canRedo()
        && um.getCurrentTransactionName().isEmpty()
        && firstActionOfNewestStep (um) != actionBeforePress;
}

void VelmTorvalEditor::renameNewestStep (const juce::String& name)
{
    // Renames whatever transaction is currently being built, so callers check
    // newestStepIsGesturesOwn first.
    processor.undoManager.setCurrentTransactionName (name);
}

void VelmTorvalEditor::nameLastChange()
{
    // Flushing first gets the gesture's last values recorded before the step is tested and
    // labelled.
    flushParameterState();
    if (! newestStepIsGesturesOwn())
        return;
    // For one moved parameter the label reads NAME, two spaces, the old text, " > " and the new
    // text, before makeTransactionName turns it into the step's name.
    renameNewestStep (velm::torval::ui::makeTransactionName (velm::torval::ui::gestureLabel (processor.getParameters(), valueSnapshot)));
}

void VelmTorvalEditor::controlPressStarting (juce::Component&, const juce::MouseEvent& press)
{
    // Right-button presses are left to mouseDown, which may open the MIDI menu instead of a step.
    if (press.mods.isRightButtonDown())
        return;
    beginGestureStep();
    // Remembered so that mouseDown, when the same press reaches the editor, knows the step is
    // already open and does not open a second one.
    observedPressComponent = press.originalComponent;
    observedPressTime = press.eventTime;
}

void VelmTorvalEditor::mouseDown (const juce::MouseEvent& e)
{
    // A press on the editor itself arrives twice: directly and as its own listener.
    if (e.eventTime == lastPressTime && e.eventComponent == this)
        return;
    // Two deliveries of one press share an event time; only the one whose event component is the
    // editor is dropped.
    lastPressTime = e.eventTime;

    // The same component and the same time means this is the press the control already announced.
    if (observedPressComponent != nullptr && e.originalComponent == observedPressComponent && e.eventTime == observedPressTime)
    {
        observedPressComponent = nullptr; // announced by the control; the step is already open
        return;
    }

    if (e.mods.isRightButtonDown())
    {
        // A value of zero or more marks a press on a MIDI-learnable control.
        const int target = velm::torval::ui::midiTargetAt (e.originalComponent, *this);
        if (target >= 0)
        {
            auto* c = e.originalComponent;
            // Climbs to the component carrying the "midiTarget" property so the menu opens against
            // that component rather than against the child that was clicked.
            while (! c->getProperties().contains ("midiTarget"))
                c = c->getParentComponent();
            openMidiMenu (target, *c);
            return;
        }
    }

    // Any other press, including a right-click off a MIDI target, opens a step of its own.
    beginGestureStep();
}

void VelmTorvalEditor::mouseUp (const juce::MouseEvent& e)
{
    if (e.eventTime == lastReleaseTime && e.eventComponent == this)
        return;
    lastReleaseTime = e.eventTime;

    // Names the step at once; the delayed call below catches values that arrive later.
    nameLastChange();

    // The parameter state may record a gesture's last values after the release.
    juce::Component::SafePointer<VelmTorvalEditor> safe (this);
    // If another press starts within the 300 ms, pressCount has moved on and the late naming is
    // skipped, so it cannot rename the newer gesture's step; the SafePointer is null once the
    // editor is gone.
    const int count = pressCount;
    juce::Timer::callAfterDelay (300, [safe, count]
    {
        if (safe != nullptr && safe->pressCount == count)
            safe->nameLastChange();
    });
}

void VelmTorvalEditor::mouseDoubleClick (const juce::MouseEvent&)
{
    // A dial's double-click puts its default back after the release has been named.
    nameLastChange();
}

//==============================================================================
void VelmTorvalEditor::mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    // The same event also climbs the parent chain from a dial to here; it is handled once, as a listener.
    if (e.eventComponent == this)
        return;

    // Only dials inside content whose own wheel handling is off are moved here; a dial with it on
    // moves itself.
    auto* dial = dynamic_cast<juce::Slider*> (e.originalComponent);
    if (dial == nullptr || dial->isScrollWheelEnabled() || ! content.isParentOf (dial))
        return;
    // One notch can reach here once per listener; a repeated event time is the same notch.
    if (e.eventTime == lastWheelTime)
        return;
    lastWheelTime = e.eventTime;

    moveDialByWheel (*dial, e, wheel);
}

void VelmTorvalEditor::moveDialByWheel (juce::Slider& dial, const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    // No wheel movement while a mouse button is held or on a disabled dial.
    if (e.mods.isAnyMouseButtonDown() || ! dial.isEnabled())
        return;
    auto* param = processor.apvts.getParameter (parameterIdAbove (&dial, content));
    const auto range = dial.getRange();
    // A zero-length range gives no proportion to move along, and a dial without a parameter id
    // cannot be bracketed as a gesture.
    if (param == nullptr || range.getLength() <= 0.0)
        return;

    // The step JUCE's dial would take for this notch.
    const float amount = (std::abs (wheel.deltaX) > std::abs (wheel.deltaY) ? -wheel.deltaX : wheel.deltaY)
                       * (wheel.isReversed ? -1.0f : 1.0f);
    const double value = dial.getValue();
    // The notch moves the dial's proportion by 0.15 per unit of wheel delta, clamped to the ends:
    // from 0.5 with an amount of 0.1 it goes to 0.515.
    const double position = juce::jlimit (0.0, 1.0, dial.valueToProportionOfLength (value) + amount * 0.15);
    const double delta = dial.proportionOfLengthToValue (position) - value;
    // A dial already at the end it is being pushed towards does not move.
    if (delta == 0.0)
        return;
    // Moving by at least one interval keeps a stepped dial from stalling: with an interval of 1
    // and a delta of 0.3 the value still moves by 1 before snapping.
    const double newValue = dial.snapValue (value + juce::jmax (dial.getInterval(), std::abs (delta)) * (delta < 0.0 ? -1.0 : 1.0),
                                            juce::Slider::notDragging);

    auto& um = processor.undoManager;
    const auto now = juce::Time::getMillisecondCounter();
    // A burst continues only on the same dial, within the gap, with no press since, nothing to
    // redo, and the step still carrying the name this burst gave it; any other case opens a new
    // step.
    const bool continuing = wheelSlider.getComponent() == &dial
                         && now - wheelLastMs < wheelBurstGapMs
                         && wheelPressCount == pressCount
                         && wheelStepName.isNotEmpty()
                         && um.getNumActionsInCurrentTransaction() > 0
                         && ! um.canRedo()
                         && um.getCurrentTransactionName() == wheelStepName;
    if (! continuing)
    {
        beginGestureStep();
        wheelSlider = &dial;
        wheelPressCount = pressCount;
        // Cleared so a new step is named only after newestStepIsGesturesOwn accepts it below.
        wheelStepName.clear();
    }
    wheelLastMs = now;

    // No new undo step per notch: the attachment opens one only for a drag of the dial itself.
    param->beginChangeGesture();
    // Sent synchronously so the parameter holds the new value before the flush records it into the
    // current step.
    dial.setValue (newValue, juce::sendNotificationSync);
    param->endChangeGesture();
    flushParameterState();

    if (continuing || newestStepIsGesturesOwn())
    {
        // Recomputed on every notch from the burst's first snapshot, so the name reads from the
        // value before the burst to the value now.
        wheelStepName = velm::torval::ui::makeTransactionName (velm::torval::ui::gestureLabel (processor.getParameters(), valueSnapshot));
        renameNewestStep (wheelStepName);
    }
}

//==============================================================================
bool VelmTorvalEditor::keyPressed (const juce::KeyPress& k)
{
    const auto mods = k.getModifiers();
    // Escape with no Shift, Ctrl or Alt closes one thing per press, in this order: MIDI learn, the
    // RESET dock, the history, the credits page, then any page other than the first.
    if (k.getKeyCode() == juce::KeyPress::escapeKey && ! mods.isShiftDown() && ! mods.isCtrlDown() && ! mods.isAltDown())
    {
        auto& learn = processor.midiMap->learnTarget;
        if (learn.load() >= 0)
        {
            learn.store (-1);
            processor.statusMessage = "MIDI LEARN CANCELLED";
        }
        else if (resetDock != nullptr)
            toggleResetPanel();
        else if (historyPanel != nullptr)
            toggleHistory();
        else if (creditsPage.isVisible() && creditsPage.getParentComponent() != nullptr)
            creditsPage.close();
        else if (pageIndex != 0)
            setPage (0);
        // Escape is consumed even when there was nothing to close.
        return true;
    }

    // commandModifier is Cmd on macOS and Ctrl elsewhere; Shift with it, or Y with it, redoes.
    const juce::KeyPress undoKeyPress ('z', juce::ModifierKeys::commandModifier, 0);
    const juce::KeyPress redoKeyPress ('z', juce::ModifierKeys::commandModifier | juce::ModifierKeys::shiftModifier, 0);
    const juce::KeyPress redoKeyPressY ('y', juce::ModifierKeys::commandModifier, 0);

    if (k == undoKeyPress)
    {
        // Pending values are recorded first, so the undo works on a history that holds every value
        // set so far.
        flushParameterState();
        processor.undoManager.undo();
        return true;
    }
    if (k == redoKeyPress || k == redoKeyPressY)
    {
        flushParameterState();
        processor.undoManager.redo();
        return true;
    }
    // Any other key is left for other handlers.
    return false;
}
