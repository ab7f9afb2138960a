/*
 * Steps InputControl by hand and checks the hold flags, press flags and axis values it leaves
 * behind. Input arrives by writing the component's public fields, by calling its handlers, or by
 * setting axes and keys on the world's input system; a FixedUpdate then turns that state into what
 * the game reads. Some flags follow from a handler at once, while others, such as fireHold and
 * zoomHold, appear only after the step, so the order of calls matters. Table-driven tests build a
 * fresh RigFixture for each row, so that latches and timers cannot leak between cases.
 */
#include <gtest/gtest.h>

#include "engine/DebugLog.hpp"
#include "support/PlayerRigFixture.hpp"

namespace rh {
namespace {

using test::RigFixture;

struct Holds {
    bool left, right, forward, back, sprint;
    friend bool operator==(const Holds&, const Holds&) = default;
};

// The braces fill Holds by position, so this order must match its members; two swapped bools would
// still compile and only show up as wrong test rows.
Holds holds_of(const InputControl& in) {
    return {in.leftHold, in.rightHold, in.forwardHold, in.backHold, in.sprintHold};
}

// The bounds themselves belong to the dead side: v must exceed 0.3 to walk and 0.8 to sprint, and
// h must pass 0.2 either way. A stick in no band clears the direction holds but leaves sprint
// alone, while a walk, side or back band clears it.
TEST(InputControl, StickThresholdsAreStrict) {
    struct Case {
        const char* name;
        float h, v;
        bool released;
        bool sprint_before;
        Holds expected;
    };
    const Case cases[] = {
        {"half up walks forward", 0.0f, 0.5f, false, true, {false, false, true, false, false}},
        {"near the top sprints", 0.0f, 0.9f, false, false, {false, false, true, false, true}},
        {"v = 0.8 does not sprint", 0.0f, 0.8f, false, false, {false, false, true, false, false}},
        {"v = 0.3 does not walk, sprint kept", 0.0f, 0.3f, false, true, {false, false, false, false, true}},
        {"v just above 0.3 walks", 0.0f, 0.3001f, false, true, {false, false, true, false, false}},
        {"h = -0.2 does not hold left", -0.2f, 0.0f, false, true, {false, false, false, false, true}},
        {"h = 0.2 does not hold right", 0.2f, 0.0f, false, true, {false, false, false, false, true}},
        {"h just past -0.2 holds left", -0.2001f, 0.0f, false, true, {true, false, false, false, false}},
        {"diagonal left and forward", -0.5f, 0.5f, false, true, {true, false, true, false, false}},
        {"sprint row wins over a side row", 0.5f, 0.9f, false, false, {false, true, true, false, true}},
        {"back", 0.0f, -0.5f, false, true, {false, false, false, true, false}},
        {"released releases all four, sprint kept", 0.0f, 0.9f, true, true, {false, false, false, false, true}},
    };
    for (const Case& c : cases) {
        RigFixture f;
        InputControl& in = f.input();
        MoveStick& stick = f.rig.player->add_component<MoveStick>();
        in.joystickValue = stick;
        in.usingJoyStick = true;
        in.forwardHold = in.leftHold = true;  // stale holds the stick must overwrite
        // The seed tells "cleared" from "left alone": with sprint on beforehand, v = 0.3 must keep
        // it and v = 0.3001 must drop it.
        in.sprintHold = c.sprint_before;
        stick.horizontal = c.h;
        stick.vertical = c.v;
        stick.released = c.released;
        in.FixedUpdate();
        EXPECT_EQ(holds_of(in), c.expected) << c.name;
    }
}

// With the buttons hidden the step releases fire and stops there. With them visible again, a
// restarting character still keeps fire released.
TEST(InputControl, HiddenButtonsOnlyReleaseFire) {
    RigFixture f;
    InputControl& in = f.input();
    in.fireWeapon("Down");
    in.forwardHold = true;
    in.FixedUpdate();
    EXPECT_TRUE(in.fireHold);
    EXPECT_EQ(in.moveY, 1.0f);
    MyGameConstants::buttons_Visible = false;
    // Dropping the hold makes the next check meaningful: a step that went on to the movement code
    // would turn moveY from 1 to 0.
    in.forwardHold = false;
    in.FixedUpdate();
    EXPECT_FALSE(in.fireHold);
    EXPECT_EQ(in.moveY, 1.0f) << "nothing else changes while the buttons are hidden";
    f.character().restarting = true;
    // This flag belongs to no fixture and would outlast the test, so it must be true again before
    // the end.
    MyGameConstants::buttons_Visible = true;
    in.fireWeapon_now = true;
    in.FixedUpdate();
    EXPECT_FALSE(in.fireHold);
}

TEST(InputControl, HandlersTakeExactlyDownAndUp) {
    struct Case {
        const char* name;
        void (InputControl::*handler)(const std::string&);
        bool InputControl::*flag;
    };
    // Each handler is paired with the flag it writes directly. For fireWeapon that is
    // fireWeapon_now; fireHold follows only in the next FixedUpdate.
    const Case cases[] = {
        {"moveForward", &InputControl::moveForward, &InputControl::forwardHold},
        {"moveBackWards", &InputControl::moveBackWards, &InputControl::backHold},
        {"moveLeft", &InputControl::moveLeft, &InputControl::leftHold},
        {"moveRight", &InputControl::moveRight, &InputControl::rightHold},
        {"fireWeapon", &InputControl::fireWeapon, &InputControl::fireWeapon_now},
        {"jumpButton_State", &InputControl::jumpButton_State, &InputControl::jumpPress},
    };
    for (const Case& c : cases) {
        RigFixture f;
        InputControl& in = f.input();
        (in.*c.handler)("Down");
        EXPECT_TRUE(in.*c.flag) << c.name;
        (in.*c.handler)("down");
        (in.*c.handler)("UP");
        // The flag is still set here, so a handler that ignored case would have cleared it on
        // "UP".
        EXPECT_TRUE(in.*c.flag) << c.name << " ignores other words";
        (in.*c.handler)("Up");
        EXPECT_FALSE(in.*c.flag) << c.name;
    }
}

TEST(InputControl, SprintButtonAlsoHoldsAndReleasesForward) {
    RigFixture f;
    InputControl& in = f.input();
    in.sprintState("Down");
    EXPECT_TRUE(in.sprintHold && in.forwardHold);
    // Forward is one shared flag, not a count of buttons: releasing sprint drops it even though
    // the forward button was pressed on its own.
    in.moveForward("Down");
    in.sprintState("Up");
    EXPECT_FALSE(in.sprintHold || in.forwardHold);
}

TEST(InputControl, DirectionButtonsCancelOut) {
    struct Case {
        bool left, right, forward, back;
        float x, y;
    };
    // Each axis is the positive hold minus the negative one: right alone gives x = 1, left alone
    // -1, and both together 0, the same as none.
    const Case cases[] = {{true, false, true, false, -1, 1},
                          {false, true, false, true, 1, -1},
                          {true, true, true, true, 0, 0},
                          {false, false, false, false, 0, 0}};
    for (const Case& c : cases) {
        RigFixture f;
        InputControl& in = f.input();
        in.leftHold = c.left;
        in.rightHold = c.right;
        in.forwardHold = c.forward;
        in.backHold = c.back;
        in.FixedUpdate();
        EXPECT_EQ(in.moveXButton, c.x);
        EXPECT_EQ(in.moveYButton, c.y);
    }
}

TEST(InputControl, AnalogueSticksPassTheRadialDeadZone) {
    struct Case {
        float x, y, want_x, want_y;
    };
    // The live range is stretched back to 0..1 rather than cut off. The numbers fit a dead zone of
    // 0.25: (0.625 - 0.25) / (1 - 0.25) = 0.5, with the sign kept, while 0.2 falls inside and
    // gives 0.
    const Case cases[] = {{0.2f, 0.0f, 0, 0}, {1.0f, 0.0f, 1, 0}, {0.0f, -0.625f, 0, -0.5f}, {0.0f, 0.0f, 0, 0}};
    for (const Case& c : cases) {
        RigFixture f;
        f.world.input().set_analog("Joystick Move X", c.x, Input::Device::Controller);
        f.world.input().set_analog("Joystick Move Y", c.y, Input::Device::Controller);
        f.input().FixedUpdate();
        EXPECT_NEAR(f.input().moveX, c.want_x, 1e-6f);
        EXPECT_NEAR(f.input().moveY, c.want_y, 1e-6f);
    }
}

// The result is the value squared with its sign put back, scaled by frame time against 1/60 s. At
// 1/60 s, -0.5 gives -0.25; at 1/30 s the factor is 2, so 1.0 gives 2.0.
TEST(InputControl, LookStickResponseIsSquaredAndSigned) {
    RigFixture::set_clock(1.0f, 0.02f, 1.0f / 60.0f);
    EXPECT_NEAR(InputControl::AccelerateInput(0.5f), 0.25f, 1e-6f);
    EXPECT_NEAR(InputControl::AccelerateInput(-0.5f), -0.25f, 1e-6f);
    RigFixture::set_clock(1.0f, 0.02f, 1.0f / 30.0f);
    EXPECT_NEAR(InputControl::AccelerateInput(1.0f), 2.0f, 1e-6f);
}

// The xbdp state flags remember that a side is already down. The press flag is true only on the
// step that sets the latch, and the hold flag stays for as long as the axis does.
TEST(InputControl, DpadPressesOnlyOnTheLatchingStep) {
    RigFixture f;
    InputControl& in = f.input();
    InputSystem& sys = f.world.input();
    sys.set_analog("Xbox Dpad X", 1.0f, Input::Device::Controller);
    in.FixedUpdate();
    EXPECT_TRUE(in.xboxDpadRightPress && in.xboxDpadRightHold && in.xbdpRstate);
    in.FixedUpdate();
    EXPECT_FALSE(in.xboxDpadRightPress);
    EXPECT_TRUE(in.xboxDpadRightHold);
    // The axis jumps from one side to the other without resting at zero; a single step must both
    // release right and press left.
    sys.set_analog("Xbox Dpad X", -1.0f, Input::Device::Controller);
    in.FixedUpdate();
    EXPECT_TRUE(in.xboxDpadLeftPress && in.xboxDpadLeftHold);
    EXPECT_FALSE(in.xboxDpadRightHold || in.xbdpRstate);
    sys.set_analog("Xbox Dpad X", 0.0f, Input::Device::Controller);
    in.FixedUpdate();
    EXPECT_FALSE(in.xboxDpadLeftPress || in.xboxDpadLeftHold || in.xbdpLstate);
    sys.set_analog("Xbox Dpad Y", 1.0f, Input::Device::Controller);
    in.FixedUpdate();
    EXPECT_TRUE(in.xboxDpadUpPress);
}

TEST(InputControl, SlotFlagsLastUntilTheNextSelection) {
    RigFixture f;
    InputControl& in = f.input();
    // Slot flags are written by selectWeapon, which clears the previous slot as it sets the new
    // one; FixedUpdate leaves them as they are.
    in.selectWeapon(3);
    in.FixedUpdate();
    EXPECT_TRUE(in.selectWeap3Press) << "touch-first: the step does not rewrite slot flags";
    in.selectWeapon(0);
    EXPECT_TRUE(in.selectWeap0Press);
    EXPECT_FALSE(in.selectWeap3Press);
    // Slot 10 is refused before anything is cleared, so slot 0 stays selected and the value only
    // reaches the log.
    in.selectWeapon(10);
    EXPECT_TRUE(in.selectWeap0Press) << "out of range changes nothing";
    EXPECT_TRUE(DebugLog::instance().contains("Temp Val:10"));
}

TEST(InputControl, WeaponChangeAlternatesSlotsOneAndFour) {
    RigFixture f;
    InputControl& in = f.input();
    const int expected[] = {1, 4, 1, 4};
    for (int slot : expected) {
        in.changeWeapon();
        EXPECT_EQ(slot == 1, in.selectWeap1Press);
        EXPECT_EQ(slot == 4, in.selectWeap4Press);
    }
    in.currentWeapon = 2;
    // Slot flags stay set until the next selection, and the loop ended on slot 4. Without this
    // reset the last check would see that old flag instead of showing that weapon 2 selects
    // nothing.
    in.selectWeap1Press = in.selectWeap4Press = false;
    in.changeWeapon();
    EXPECT_FALSE(in.selectWeap1Press || in.selectWeap4Press);
}

TEST(InputControl, ReloadAndGrenadePulsesLastOneScaledSecond) {
    struct Case {
        const char* name;
        void (InputControl::*start)();
        bool InputControl::*flag;
    };
    const Case cases[] = {{"reload", &InputControl::reloadGun, &InputControl::reloadPress},
                          {"grenade", &InputControl::throwGernade, &InputControl::grenadeHold}};
    for (const Case& c : cases) {
        RigFixture f;
        InputControl& in = f.input();
        (in.*c.start)();
        EXPECT_TRUE(in.*c.flag) << c.name;
        // Thirty frames are half a second, so the second press lands in the middle of the first
        // pulse.
        for (int i = 0; i < 30; ++i) f.world.step(1.0 / 60.0);
        (in.*c.start)();  // a second press half a second later does not extend the first
        // That makes 61 frames, about 1.02 s after the first press but only 0.52 s after the
        // second; an extended pulse would still be on.
        for (int i = 0; i < 31; ++i) f.world.step(1.0 / 60.0);
        EXPECT_FALSE(in.*c.flag) << c.name << " clears one second after the first press";
        // By now the second press is 71 frames old, about 1.18 s, and it has not raised the flag
        // late either.
        for (int i = 0; i < 40; ++i) f.world.step(1.0 / 60.0);
        EXPECT_FALSE(in.*c.flag) << c.name;
    }
}

TEST(InputControl, ZoomTogglesTheLookSpeeds) {
    struct Case {
        const char* name;
        bool scope_active;
        int toggles;
        float speed;
        bool zoomed;
    };
    const Case cases[] = {{"entering zoom", false, 1, 2.0f, true},
                          {"entering zoom with the scope", true, 1, 0.8f, true},
                          {"two toggles end at 5", false, 2, 5.0f, false},
                          {"two toggles with the scope end at 5", true, 2, 5.0f, false}};
    for (const Case& c : cases) {
        RigFixture f;
        InputControl& in = f.input();
        // 11 is none of the expected speeds, so a match proves the toggle wrote it. Leaving zoom
        // sets a fixed 5 and does not bring the earlier speed back.
        in.rc->RotationSpeed = 11.0f;
        in.sniper->set_active(c.scope_active);
        for (int i = 0; i < c.toggles; ++i) in.zoomWeapon();
        EXPECT_EQ(in.rc->RotationSpeed, c.speed) << c.name;
        EXPECT_EQ(in.zoomWeapon_now, c.zoomed) << c.name;
        // The toggle changes zoomWeapon_now and the speed at once; zoomHold copies the state only
        // in the step.
        in.FixedUpdate();
        EXPECT_EQ(in.zoomHold, c.zoomed) << c.name;
    }
}

TEST(InputControl, SystemButtonsOnlyWhenEnabled) {
    RigFixture f;
    InputControl& in = f.input();
    f.world.input().bind_button("Jump", "space");
    f.world.input().bind_button("Forward", "w");
    f.world.input().queue_key("space", true);
    f.world.input().queue_key("w", true);
    // Queued keys take effect when a frame begins, and frame 100 is then the one on which both
    // keys went down.
    f.world.input().begin_frame(100);
    in.FixedUpdate();
    EXPECT_FALSE(in.jumpHold || in.forwardHold);
    in.useSystem_Controls = true;
    in.jump_Button_PointerDown();
    // Still frame 100, so the key's press edge counts even though a step with system controls off
    // has already run in it.
    in.FixedUpdate();
    EXPECT_TRUE(in.jumpHold && in.jumpPress && in.forwardHold);
    // A new frame with no new key events: space is still down, but its press edge is over.
    f.world.input().begin_frame(101);
    in.FixedUpdate();
    EXPECT_TRUE(in.jumpHold);
    EXPECT_FALSE(in.jumpPress) << "pressed only on the frame the key went down";
}

}  // namespace
}  // namespace rh
