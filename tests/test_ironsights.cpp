/*
 * Runs Ironsights::FixedUpdate on a player rig under a hand-set clock and checks the weapon pose,
 * camera zoom, recoil and sights sounds. A step first chooses targets (nextPosX to nextPosZ,
 * nextFov, zPosRecNext) from the state of character, motor and weapon, then eases the applied
 * values towards them, so the tests read targets after one step and applied values after many.
 * Several rules compare the clock with stamps such as lastShotTime, so both must be in place
 * before the step that should see them.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "support/PlayerRigFixture.hpp"

namespace rh {
namespace {

using test::RigFixture;

// Sums such as 0.1 + 0.01 are not exact in float. The tolerance stays far below the smallest
// difference the table has to tell apart, the 0.005 that crouching takes off y.
constexpr float kEps = 1e-5f;

struct Target {
    float x, y, z, fov;
};

// One pose per case, from still-standing kit state at t = 0 (idle sway sin(0) = 0, no bob).
TEST(Ironsights, PoseChosenFromItsInputs) {
    // Hand-computed from the fixture's weapon: hip (0.1, −0.1, 0.3), aim (0, −0.05, 0.2),
    // backstab (0.05, −0.2, 0.15), sprint (0.04, −0.03, 0.25); gunPos side 0.01, up −0.02, back 0.03.
    struct Case {
        const char* name;
        void (*setup)(RigFixture&);
        Target want;
    };
    // A plain pose is the weapon's offset plus the gunPos shifts: hip x = 0.1 + 0.01 = 0.11, y =
    // -0.1 - 0.02 = -0.12, z = 0.3 + 0.03 = 0.33. Sights and backstab swap in their own offsets in
    // the same way.
    const Case cases[] = {
        {"hip", [](RigFixture&) {}, {0.11f, -0.12f, 0.33f, 75.0f}},
        {"sights", [](RigFixture& f) { f.character().isZoomed = true; }, {0.01f, -0.07f, 0.23f, 55.0f}},
        {"backstab", [](RigFixture& f) { f.character().backstabReady = true; }, {0.06f, -0.22f, 0.18f, 55.0f}},
        {"deadzone aim",
         [](RigFixture& f) {
             // Zooming with dzAiming keeps the weapon at the hip and narrows the view only to 65,
             // against 55 for the real sights pose.
             f.character().isZoomed = true;
             f.sights().dzAiming = true;
         },
         {0.11f, -0.12f, 0.33f, 65.0f}},
        {"crouched standing still",
         [](RigFixture& f) { f.motor().isCrouched = true; },
         {0.11f - 0.0125f, -0.125f, 0.33f, 75.0f}},
        {"sprint forward",
         [](RigFixture& f) {
             // Sprint x and y are added to the hip offset, but sprint z takes the place of hip z:
             // 0.25 + 0.03 = 0.28.
             PlayerMotor& m = f.motor();
             m.isMoving = m.sprintEngaged = m.sprintRunning = true;
             m.forwardInput = 1.0f;
         },
         // x: hip + sprint x (reached in one step at 16/s); y: gunup 0.015 + sprint y + up + hip y; z: sprint z + back.
         {0.15f, 0.015f - 0.03f - 0.02f - 0.1f, 0.28f, 85.0f}},
        {"walking",
         [](RigFixture& f) {
             // Walking differs from standing at the hip only in y, lowered by 0.008.
             f.motor().isMoving = true;
             f.motor().forwardInput = 1.0f;
         },
         {0.11f, -0.008f - 0.12f, 0.33f, 75.0f}},
    };
    for (const Case& c : cases) {
        RigFixture f;
        RigFixture::set_clock(0.0f);
        c.setup(f);
        f.sights().FixedUpdate();
        const Ironsights& s = f.sights();
        EXPECT_NEAR(s.nextPosX, c.want.x, kEps) << c.name;
        EXPECT_NEAR(s.nextPosY, c.want.y, kEps) << c.name;
        EXPECT_NEAR(s.nextPosZ, c.want.z, kEps) << c.name;
        EXPECT_NEAR(s.nextFov, c.want.fov, kEps) << c.name;
    }
}

TEST(Ironsights, ZoomGivesTheHipPoseWhenTheWeaponIsNotReady) {
    struct Case {
        const char* name;
        void (*setup)(RigFixture&);
    };
    // No clock is set in this test, so the stamped rows count on the time already in place. It
    // must lie inside every window below, which together leave 0.9 to 1.1 s.
    const Case cases[] = {
        {"health at 1", [](RigFixture& f) { f.character().health = 1.0f; }},
        {"no weapon in hand", [](RigFixture& f) { f.on_player<WeaponInventory>().currentWeaponIndex = 0; }},
        {"reloading", [](RigFixture& f) { f.sights().reloading = true; }},
        {"closing phase of a reload",
         [](RigFixture& f) {
             // The closing phase runs from 0.9 to 0.9 + 0.2 = 1.1 s, and the sights stay down
             // during it.
             f.weapon().reloadEndPhaseStart = 0.9f;
             f.weapon().reloadEndPhaseDuration = 0.2f;
         }},
        {"sprint animation late",
         [](RigFixture& f) { f.sights().gunObj->get_component<Animation>()->state("RifleSprinting")->time = 0.28f; }},
        {"weapon not ready after a switch",
         [](RigFixture& f) {
             // The switched-in weapon is ready only at 0.8 + 0.5 = 1.3 s.
             f.on_player<WeaponInventory>().switchStartTime = 0.8f;
             f.weapon().readyDuration = 0.5f;
         }},
        {"block inside its fire interval",
         [](RigFixture& f) {
             // For a weapon whose aim is a block, the block waits until the fire interval ends at
             // 0.7 + 0.5 = 1.2 s.
             f.weapon().aimIsBlock = true;
             f.weapon().lastShotTime = 0.7f;
             f.weapon().fireInterval = 0.5f;
         }},
    };
    for (const Case& c : cases) {
        RigFixture f;
        f.character().isZoomed = true;
        c.setup(f);
        f.sights().FixedUpdate();
        EXPECT_FLOAT_EQ(f.sights().nextFov, 75.0f) << c.name;
        // Refused zoom must also leave movement at full speed, or the player would be slowed
        // without aiming.
        EXPECT_FALSE(f.motor().aimSlowdown) << c.name;
    }
}

TEST(Ironsights, SmoothingConvergesWithoutOvershoot) {
    RigFixture f;
    Ironsights& s = f.sights();
    s.yDampSpeed = s.zDampSpeed = 0.18f;
    s.nextPosX = 0.3f;
    s.newPosX = 0.0f;
    float last = 0.0f;
    for (int i = 0; i < 200; ++i) {
        RigFixture::set_clock(1.0f + 0.02f * static_cast<float>(i));
        s.nextPosX = 0.3f;
        s.yDampSpeed = 0.18f;
        // Only the smoothing is under test: hold the target the pose would rewrite.
        const float before = s.newPosX;
        // smooth_damp updates the velocity in dampVel.x, which has to carry over from step to
        // step. 200 steps of 0.02 s are 4 s, over twenty times the 0.18 s smoothing time, so the
        // value has settled by the end.
        s.newPosX = smooth_damp(before, 0.3f, s.dampVel.x, 0.18f, kInfinity, 0.02f);
        EXPECT_GE(s.newPosX, last);
        EXPECT_LE(s.newPosX, 0.3f);
        last = s.newPosX;
    }
    EXPECT_NEAR(last, 0.3f, 1e-4f);
    // Through the component: the weapon model glides to its hip target and stays there.
    for (int i = 0; i < 200; ++i) {
        RigFixture::set_clock(5.0f + 0.02f * static_cast<float>(i));
        f.sights().FixedUpdate();
        EXPECT_LE(s.newPosZ, s.nextPosZ + 1e-6f);
    }
    // Reads the model's transform, not the component's field, to show that the eased value arrives
    // there: 0.3 + 0.03 = 0.33.
    EXPECT_NEAR(f.sights().gun->transform().local_position().z, 0.33f, 1e-4f);
}

TEST(Ironsights, KickHoldsForATenthAndRecoversWithQuarterSecondSmoothing) {
    RigFixture f;
    Ironsights& s = f.sights();
    f.weapon().lastShotTime = 1.0f;
    float deepest = 0.0f;
    for (int i = 0; i < 100; ++i) {
        const float t = 1.0f + 0.02f * static_cast<float>(i);
        RigFixture::set_clock(t);
        s.FixedUpdate();
        // The target is a plain switch, -0.06 until 0.1 s after the shot and then 0; only zPosRec,
        // the applied kick, is smoothed.
        EXPECT_FLOAT_EQ(s.zPosRecNext, t < 1.1f ? -0.06f : 0.0f) << t;
        EXPECT_GE(s.zPosRec, -0.06f) << "the applied kick never passes its target";
        EXPECT_LE(s.zPosRec, 0.0f) << "nor overshoots on the way back";
        deepest = std::min(deepest, s.zPosRec);
    }
    // A kick that stayed at 0 would pass both bounds in the loop, so this asks for some real
    // movement.
    EXPECT_LT(deepest, -0.005f);
    EXPECT_NEAR(s.zPosRec, 0.0f, 1e-3f);
    f.character().isZoomed = true;
    f.weapon().lastShotTime = 3.0f;
    // 0.05 s after the new shot is inside the kick's tenth of a second; zoomed, its target is
    // -0.04 instead of -0.06.
    RigFixture::set_clock(3.05f);
    s.FixedUpdate();
    EXPECT_FLOAT_EQ(s.zPosRecNext, -0.04f);
}

TEST(Ironsights, SkipsItsStepAtFrozenOrEmptyTime) {
    struct Case {
        float dt, sdt, scale;
    };
    // Each row has a time scale, fixed step or frame time that is zero or almost zero, and one
    // such value is enough to skip the step. The zoom is requested beforehand, so a step that ran
    // would have chosen 55 instead of leaving 75.
    const Case cases[] = {{0.02f, 1 / 60.0f, 1e-7f},
                          {0.02f, 1 / 60.0f, 0.0f},
                          {0.00001f, 1 / 60.0f, 1.0f},
                          {0.02f, 0.0f, 1.0f},
                          {0.0f, 0.0f, 0.0f}};
    for (const Case& c : cases) {
        RigFixture f;
        f.character().isZoomed = true;
        RigFixture::set_clock(2.0f, c.dt, c.sdt, c.scale);
        const float fov = f.main_camera().fieldOfView;
        f.sights().FixedUpdate();
        EXPECT_EQ(f.sights().nextFov, 75.0f);
        EXPECT_EQ(f.main_camera().fieldOfView, fov);
        EXPECT_TRUE(f.sights().zoomSfxState) << "no sound while frozen";
        EXPECT_FALSE(f.sights().aSource->is_playing());
    }
}

TEST(Ironsights, SightsSoundsAlternate) {
    RigFixture f;
    // zoomSfxState is true while the raising sound is the next one due. It starts true, which is
    // why a first step at the hip is silent.
    Ironsights& s = f.sights();
    s.FixedUpdate();
    EXPECT_FALSE(s.aSource->is_playing()) << "the first hip step plays nothing";
    f.character().isZoomed = true;
    s.FixedUpdate();
    EXPECT_EQ(s.aSource->clip, s.sightsUpSnd);
    EXPECT_FALSE(s.zoomSfxState);
    f.character().isZoomed = false;
    s.FixedUpdate();
    EXPECT_EQ(s.aSource->clip, s.sightsDownSnd);
    EXPECT_TRUE(s.zoomSfxState);
}

TEST(Ironsights, WeaponCameraStaysNarrowerAndTeleportSnaps) {
    RigFixture f;
    f.main_camera().fieldOfView = 70.0f;
    f.look().teleportTime = 0.95f;
    // The snap takes this value, set before the step, and not the hip x of 0.11 that the pose
    // rules would give.
    f.sights().nextPosX = 0.2f;
    f.sights().FixedUpdate();
    EXPECT_FLOAT_EQ(f.rig.weaponCamera->fieldOfView, 50.0f);
    EXPECT_FLOAT_EQ(f.sights().newPosX, 0.2f) << "within 0.1 s of a forced reposition the model jumps";
}

TEST(Ironsights, ZeroBobScaleAndMissingPartsNeverReachTheModel) {
    RigFixture f;
    f.weapon().walkBobScale = {0.0f, 0.0f};
    f.bob_h().stepOffset = 0.5f;
    f.bob_h().stepWave = 1.0f;
    f.motor().isMoving = true;
    f.sights().FixedUpdate();
    EXPECT_TRUE(is_finite(f.sights().gun->transform().local_position()));
    f.sights().WeaponUnitComponent.reset();
    // 30 is a marker: if the step went on without its weapon unit, this target could reach the
    // camera.
    f.sights().nextFov = 30.0f;
    f.sights().FixedUpdate();  // abandons the step
    EXPECT_NE(f.main_camera().fieldOfView, 30.0f);
}

}  // namespace
}  // namespace rh
