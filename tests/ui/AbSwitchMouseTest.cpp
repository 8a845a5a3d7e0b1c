/*
 * Drives an AbSwitch built on a real TorvalProcessor with presses sent straight to its mouse
 * handler. The tests check which A/B slot the processor holds and the status text it shows, and
 * that each slot keeps its own parameter values across switches.
 */
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "processor/TorvalProcessor.h"
#include "support/ProcessorFixture.h"
#include "ui/views/AbSwitch.h"

using namespace velm::torval::ui::test;

// Left half A, right half B (x >= 36 of 72); the right button never switches.
TEST (AbSwitchMouse, LeftHalfSelectsARightHalfSelectsBRightButtonNothing)
{
    TorvalProcessor p;
    velm::torval::ui::AbSwitch ab (p);
    ab.setSize (72, 22);

    // Each step gives a press point, a button and the slot and status expected after it. At width
    // 72, x 35 picks A and x 36 picks B. The status stays empty until the first real switch, and
    // right presses or picks of the slot already active leave the last message as it is.
    struct Step { float x; bool right; int slot; const char* status; };
    const Step steps[] = {
        { 35.0f, false, 0, "" },   // already A: nothing happens
        { 36.0f, false, 1, "Now on B. Tip: turn Level Match on for a fair comparison." },
        { 5.0f, true, 1, "Now on B. Tip: turn Level Match on for a fair comparison." },
        { 71.0f, false, 1, "Now on B. Tip: turn Level Match on for a fair comparison." },
        { 35.0f, false, 0, "Now on A. Tip: turn Level Match on for a fair comparison." },
        { 60.0f, true, 0, "Now on A. Tip: turn Level Match on for a fair comparison." },
        { 0.0f, false, 0, "Now on A. Tip: turn Level Match on for a fair comparison." },
    };
    int i = 0;
    for (const auto& s : steps)
    {
        ab.mouseDown (pressAt (ab, { s.x, 11.0f }, s.right ? rightButton : leftButton));
        EXPECT_EQ (p.activeAbSlot, s.slot) << "step " << i;
        EXPECT_EQ (p.statusMessage, s.status) << "step " << i;
        ++i;
    }
}

// Each slot keeps its own setting across switches.
TEST (AbSwitchMouse, SwitchingRestoresEachSlotsSetting)
{
    TorvalProcessor p;
    velm::torval::ui::AbSwitch ab (p);
    ab.setSize (72, 22);

    // A gets 2. Switching to B and setting 9 there, then going back to A, must bring back 2, and B
    // must bring back its 9.
    setParam (p, "limGain", 2.0f);
    ab.mouseDown (pressAt (ab, { 50.0f, 11.0f }, leftButton));
    setParam (p, "limGain", 9.0f);
    ab.mouseDown (pressAt (ab, { 10.0f, 11.0f }, leftButton));
    EXPECT_NEAR (getParam (p, "limGain"), 2.0f, 1.0e-4);
    ab.mouseDown (pressAt (ab, { 50.0f, 11.0f }, leftButton));
    EXPECT_NEAR (getParam (p, "limGain"), 9.0f, 1.0e-4);
}
