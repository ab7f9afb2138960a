// The weapon pivot's free-aim state machine and zone, the sway, the bob profiles
// and the touchpad rotation.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/Joystick.hpp"
#include "player/ViewMath.hpp"
#include "support/PlayerRigFixture.hpp"

namespace rh {
namespace {

using test::RigFixture;

// Each row runs on a fresh rig through three steps: free aim on, a blocking state entered, that
// state left. The suspended step must clear deadzoneLooking, and the last step must set it again
// without any new press, so the pivot has to remember that it was the one who switched free aim
// off.
TEST(WeaponPivot, StateMachineSuspendsAndResumesFreeAim) {
    struct Case {
        const char* name;
        void (*suspend)(RigFixture&);
        void (*resume)(RigFixture&);
    };
    // The crawl row sets isMoving together with isProne, and its resume clears isProne alone, so
    // the rig is still moving when free aim has to come back. A new blocking state belongs here as
    // one more pair of lambdas.
    const Case cases[] = {
        {"sprint", [](RigFixture& f) { f.motor().sprintEngaged = true; },
         [](RigFixture& f) { f.motor().sprintEngaged = false; }},
        {"crawl", [](RigFixture& f) { f.motor().isMoving = f.motor().isProne = true; },
         [](RigFixture& f) { f.motor().isProne = false; }},
        {"climb", [](RigFixture& f) { f.motor().isClimbing = true; },
         [](RigFixture& f) { f.motor().isClimbing = false; }},
        {"sights", [](RigFixture& f) { f.character().isZoomed = true; },
         [](RigFixture& f) { f.character().isZoomed = false; }},
    };
    for (const Case& c : cases) {
        RigFixture f;
        WeaponPivot& p = f.pivot();
        // This puts the weapon's recovery far in the past. Leaving a sprint also waits for the
        // recovery, so without it the sprint row could still be suspended on the last step.
        f.weapon().recoveryStart = -10.0f;
        p.deadzoneLooking = true;
        // A step before the suspension shows that the rig's resting state does not switch free aim
        // off by itself.
        p.FixedUpdate();
        EXPECT_TRUE(p.deadzoneLooking) << c.name;
        c.suspend(f);
        p.FixedUpdate();
        EXPECT_FALSE(p.deadzoneLooking) << c.name << " suspends";
        c.resume(f);
        p.FixedUpdate();
        EXPECT_TRUE(p.deadzoneLooking) << c.name << " resumes";
    }
}

// Ending the sprint is not enough to resume: the clock must also pass recoveryStart +
// recoveryDuration + 0.1. The sprint flag is already clear at both later steps, so only the clock
// differs between the one that stays off and the one that resumes.
TEST(WeaponPivot, SprintResumeWaitsForTheRecovery) {
    RigFixture f;
    WeaponPivot& p = f.pivot();
    p.deadzoneLooking = true;
    f.motor().sprintEngaged = true;
    p.FixedUpdate();
    f.motor().sprintEngaged = false;
    f.weapon().recoveryStart = 0.8f;
    f.weapon().recoveryDuration = 0.1f;
    RigFixture::set_clock(1.0f);  // 1.0 is not after 0.8 + 0.1 + 0.1
    p.FixedUpdate();
    EXPECT_FALSE(p.deadzoneLooking);
    // The comparison is strict: at 1.0 the sum is only reached, at 1.01 it is passed.
    RigFixture::set_clock(1.01f);
    p.FixedUpdate();
    EXPECT_TRUE(p.deadzoneLooking);
}

// Variant 0 sets noDeadzoneAiming and variant 1 sets thirdPersonView; the conditional picks which
// of the two flags is assigned. Free aim is already on and its button is pressed as well, and
// either flag must override both within one step.
TEST(WeaponPivot, NoDeadzoneAimingOrThirdPersonKeepsItOff) {
    for (int variant = 0; variant < 2; ++variant) {
        RigFixture f;
        WeaponPivot& p = f.pivot();
        (variant == 0 ? p.noDeadzoneAiming : f.look().thirdPersonView) = true;
        p.deadzoneLooking = true;
        f.input().deadzonePress = true;
        p.FixedUpdate();
        EXPECT_FALSE(p.deadzoneLooking);
    }
}

TEST(WeaponPivot, TheZoneEdgeTurnsTheView) {
    // Zone of 10°: inside it look input only swings the weapon; within 5° of the edge it turns the view.
    struct Case {
        const char* name;
        float weapon_yaw;
        float look_x;
        bool turns_view;
    };
    const Case cases[] = {{"centre", 0.0f, 1.0f, false},
                          {"just inside the edge band", 4.9f, 1.0f, false},
                          {"in the edge band", 5.5f, 1.0f, true},
                          {"in the band but looking away", 5.5f, -1.0f, false},
                          {"left band", -6.0f, -1.0f, true}};
    for (const Case& c : cases) {
        RigFixture f;
        WeaponPivot& p = f.pivot();
        p.deadzoneLooking = true;
        f.weapon().deadzoneYawLimit = 10.0f;
        // The pivot's transform and its running sum describe the same swing, so both start from
        // the row's yaw; setting one alone would begin the step from a state that contradicts
        // itself.
        f.rig.pivotObject->transform().set_local_euler_angles({0.0f, c.weapon_yaw, 0.0f});
        p.sumX = c.weapon_yaw;
        f.input().lookX = c.look_x;
        f.look().yawAngle = 0.0f;
        f.look().activeSensitivity = 4.0f;
        p.FixedUpdate();
        // The view starts at yaw 0, so any other value means that it turned. The turn is the look
        // input times the sensitivity: 1 × 4 gives 4° at the right edge, and -1 × 4 gives -4° at
        // the left.
        EXPECT_EQ(f.look().yawAngle != 0.0f, c.turns_view) << c.name;
        if (c.turns_view) {
            EXPECT_FLOAT_EQ(f.look().yawAngle, c.look_x * 4.0f) << c.name;
        }
        EXPECT_FALSE(p.init) << c.name;
    }
}

// Look input of 4 is held for five steps, enough to reach the limit of 10. Both the running sum
// and the transform must stop there; a sum that ran on past the limit would have to be unwound
// before the weapon could swing back.
TEST(WeaponPivot, SwingIsClampedToTheZone) {
    RigFixture f;
    WeaponPivot& p = f.pivot();
    p.deadzoneLooking = true;
    f.weapon().deadzoneYawLimit = 10.0f;
    f.input().lookX = 4.0f;
    for (int i = 0; i < 5; ++i) p.FixedUpdate();
    EXPECT_FLOAT_EQ(p.sumX, 10.0f);
    EXPECT_NEAR(signed_angle(f.rig.pivotObject->transform().local_euler_angles().y), 10.0f, 1e-3f);
}

// The weapon lags behind a turn, so a positive rate gives a negative side offset. 100°/s gives
// -0.015; in proportion 300°/s would give -0.045, but the offset stops at -0.035. In free aim the
// camera stands still here and the offset comes from the look input instead.
TEST(GunSway, OffsetsTrailTheTurnRate) {
    struct Case {
        const char* name;
        float degrees_per_second;
        bool free_aim;
        float look_x;
        float side;
    };
    const Case cases[] = {{"100 deg/s at the hip", 100.0f, false, 0.0f, -0.015f},
                          {"300 deg/s clamps", 300.0f, false, 0.0f, -0.035f},
                          {"free aim follows look input", 0.0f, true, 10.0f, -0.02f}};
    for (const Case& c : cases) {
        RigFixture f;
        GunSway& s = f.sway();
        s.dzAiming = c.free_aim;
        f.input().lookX = c.look_x;
        float yaw = 0.0f;
        for (int i = 0; i < 10; ++i) {
            // The yaw grows by rate × 0.02 per step, 2° for 100°/s, and the clock moves by the
            // same 0.02 s, which keeps the turn rate constant over the ten steps.
            yaw += c.degrees_per_second * 0.02f;
            f.rig.camera->transform().set_local_euler_angles({0.0f, yaw, 0.0f});
            RigFixture::set_clock(1.0f + 0.02f * static_cast<float>(i));
            s.FixedUpdate();
        }
        EXPECT_NEAR(f.sights().side, c.side, 1e-4f) << c.name;
    }
}

// A full lean shows as a roll of -10° after a single step. The kick takes longer: while the weapon
// fires, zDamp settles at rollKick, and afterwards it returns to zero.
TEST(GunSway, LeanRollsTheWeaponsAndKickRecovers) {
    RigFixture f;
    GunSway& s = f.sway();
    f.motor().leanPosition = 1.0f;
    s.FixedUpdate();
    EXPECT_NEAR(s.tempEulerAngles.z, -10.0f, 1e-3f);
    f.motor().leanPosition = 0.0f;
    f.weapon().isFiring = true;
    f.weapon().rollKick = 3.0f;
    for (int i = 0; i < 30; ++i) s.FixedUpdate();
    EXPECT_NEAR(s.zDamp, 3.0f, 0.01f);
    f.weapon().isFiring = false;
    for (int i = 0; i < 30; ++i) {
        s.FixedUpdate();
        // Checked on every step of the way back, because the recovery must not swing through zero
        // to the other side, which a check of the final value alone would miss.
        EXPECT_GE(s.zDamp, 0.0f);
    }
    EXPECT_NEAR(s.zDamp, 0.0f, 0.01f);
}

// The step still runs while time is frozen: swayVal must take its value for the zoomed sights,
// 0.5, while swingAmt reads 0.035.
TEST(GunSway, FrozenTimeRefreshesOnlyTheSwayValue) {
    RigFixture f;
    f.character().isZoomed = true;
    RigFixture::set_clock(1.0f, 0.0f, 1 / 60.0f, 1.0f);
    f.sway().FixedUpdate();
    EXPECT_FLOAT_EQ(f.sway().swayVal, 0.5f);
    EXPECT_FLOAT_EQ(f.sway().swingAmt, 0.035f);
}

// One movement state and what a single sights step must leave behind: GBamt, HBamt, then the step
// rates of the vertical and horizontal bob. The setup is applied to a fresh rig, so a row names
// only what differs from walking.
struct BobCase {
    const char* name;
    void (*setup)(RigFixture&);
    float gb, hb, v_rate, h_rate;  // after one step at Δs = 1/60 from the defaults 0.075 / 0.075
};

// The amounts move gradually, the rates are set at once. In most rows an amount changes by 0.5 per
// second, so walking takes 0.075 to 0.0833 and 0.0667 in one step; airborne it falls twice as
// fast, to 0.0583. The horizontal rate is half the vertical one, and swimming halves both, 12 to 6
// for a walk and 19 to 9.5 for a run.
TEST(BobProfiles, ProfilePerMovementState) {
    constexpr float s = 1.0f / 60.0f;
    const BobCase cases[] = {
        {"walk", [](RigFixture&) {}, 0.075f + s * 0.5f, 0.075f - s * 0.5f, 12.0f, 6.0f},
        {"swimming",
         [](RigFixture& f) {
             f.motor().onGround = false;
             f.motor().isSwimming = true;
         },
         0.075f + s * 0.5f, 0.075f - s * 0.5f, 6.0f, 3.0f},
        {"crouch", [](RigFixture& f) { f.motor().isCrouched = true; }, 0.075f + s * 0.5f, 0.075f, 8.0f, 4.0f},
        {"prone", [](RigFixture& f) { f.motor().isProne = true; }, 0.075f, 0.075f + s * 0.5f, 8.0f, 4.0f},
        {"airborne, out of the water", [](RigFixture& f) { f.motor().onGround = false; }, 0.075f - s, 0.075f - s, 0.0f,
         0.0f},
        {"lowered eye keeps everything", [](RigFixture& f) { f.motor().currentEyeHeight = 1.0f; }, 0.075f, 0.075f, 0.0f,
         0.0f},
        {"aim", [](RigFixture& f) { f.character().isZoomed = true; }, 0.075f - s * 0.5f, 0.075f - s * 0.5f, 8.0f, 4.0f},
        {"backstab holds", [](RigFixture& f) { f.character().backstabReady = true; }, 0.075f, 0.075f, 0.0f, 0.0f},
        {"running",
         [](RigFixture& f) {
             PlayerMotor& m = f.motor();
             m.isMoving = m.sprintEngaged = m.sprintRunning = true;
             m.forwardInput = 1.0f;
         },
         0.075f + s * 0.5f, 0.075f + s * 0.5f, 19.0f, 9.5f},
        {"sprinting through the water",
         [](RigFixture& f) {
             PlayerMotor& m = f.motor();
             m.isMoving = m.sprintEngaged = m.sprintRunning = m.isSwimming = true;
             m.onGround = false;
             m.forwardInput = 1.0f;
         },
         0.075f + s * 0.5f, 0.075f + s * 0.5f, 9.5f, 4.75f},
    };
    for (const BobCase& c : cases) {
        RigFixture f;
        // Cleared first, so that a state which leaves the rates alone reads 0 and not a value the
        // rig started with.
        f.bob_v().stepRate = f.bob_h().stepRate = 0.0f;
        c.setup(f);
        f.sights().FixedUpdate();
        EXPECT_NEAR(f.sights().GBamt, c.gb, 1e-6f) << c.name;
        EXPECT_NEAR(f.sights().HBamt, c.hb, 1e-6f) << c.name;
        EXPECT_FLOAT_EQ(f.bob_v().stepRate, c.v_rate) << c.name;
        EXPECT_FLOAT_EQ(f.bob_h().stepRate, c.h_rate) << c.name;
    }
}

// The bob amounts are GBamt and HBamt scaled by 100/60, but which one drives which axis depends on
// the state: walking takes the vertical from GBamt, aiming takes it from HBamt. After the walking
// step GBamt is 0.0833, so the vertical amount is about 0.139. Both checks read the amounts after
// the step, so they test the pairing and not the rate of change.
TEST(BobProfiles, TranslationAmountsSwapAxesBetweenFamilies) {
    RigFixture f;
    const float m = 100.0f / 60.0f;
    f.sights().FixedUpdate();  // stance: vertical from GBamt
    EXPECT_NEAR(f.bob_v().stepAmount, m * f.sights().GBamt, 1e-5f);
    EXPECT_NEAR(f.bob_h().stepAmount, m * f.sights().HBamt, 1e-5f);
    f.character().isZoomed = true;
    f.sights().FixedUpdate();  // aim: vertical from HBamt
    EXPECT_NEAR(f.bob_v().stepAmount, m * f.sights().HBamt, 1e-5f);
    EXPECT_NEAR(f.bob_h().stepAmount, m * f.sights().GBamt, 1e-5f);
    EXPECT_NEAR(f.bob_v().rollAmount, m * f.sights().HRamt, 1e-5f);
}

// Fifty steps of 0.02 s make one second. At a speed of 15 each step adds 0.3°, 15° in total, so
// RotationSpeed is in degrees per second for a full axis.
TEST(RotateCamera, OneUnitForOneSecondTurnsByTheSpeed) {
    struct Case {
        float speed, degrees;
    };
    for (const Case c : {Case{15.0f, 15.0f}, Case{5.0f, 5.0f}}) {
        RigFixture f;
        RotateCamera& r = f.on_player<RotateCamera>();
        r.RotationSpeed = c.speed;
        for (int i = 0; i < 50; ++i) {
            // The axis is published anew ahead of each step, so every step sees a full deflection.
            TouchAxes::publish("Horizontal", 1.0f);
            RigFixture::set_clock(1.0f + 0.02f * static_cast<float>(i));
            r.FixedUpdate();
        }
        const Vec3 e = f.rig.camera->transform().local_euler_angles();
        EXPECT_NEAR(e.y, c.degrees, 1e-2f);
        // A tiny negative roll may read as just under 360. The shift maps it back near zero:
        // 359.9995 + 180 leaves 179.9995 after the remainder, and so -0.0005.
        EXPECT_NEAR(std::fmod(e.z + 180.0f, 360.0f) - 180.0f, 0.0f, 1e-3f);
    }
}

// The phase advances only when the player moves and is either on the ground or swimming. Otherwise
// phase and offset are reset to exactly zero rather than held, so the next stride starts from the
// beginning.
TEST(HeadBob, StepBobAdvancesWhileTheDiverSwimsOrWalksTheSand) {
    struct Case {
        const char* name;
        bool moving, on_ground, swimming;
        bool advances;
    };
    const Case cases[] = {
        {"walking the sand", true, true, false, true},
        {"swimming", true, false, true, true},
        {"out of the water", true, false, false, false},
        {"still in the water", false, false, true, false},
    };
    for (const Case& c : cases) {
        RigFixture f;
        HeadBobVertical& v = f.bob_v();
        v.stepRate = 12.0f;
        v.stepAmount = 0.2f;
        v.phase = 0.3f;
        PlayerMotor& m = f.motor();
        m.isMoving = c.moving;
        m.onGround = c.on_ground;
        m.isSwimming = c.swimming;
        m.forwardInput = 0.5f;
        v.Update();
        if (c.advances) {
            // The phase grows by input × rate × frame time: 0.3 + 0.5 × 12 / 60 = 0.4. The offset
            // uses the phase after that advance, sin(0.4) × 0.2 × 0.5, about 0.039.
            EXPECT_NEAR(v.phase, 0.3f + 0.5f * 12.0f / 60.0f, 1e-5f) << c.name;
            EXPECT_NEAR(v.stepOffset, std::sin(v.phase) * 0.2f * 0.5f, 1e-6f) << c.name;
        } else {
            EXPECT_EQ(v.phase, 0.0f) << c.name;
            EXPECT_EQ(v.stepOffset, 0.0f) << c.name;
        }
    }
}

}  // namespace
}  // namespace rh
