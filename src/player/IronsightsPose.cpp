// The pose of an Ironsights step: the pose block (sprint, hip rows, standing
// still with idle breathing) and the targets of the aim and hip poses.
#include <cmath>

#include "platform/Time.hpp"
#include "player/InputControl.hpp"
#include "player/Ironsights.hpp"

namespace rh {

namespace {

// In a step of 0.02 s a value may move by 0.32, so a shift from 0 to 1 takes four steps.
constexpr float kBlendRate = 16.0f;  // per second, for strafe shift and sprint x blend
constexpr float kLoweredEye = 0.85f;

// The height test also catches a body on its way down or up without the crouch flag: with a
// standing eye height of 2.0, anything under 1.7 counts.
bool lowered(const PlayerMotor& m) { return m.isCrouched || m.currentEyeHeight < kLoweredEye * m.standingEyeHeight; }

// The two ways in differ on purpose-relevant points: the upright one allows reloading but not a
// cancelled sprint, the low one the reverse. The branches of pose_block depend on that.
bool sprint_pose(const PlayerMotor& m, bool reloading, bool zoomed) {
    const bool upright_sprint = m.sprintEngaged && !m.isCrouched && !m.sprintCancelled &&
                                m.currentEyeHeight >= m.standingEyeHeight && m.risenFromProne;
    // Crawling prone, or sprinting before the body has fully risen, carries the weapon like a sprint.
    const bool low_sprint = !reloading && !m.risenFromProne && !m.isCrouched && (m.isProne || m.sprintEngaged);
    return (upright_sprint || low_sprint) && m.fallHeight < 0.75f && !zoomed && !m.isJumping;
}

}  // namespace

void Ironsights::pose_block(const Parts& p, float t, float dt) {
    const PlayerMotor& m = p.motor;
    const WeaponUnit& w = p.weapon;
    const bool zoomed = p.player.isZoomed;
    if (!m.isMoving) {
        nextFov = defaultFov;
        horizontalGunPosAmt = w.hipOffset.x;
        // The leftover sprint shift fades at a gentle 0.25 per second. It has no effect while
        // standing, as the line above ignores it, but it is where the blend resumes once the
        // player moves.
        if (weaponSprintXPositionAmt > 0.0f) weaponSprintXPositionAmt -= dt * 0.25f;
        sprintBob = 96.0f;
        // A reloading gun is held still; a lowered one at the hip dips a little.
        if (!reloading && lowered(m) && !zoomed) {
            bobMove = -0.005f;
            sideMove = -0.0125f;
        } else {
            bobMove = sideMove = 0.0f;
        }
        float k = 0.0012f;
        float a = w.idleSway;
        // Aiming is tested before swimming, so a swimmer with raised sights gets the small aim
        // sway. A weapon with a melee delay keeps its ordinary sway when zoomed.
        if (zoomed && w.meleeDelay == 0.0f) {
            k = 0.0005f;
            a = w.aimIdleSway;
        } else if (m.isSwimming) {
            k = 0.003f;
            a = w.swimIdleSway;
        }
        // The two rates differ, about 5.0 s per cycle sideways and 4.2 s vertically, so the gun
        // wanders instead of moving along one line. An idleSway of 1 gives at most 0.0012 units
        // either way.
        idleX = a * std::sin(1.25f * t) * k;
        idleY = a * std::sin(1.5f * t) * k;
        return;
    }
    idleX = idleY = 0.0f;
    if (!sprint_pose(m, reloading, zoomed)) {
        gunRunSide = gunRunUp = 1.0f;
        weaponSprintXPositionAmt = move_towards(weaponSprintXPositionAmt, 0.0f, dt * kBlendRate);
        horizontalGunPosAmt = w.hipOffset.x + weaponSprintXPositionAmt;
        nextFov = defaultFov;
        // This number ends up as a divisor, so 216 means a small bob. The 96 used for aiming below
        // makes the bob 2.25 times as strong at the same scale.
        sprintBob = 216.0f;
        if (reloading) {
            bobMove = sideMove = 0.0f;
        } else if (zoomed && w.meleeDelay == 0.0f) {
            sprintBob = 96.0f;
            bobMove = 0.0f;
        } else if (lowered(m)) {
            bobMove = -0.01f;
            sideMove = -0.0125f;
        } else {
            bobMove = -0.008f;
            sideMove = 0.0f;
        }
        return;
    }
    sprintBob = 128.0f;
    // A cancelled sprint gets here only through the low pose, and a reload only through the
    // upright one.
    if (m.sprintCancelled || (reloading && !m.reloadWhileSprinting)) {
        gunRunSide = gunRunUp = 1.0f;
        bobMove = -0.01f;
        nextFov = defaultFov;
        if (!m.isProne) switchMove = 0.0f;
        return;
    }
    // Movement is already certain at this point, so a motor that sprints in any direction widens
    // the view unless prone, while a forward-only one also needs forward input.
    const bool widen =
        ((m.forwardInput != 0.0f && m.sprintForwardOnly) || (!m.sprintForwardOnly && m.isMoving)) && !m.isProne;
    nextFov = widen ? sprintFov : defaultFov;
    if (reloading) {
        gunRunSide = gunRunUp = 1.0f;
        sprintBob = 216.0f;
        bobMove = sideMove = 0.0f;
        weaponSprintXPositionAmt = move_towards(weaponSprintXPositionAmt, 0.0f, dt * kBlendRate);
    } else {
        weaponSprintXPositionAmt = move_towards(weaponSprintXPositionAmt, w.sprintOffset.x, dt * kBlendRate);
        gunRunSide = 2.0f;
        // Sideways bob doubles at once, but the vertical factor climbs from 1.0 to about 1.4 over
        // 1.6 s of sprinting.
        if (gunRunUp < 1.4f) gunRunUp += dt * 0.25f;
        sideMove = 0.0f;
        bobMove = gunup + w.sprintOffset.y;
    }
    horizontalGunPosAmt = w.hipOffset.x + weaponSprintXPositionAmt;
}

void Ironsights::aim_pose(const Parts& p, float dt, float sdt) {
    const WeaponUnit& w = p.weapon;
    // Climbing, switching, jumping and bobbing all act on height, so they are summed once for both
    // kinds of aim.
    const float lift = bobMove + climbMove + switchMove + jumpAmt + jumpmove + gunPosUp;
    if (dzAiming) {
        strafeSideAmt = move_towards(strafeSideAmt, w.strafeShiftHip, dt * kBlendRate);
        nextPosX = side + idleX + gunPosSide + sideMove + horizontalGunPosAmt + p.motor.leanAmount / 60.0f +
                   p.motor.strafeInput * 0.1f * strafeSideAmt + side_bob(p, sdt) * proneSwayX;
        nextPosY = raise + idleY + lift + w.hipOffset.y + up_bob(p, sdt) * proneSwayY;
        nextPosZ = w.hipOffset.z + gunPosBack;
        nextFov = w.deadzoneAimFov;
    } else {
        // A ready backstab takes its own offset even when the player is also zoomed.
        const Vec3 o = p.player.backstabReady ? w.backstabOffset : w.aimOffset;
        strafeSideAmt = move_towards(strafeSideAmt, w.strafeShiftAim, dt * kBlendRate);
        nextPosX =
            gunPosSide + idleX + o.x + side / 1.5f + p.motor.strafeInput * 0.1f * strafeSideAmt + side_bob(p, sdt);
        nextPosY = idleY + o.y + raise / 1.5f + lift + up_bob(p, sdt);
        nextPosZ = o.z + gunPosBack;
        nextFov = w.aimFov;
        // The flag lets the sound play once per raise, although this branch runs in each aimed
        // step.
        if (zoomSfxState && w.meleeDelay == 0.0f && !w.isUnarmed) {
            play_sound(sightsUpSnd);
            zoomSfxState = false;
        }
    }
    FovSmoothSpeed = 0.09f;
    yDampSpeed = 0.09f;
    zDampSpeed = 0.15f;
    // Leaving here keeps the motor's slowdown and the look sensitivity as the previous pose set
    // them.
    if (p.player.backstabReady) {
        bob_profiles(p, BobFamily::hold, sdt);
        return;
    }
    p.motor.aimSlowdown = true;
    // Computed from the base value, so repeating it does not compound: 4 * 0.5 stays 2. A blocking
    // weapon leaves the sensitivity alone.
    if (!w.aimIsBlock) p.look.activeSensitivity = p.look.baseSensitivity * w.aimSensitivityFactor;
    bob_profiles(p, BobFamily::aim, sdt);
}

void Ironsights::hip_pose(const Parts& p, float dt, float sdt) {
    const WeaponUnit& w = p.weapon;
    const PlayerMotor& m = p.motor;
    FovSmoothSpeed = 0.18f;
    zDampSpeed = 0.1f;
    yDampSpeed = p.inventory.isSwitching ? 0.2f : 0.18f;
    // The strafe shift used here is the one from the previous step, as it is moved further down,
    // whereas aim_pose moves it first. A lean of 15 adds 0.25.
    nextPosX = side + idleX + gunPosSide + sideMove + horizontalGunPosAmt + m.leanAmount / 60.0f +
               m.strafeInput * 0.1f * strafeSideAmt + side_bob(p, sdt) * proneSwayX;
    nextPosY = raise + idleY + (bobMove + climbMove + switchMove + jumpAmt + jumpmove + gunPosUp) + w.hipOffset.y +
               up_bob(p, sdt) * proneSwayY;
    nextPosZ = m.isProne ? w.hipOffset.z + gunPosBack : gunPosBack + w.hipOffset.z + depth_bob(p, sdt, w.walkDepthBob);
    p.motor.aimSlowdown = false;
    if (!zoomSfxState && w.meleeDelay == 0.0f && !w.isUnarmed) {
        play_sound(sightsDownSnd);
        zoomSfxState = true;
    }
    p.look.activeSensitivity = p.look.baseSensitivity;
    // Stricter than the sprint pose: holding fire ends it, and with a forward-only sprint any
    // strafing needs a forward input of at least 0.75.
    const bool running =
        m.sprintEngaged && (!m.sprintForwardOnly || m.strafeInput == 0.0f || std::fabs(m.forwardInput) >= 0.75f) &&
        (m.forwardInput != 0.0f || (!m.sprintForwardOnly && m.isMoving)) && !m.sprintCancelled && !m.isCrouched &&
        !m.isProne && m.currentEyeHeight >= m.standingEyeHeight && !p.player.isZoomed && !p.input.fireHold;
    if (running) {
        strafeSideAmt = move_towards(strafeSideAmt, reloading ? 0.0f : w.strafeShiftSprint, dt * kBlendRate);
        bob_profiles(p, BobFamily::running, sdt);
        // Replaces the hip depth set above. During a reload the hip depth stays, and the strafe
        // shift fades to zero.
        if (!reloading) nextPosZ = gunPosBack + w.sprintOffset.z + depth_bob(p, sdt, w.sprintDepthBob);
        return;
    }
    strafeSideAmt = move_towards(strafeSideAmt, reloading ? 0.0f : w.strafeShiftHip, dt * kBlendRate);
    bob_profiles(p, BobFamily::stance, sdt);
}

}  // namespace rh
