/*
 * Turns camera movement into weapon sway: each physics step the gun object takes the camera's
 * pitch and yaw plus bob, kick and lean, while Ironsights receives a sideways and a vertical
 * offset. Start gathers the components, then FixedUpdate lets sway_factors pick limits and gains
 * for the current movement before it uses them. The offsets come from how far a smoothed copy of
 * the camera angles trails the real ones, so they fade once the view rests.
 */
#include "player/GunSway.hpp"

#include <cmath>

#include "platform/GameObject.hpp"
#include "platform/Scene.hpp"
#include "platform/Time.hpp"
#include "player/InputControl.hpp"
#include "player/Ironsights.hpp"
#include "player/ViewMath.hpp"

namespace rh {

namespace {

constexpr float kFactorRate = 60.0f;  // per second
constexpr float kTeleportHold = 0.2f;
constexpr float kRollFollow = 0.0625f;
constexpr float kKickSmoothing = 0.075f;
constexpr float kLeanRoll = 10.0f;
constexpr float kFreeAimSway = 0.002f;

}  // namespace

void GunSway::Start() {
    myTransform = game_object();
    if (GameObject* player = playerObj.get()) {
        PlayerMotorComponent = player->get_component<PlayerMotor>();
        IronsightsComponent = player->get_component<Ironsights>();
        HeadBobHorizontalComponent = player->get_component<HeadBobHorizontal>();
        PlayerCharacterComponent = player->get_component<PlayerCharacter>();
        InputComponent = player->get_component<InputControl>();
    }
    CameraRigComponent = find_component<CameraRig>();
    // Clamped first, because the starting bob factors below and the limits in sway_factors are all
    // multiplied by these amounts.
    walkBobYawAmount = clamp01(walkBobYawAmount);
    walkBobRollAmount = clamp01(walkBobRollAmount);
    sprintBobYawAmount = clamp01(sprintBobYawAmount);
    sprintBobRollAmount = clamp01(sprintBobRollAmount);
    gunBobRoll *= walkBobRollAmount;
    gunBobYaw *= walkBobYawAmount;
}

void GunSway::sway_factors(const PlayerMotor& motor, const WeaponUnit& w, bool zoomed, bool reloading, float dt) {
    // One-sided limits: the factor moves only while on the far side, so it may pass by one increment.
    if (motor.sprintRunning) {
        swingAmt = swayVal * 0.02f * w.hipSwayFactor;
        swingSpeed = swayVal * 0.000025f * w.hipSwayFactor;
        // At a 0.02 s step the factor climbs 1.2 at a time, so going from -16 to 12 with full
        // amounts takes about half a second.
        if (gunBobYaw < 12.0f * sprintBobYawAmount) gunBobYaw += dt * kFactorRate;
        if (gunBobRoll < 15.0f * sprintBobRollAmount) gunBobRoll += dt * kFactorRate;
        return;
    }
    // The walking yaw limit is negative, so the same bob offset turns the gun the opposite way
    // from sprinting.
    if (gunBobYaw > -16.0f * walkBobYawAmount) gunBobYaw -= dt * kFactorRate;
    if (gunBobRoll > 15.0f * walkBobRollAmount) gunBobRoll -= dt * kFactorRate;
    if (zoomed && !reloading && w.meleeDelay == 0.0f) {
        swingAmt = swayVal * 0.025f * w.aimSwayFactor;
        swingSpeed = swayVal * 0.0001f * w.aimSwayFactor;
    } else {
        swingAmt = swayVal * 0.035f * w.hipSwayFactor;
        swingSpeed = swayVal * 0.00015f * w.hipSwayFactor;
    }
}

void GunSway::FixedUpdate() {
    PlayerCharacter* player = PlayerCharacterComponent.get();
    if (player != nullptr) WeaponUnitComponent = player->currentWeaponUnit;
    const bool zoomed = player != nullptr && player->isZoomed;
    swayVal = zoomed ? swayAmount * 0.5f : swayAmount;
    const float dt = Time::delta_time();
    // Written as negated comparisons so that NaN also returns here; the gain below divides by dt.
    if (!(Time::time_scale() > 0.0f) || !(dt > 0.0f)) return;

    PlayerMotor* motor = PlayerMotorComponent.get();
    Ironsights* sights = IronsightsComponent.get();
    WeaponUnit* weapon = WeaponUnitComponent.get();
    HeadBobHorizontal* bob = HeadBobHorizontalComponent.get();
    InputControl* input = InputComponent.get();
    CameraRig* rig = CameraRigComponent.get();
    GameObject* camera = cameraObj.get();
    GameObject* self = myTransform.get();
    if (player == nullptr || motor == nullptr || sights == nullptr || weapon == nullptr || bob == nullptr ||
        input == nullptr || rig == nullptr || camera == nullptr || self == nullptr) {
        return;
    }
    sway_factors(*motor, *weapon, zoomed, sights->reloading, dt);

    zAxis1 = rig->transform().local_euler_angles().z;
    zAxis2 = camera->transform().local_euler_angles().z;
    const Vec3 camera_world = camera->transform().euler_angles();
    // The roll starts again from the rig's each step, so it moves at most 0.00125 degrees towards
    // the camera's at dt 0.02.
    targetRotation = {camera_world.x, camera_world.y, move_towards_angle(zAxis1, zAxis2, dt * kRollFollow)};

    const LookController* look = rig->LookControllerComponent.get();
    const float teleport = look != nullptr ? look->teleportTime : -kInfinity;
    // Scaling the hold keeps it at 0.2 real seconds: at half speed it lasts 0.1 scaled seconds.
    // Meanwhile the offsets keep their last values and the smoothed angles catch up with the new
    // view.
    if (Time::time() > teleport + kTeleportHold * Time::time_scale()) {
        if (dzAiming) {
            localRaise = input->lookY * -kFreeAimSway;
            localSide = -input->lookX * kFreeAimSway;
        } else {
            // With swingSpeed 0.00015 and dt 0.02 the gain is 0.0075 per degree, so a limit of
            // 0.035 is reached at a lag of about 4.7 degrees.
            const float gain = swingSpeed / dt;
            localRaise = delta_angle(targetRotation2.x, targetRotation.x) * gain;
            localSide = delta_angle(targetRotation2.y, targetRotation.y) * -gain;
        }
    }
    if (!std::isfinite(localRaise)) localRaise = 0.0f;
    if (!std::isfinite(localSide)) localSide = 0.0f;
    sights->side = clamp(localSide, -swingAmt, swingAmt);
    sights->raise = clamp(localRaise, -swingAmt, swingAmt);

    // Smoothed only after the lag has been read, so the offsets compare this step's camera with
    // the previous step's smoothed angles.
    targetRotation2.x = smooth_damp_angle(targetRotation2.x, targetRotation.x, dampVelocity1, dampSpeed, kInfinity, dt);
    targetRotation2.y = smooth_damp_angle(targetRotation2.y, targetRotation.y, dampVelocity2, dampSpeed, kInfinity, dt);
    zDamp =
        smooth_damp_angle(zDamp, weapon->isFiring ? weapon->rollKick : 0.0f, zDampVel, kKickSmoothing, kInfinity, dt);
    if (!std::isfinite(zDamp)) {
        zDamp = 0.0f;
        // The velocity feeds the next smoothing call, so it is cleared along with the angle.
        zDampVel = 0.0f;
    }

    const float s = std::isfinite(bob->smoothedOffset) ? bob->smoothedOffset : 0.0f;
    // Bob adds to yaw but subtracts from roll; a leanPosition of 1 rolls the gun by -10 degrees.
    tempEulerAngles = {targetRotation.x, targetRotation.y + s * gunBobYaw,
                       zDamp + targetRotation.z - s * gunBobRoll - kLeanRoll * motor->leanPosition};
    if (is_finite(tempEulerAngles)) self->transform().set_local_euler_angles(tempEulerAngles);
}

}  // namespace rh
