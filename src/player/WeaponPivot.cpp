/*
 * Turns the weapon about the pivot object once per fixed step, either by look input (free aim) or
 * by an eased return to level. Each step settles the mode flags, reads the current angles, lets
 * one of the two turn functions set x and y, trims them to the weapon's zone and then rotates the
 * transforms. x and y are turns for one step, while sumX and sumY carry the running totals. Start
 * has to find the neighbouring components first, or the step ends early.
 */
#include "player/WeaponPivot.hpp"

#include <cmath>

#include "platform/GameObject.hpp"
#include "platform/Scene.hpp"
#include "platform/Time.hpp"
#include "kit/CameraRig.hpp"
#include "player/GunSway.hpp"
#include "player/InputControl.hpp"
#include "player/Ironsights.hpp"
#include "player/ViewMath.hpp"

namespace rh {

namespace {
constexpr float kEdge = 5.0f;  // degrees from the zone's edge at which look input turns the view
constexpr float kResumeAfterRecovery = 0.1f;
constexpr float kPositionReturn = 0.005f;
constexpr const char* kPivotClip = "WeaponPivotVert";
}  // namespace

// Bound in FixedUpdate after its null checks, so the helpers use these unchecked; the references
// are meant for that one step.
struct WeaponPivot::Parts {
    GunSway& sway;
    PlayerCharacter& player;
    PlayerMotor& motor;
    WeaponUnit& weapon;
    LookController& look;
    InputControl& input;
    Ironsights& sights;
    Transform& yaw;
    Transform& pitch;
    Transform& pivot;
};

void WeaponPivot::Start() {
    GameObject* parent = game_object().parent();
    GunSway* sway = parent != nullptr ? parent->get_component<GunSway>() : nullptr;
    GunSwayComponent = sway;
    GameObject* camera = sway != nullptr ? sway->cameraObj.get() : nullptr;
    LookControllerComponent = camera != nullptr ? camera->get_component<LookController>() : nullptr;
    if (const CameraRig* rig = find_component<CameraRig>()) playerObj = rig->playerObj;
    if (GameObject* player = playerObj.get()) {
        PlayerCharacterComponent = player->get_component<PlayerCharacter>();
        PlayerMotorComponent = player->get_component<PlayerMotor>();
        InputComponent = player->get_component<InputControl>();
    }
    if (const PlayerCharacter* pc = PlayerCharacterComponent.get()) {
        WeaponInventoryComponent = pc->WeaponInventoryComponent;
        IronsightsComponent = dynamic_cast<Ironsights*>(pc->IronsightsComponent.get());
    }
    PivotAnimComponent = get_component<Animation>();
    myTransform = game_object();
    childTransform = game_object().child(0);
    // Kept because neutral_turn sets the sway component's own amount to 0 while the weapon leads
    // the look, and later restores it from here.
    if (sway != nullptr) swayAmt = sway->swayAmount;
    if (deadzoneLooking) {
        if (LookController* look = LookControllerComponent.get()) look->deadzoneAimActive = true;
    }
}

void WeaponPivot::PlayAnim() {
    Animation* anim = PivotAnimComponent.get();
    if (anim == nullptr) return;
    AnimationState* s = anim->state(kPivotClip);
    if (s == nullptr) return;
    anim->rewind(kPivotClip);
    const WeaponUnit* w = WeaponUnitComponent.get();
    s->speed = deadzoneZooming && deadzoneLooking ? 0.75f : (w != nullptr ? w->pivotBobRate : 1.0f);
    anim->cross_fade(kPivotClip, 0.01f);
}

void WeaponPivot::hide_crosshair() {
    PlayerCharacter* pc = PlayerCharacterComponent.get();
    if (pc == nullptr) return;
    pc->crosshairColor.a = 0.0f;
    if (Image* image = pc->crosshairImage.get()) image->color = pc->crosshairColor;
}

void WeaponPivot::ToggleDeadzoneZooming() {
    if (deadzoneZooming) {
        deadzoneZooming = false;
        wasDeadzoneZooming = false;
        return;
    }
    // Free aim goes off here; run_state_machine turns it on again once the sights are up on a
    // weapon that allows it.
    deadzoneZooming = true;
    wasDeadzoneZooming = true;
    hide_crosshair();
    deadzoneLooking = false;
}

void WeaponPivot::FixedUpdate() {
    if (const WeaponInventory* inventory = WeaponInventoryComponent.get()) {
        WeaponUnitComponent = inventory->currentWeaponUnit;
    }
    // The negated tests also stop on NaN. neutral_turn uses the smoothed step as its damping time,
    // so it must be above zero.
    if (!(Time::time_scale() > 0.0f) || !(Time::smooth_delta_time() > 0.0f)) return;
    GunSway* sway = GunSwayComponent.get();
    PlayerCharacter* player = PlayerCharacterComponent.get();
    PlayerMotor* motor = PlayerMotorComponent.get();
    WeaponUnit* weapon = WeaponUnitComponent.get();
    LookController* look = LookControllerComponent.get();
    InputControl* input = InputComponent.get();
    Ironsights* sights = IronsightsComponent.get();
    GameObject* yaw_object = myTransform.get();
    GameObject* pitch_object = childTransform.get();
    GameObject* pivot_object = pivot.get();
    if (sway == nullptr || player == nullptr || motor == nullptr || weapon == nullptr || look == nullptr ||
        input == nullptr || sights == nullptr || yaw_object == nullptr || pitch_object == nullptr ||
        pivot_object == nullptr || WeaponInventoryComponent.get() == nullptr) {
        return;
    }
    const Parts p{*sway,
                  *player,
                  *motor,
                  *weapon,
                  *look,
                  *input,
                  *sights,
                  yaw_object->transform(),
                  pitch_object->transform(),
                  pivot_object->transform()};
    const float t = Time::time();
    run_state_machine(p, t);
    read_angles(p);
    const bool free_aim = deadzoneLooking && !weapon->isUnarmed && !look->thirdPersonView;
    if (free_aim) {
        deadzone_turn(p);
    } else {
        neutral_turn(p, Time::delta_time(), Time::smooth_delta_time());
    }
    // Bad look input or kit angles must not reach the transforms.
    if (!std::isfinite(x) || !std::isfinite(y)) {
        x = y = 0.0f;
        velocity2 = {};
        velocity3 = 0.0f;
    }
    // Trimmed before the rotation, so that the sums count the turn the transforms really get.
    clamp_to_zone(*weapon);
    // A turn of exactly 0 is the identity; skipping it saves the world-space round trip.
    if (x == 0.0f && y == 0.0f) return;
    const Vec3 centre = p.pivot.position();
    if (x != 0.0f) p.yaw.rotate_around(centre, p.yaw.up(), x);
    // The pitch axis is read after the yaw turn, so it is the weapon's new right.
    if (y != 0.0f) p.pitch.rotate_around(centre, p.yaw.right(), y);
}

// Sprinting, crawling, climbing and aiming each switch free aim off and set a flag of their own,
// but only if it was on. When the cause ends, the flag decides whether free aim returns, so a
// player who had it off does not find it on.
void WeaponPivot::run_state_machine(const Parts& p, float t) {
    if (noDeadzoneAiming || p.look.thirdPersonView) {
        deadzoneLooking = false;
        return;
    }
    const PlayerMotor& m = p.motor;
    const WeaponUnit& w = p.weapon;
    const bool zoomed = p.player.isZoomed;
    // With a recovery starting at 10 s and lasting 0.5 s, this holds once t is past 10.6 s.
    const bool recovered = t > w.recoveryStart + w.recoveryDuration + kResumeAfterRecovery;
    if (!zoomed && p.input.deadzonePress) {
        if (deadzoneLooking) {
            // If zoom mode was in use before, leaving hip free aim goes back to it rather than to
            // no free aim.
            if (wasDeadzoneZooming) {
                deadzoneZooming = true;
                hide_crosshair();
            }
            deadzoneLooking = false;
        } else {
            deadzoneLooking = true;
            deadzoneZooming = false;
        }
    }
    if (deadzoneLooking && m.sprintEngaged) {
        dzSprintState = true;
        deadzoneLooking = false;
    }
    if (!m.sprintEngaged && recovered && dzSprintState) {
        dzSprintState = false;
        deadzoneLooking = true;
    }
    if (deadzoneLooking && m.isMoving && m.isProne) {
        dzProneState = true;
        deadzoneLooking = false;
    }
    // Getting up resumes at once; merely stopping while prone also waits for the weapon to
    // recover.
    if (dzProneState && (!m.isProne || (!m.isMoving && recovered))) {
        dzProneState = false;
        deadzoneLooking = true;
    }
    if (deadzoneLooking && m.isClimbing) {
        dzClimbState = true;
        deadzoneLooking = false;
    }
    if (!m.isClimbing && dzClimbState) {
        dzClimbState = false;
        deadzoneLooking = true;
    }
    if (deadzoneZooming) {
        // In zoom mode this overwrites what the steps above decided. A sight picture of
        // maxFreeAimFOV or narrower gets no free aim: at the default 15, an aimFov of 15 fails and
        // 20 passes.
        const bool f = zoomed && !w.aimIsBlock && w.aimFov > maxFreeAimFOV;
        deadzoneLooking = f;
        p.sights.dzAiming = f;
        p.player.deadzoneAimActive = f;
        wasDeadzoneZooming = true;
        dzZoomState = true;
        return;
    }
    p.sights.dzAiming = false;
    p.player.deadzoneAimActive = false;
    if (deadzoneLooking && zoomed) {
        dzAimState = true;
        deadzoneLooking = false;
    }
    if (!zoomed && dzAimState) {
        dzAimState = false;
        // Zoom mode switched off in mid-aim leaves dzZoomState set. Lowering the sights then
        // clears it instead of starting free aim at the hip.
        if (dzZoomState) {
            dzZoomState = false;
        } else {
            deadzoneLooking = true;
        }
    }
}

void WeaponPivot::read_angles(const Parts& p) {
    // These are turns that would level the weapon: a yaw of 350 gives 10, a yaw of 20 gives -20.
    rotateAmtNeutral.y = turn_back_to_level(p.yaw.local_euler_angles().y);
    const float b = wrap_angle_360(p.pitch.local_euler_angles().x);
    rotateAmtNeutral.x = turn_back_to_level(b);
    if (p.look.enabled()) {
        angleDiff = delta_angle(p.look.transform().euler_angles().y, p.yaw.euler_angles().y);
    }
    // Holds the weapon's pitch, despite the name, and negative is up: 350 becomes -10.
    cameraParentYaw = signed_angle(b);
}

void WeaponPivot::neutral_turn(const Parts& p, float dt, float sdt) {
    // init is false until the first neutral step after free aim (or after the start), so this
    // handover runs once. A weapon pitched 10 degrees up reads -10 and therefore adds 10 to the
    // view's pitch.
    if (!init) {
        if (p.player.isZoomed) {
            // Deadzone aim ended during an aim: the view takes over where the weapon pointed.
            p.look.pitchAngle -= cameraParentYaw;
            p.look.yawAngle += wrap_angle_360(p.yaw.local_euler_angles().y);
        }
        p.look.deadzoneAimActive = false;
        p.sway.dzAiming = false;
        init = true;
    }
    // rotate_around shifts positions as well as angles; this draws the offset back at 0.005 units
    // per second of smoothed time.
    p.yaw.set_local_position(move_towards(p.yaw.local_position(), Vec3{}, sdt * kPositionReturn));
    p.pitch.set_local_position(move_towards(p.pitch.local_position(), Vec3{}, sdt * kPositionReturn));
    if (swayLeadingMode) {
        p.player.crosshairFollowsWeapon = swayLeadingFollowCrosshair && !p.look.thirdPersonView;
        if (!p.player.isZoomed && !p.motor.sprintEngaged) {
            p.sway.swayAmount = 0.0f;
            // Two amounts share a name: this component's swayAmount scales the lead, while the
            // sway component's was just set to 0. From x = 0, a lookX of 2 at amount 1 with the
            // weapon 5 degrees off (-5 * 0.2) aims for a turn of 1.
            const float lead_x = delta_angle(x, p.input.lookX * swayAmount + rotateAmtNeutral.y * neutralSpeed);
            const float lead_y = delta_angle(y, rotateAmtNeutral.x * neutralSpeed - p.input.lookY * swayAmount);
            x = smooth_damp_angle(x, lead_x, velocity2.y, sdt, kInfinity, dt);
            y = smooth_damp_angle(y, lead_y, velocity3, sdt, kInfinity, dt);
            return;
        }
    } else {
        p.player.crosshairFollowsWeapon = false;
    }
    p.sway.swayAmount = swayAmt;
    // The target is a share of the way back per step: 20 degrees off at speed 0.2 asks for a turn
    // of -4. Both branches keep their speeds in velocity2.y and velocity3, so switching between
    // them causes no jump in speed.
    x = smooth_damp_angle(x, rotateAmtNeutral.y * neutralSpeed, velocity2.y, sdt, kInfinity, dt);
    y = smooth_damp_angle(y, rotateAmtNeutral.x * neutralSpeed, velocity3, sdt, kInfinity, dt);
}

void WeaponPivot::deadzone_turn(const Parts& p) {
    // Free aim is aim: the spear leaves along the weapon, so the crosshair shows where it points.
    p.player.crosshairFollowsWeapon = !p.look.thirdPersonView;
    if (init) {
        p.look.deadzoneAimActive = true;
        p.sway.swayAmount = swayAmt;
        p.sway.dzAiming = true;
        init = false;
    }
    const WeaponUnit& w = p.weapon;
    const float look_x = p.input.lookX;
    const float look_y = p.input.lookY;
    const float push = p.look.activeSensitivity * Time::time_scale();
    // The view turns only while the look input points outwards. With a yaw limit of 20, that is
    // below -15 with input to the left, or above 15 with input to the right.
    if ((angleDiff < kEdge - w.deadzoneYawLimit && look_x < 0.0f) ||
        (angleDiff > w.deadzoneYawLimit - kEdge && look_x > 0.0f)) {
        // yawDelta first holds the old angle, then the signed change from it.
        p.look.yawDelta = p.look.yawAngle;
        p.look.yawAngle += look_x * push;
        p.look.yawDelta = delta_angle(p.look.yawDelta, p.look.yawAngle);
    }
    x = look_x * horizontalSpeed;
    if (cameraParentYaw < kEdge - w.deadzoneUpLimit && look_y > 0.0f) p.look.pitchAngle += look_y * push;
    if (cameraParentYaw > w.deadzoneDownLimit - kEdge && look_y < 0.0f) p.look.pitchAngle += look_y * push;
    y = -(look_y * verticalSpeed);
}

// Cuts x and y so that the totals stay within the weapon's limits. At a limit of 20 with sumX at
// 18, a turn of 5 becomes 2. After a change to a weapon with a limit of 10, a total of 20 gives x
// = -10, which brings the weapon inside in one step.
void WeaponPivot::clamp_to_zone(const WeaponUnit& w) {
    const float yaw_limit = w.deadzoneYawLimit;
    const float up = w.deadzoneUpLimit;
    const float down = w.deadzoneDownLimit;
    if (sumX + x < -yaw_limit) {
        x = -yaw_limit - sumX;
        sumX = -yaw_limit;
    } else if (sumX + x > yaw_limit) {
        x = yaw_limit - sumX;
        sumX = yaw_limit;
    } else {
        sumX += x;
    }
    if (sumY + y < -up) {
        y = -up - sumY;
        sumY = -up;
    } else if (sumY + y > down) {
        y = down - sumY;
        sumY = down;
    } else {
        sumY += y;
    }
}

void WeaponPivot::reflect_handlers(FieldVisitor& v) {
    v.handler<&WeaponPivot::PlayAnim>("PlayAnim");
    v.handler<&WeaponPivot::ToggleDeadzoneZooming>("ToggleDeadzoneZooming");
    v.handler<&WeaponPivot::ToggleSwayLeadingMode>("ToggleSwayLeadingMode");
}

}  // namespace rh
