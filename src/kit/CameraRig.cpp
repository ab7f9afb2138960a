#include "kit/CameraRig.hpp"

#include <algorithm>
#include <cmath>

#include "platform/Time.hpp"

namespace rh {

void CameraRig::Start() { bind(); }

void CameraRig::bind() {
    bound_ = true;
    GameObject* player = playerObj.get();
    if (player == nullptr) return;
    input_.bind(*player);
    motor_ = player->get_component<PlayerMotor>();
    bob_v_ = player->get_component<HeadBobVertical>();
    bob_h_ = player->get_component<HeadBobHorizontal>();
    sights_ = player->get_component<WeaponView>();
    const GameObject* weapons = weaponRoot.get();
    sway_ = weapons != nullptr ? weapons->get_component<WeaponSwayView>() : nullptr;
    // The level placed the camera at its eye height above the body: that is the standing eye.
    if (PlayerMotor* motor = motor_.get()) {
        const float placed = transform().local_position().y;
        if (placed > 0.2f && placed < 3.0f) {
            motor->standingEyeHeight = placed;
            motor->currentEyeHeight = placed;
            motor->crouchingEyeHeight = std::min(motor->crouchingEyeHeight, placed * 0.6f);
        }
    }
}

void CameraRig::LateUpdate() {
    if (!bound_) bind();
    PlayerMotor* motor = motor_.get();
    LookController* look = LookControllerComponent.get();
    if (motor == nullptr) return;
    const float sdt = Time::smooth_delta_time();
    const HeadBobVertical* bv = bob_v_.get();
    const HeadBobHorizontal* bh = bob_h_.get();
    const float up = bv != nullptr ? bv->stepOffset : 0.0f;
    const float side = bh != nullptr ? bh->stepOffset : 0.0f;
    // Eye height with the step bob; the sideways bob follows the view's right.
    const float yaw = look != nullptr ? look->yawAngle : 0.0f;
    const Vec3 right = quat_from_euler({0.0f, yaw, 0.0f}) * kWorldRight;
    constexpr float kLeanReach = 0.35f;  // metres the eye slides at a full lean
    const Vec3 eye = Vec3{0.0f, motor->currentEyeHeight + up, 0.0f} +
                     right * (side + motor->leanPosition * kLeanReach) + shakeOffset;
    transform().set_local_position(eye);
    if (GameObject* weapons = weaponRoot.get()) weapons->transform().set_local_position(eye);

    // Roll: leaning into strafes and turns, returning to level. The roll settings are
    // the weapon view's; without one they are 0.
    WeaponView* sights = sights_.get();
    const bool swimming = motor->isSwimming;
    const bool slow_motion = Time::time_scale() < 1.0f && Time::time_scale() > Time::kFrozen;
    float strafe_roll = 0.0f, turn_roll = 0.0f, speed = 0.0f;
    if (sights != nullptr) {
        strafe_roll = motor->sprintRunning ? sights->sprintStrafeRoll : sights->walkStrafeRoll;
        turn_roll = slow_motion ? sights->btLookRoll : (swimming ? sights->swimLookRoll : sights->lookRoll);
        speed = swimming ? sights->rollReturnSpeedSwim : sights->rollReturnSpeed;
    }
    constexpr float kLeanRoll = 10.0f;  // degrees at a full lean
    const float target = -motor->strafeInput * strafe_roll - input_.current().lookX * turn_roll * 0.5f +
                         (bv != nullptr ? bv->stepWave * bv->rollAmount : 0.0f) - motor->leanPosition * kLeanRoll;
    if (sdt > 0.0f) roll += (clamp(target, -8.0f, 8.0f) - roll) * std::min(1.0f, sdt * std::max(0.1f, speed));
    if (!std::isfinite(roll)) roll = 0.0f;
    if (look != nullptr) {
        look->roll = roll;
        // The step bob nods and turns the view a little with each stroke.
        look->bobPitch = (bv != nullptr ? bv->stepOffset * bv->pitchAmount : 0.0f) + shakePitch;
        look->bobYaw = bv != nullptr ? bv->stepWave * bv->yawAmount : 0.0f;
    }

    // The landing dip: a short drop of the weapon when the diver touches the floor.
    const float vertical = motor->velocity.y;
    if (sights != nullptr) {
        sights->jumpAmt = motor->onGround && last_vertical_ < -0.8f ? std::max(-0.03f, last_vertical_ * 0.01f)
                                                                    : sights->jumpAmt * 0.8f;
    }
    last_vertical_ = vertical;

    // Third-person view has no weapon sway; back in first person it resumes.
    const bool third = look != nullptr && look->thirdPersonView;
    WeaponSwayView* sway = sway_.get();
    if (third != third_person_ && sway != nullptr) {
        sway->set_enabled(!third);
        // Back in first person the sway starts from rest.
        if (!third) sway->localSide = sway->localRaise = 0.0f;
    }
    third_person_ = third;
}

}  // namespace rh
