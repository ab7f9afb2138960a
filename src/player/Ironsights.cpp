/*
 * Moves the gun model and both cameras' fields of view a little towards stored targets in each
 * physics step, then works out the targets that the following step will use. FixedUpdate resolves
 * the objects it needs, gives up the step if one is missing, and runs the stages in a fixed order,
 * because they hand results to each other through member fields. The pose block comes before the
 * bob scales that divide its numbers, and the sprint animation time is read before the choice
 * between aim and hip. Start has to run first, since it fills most of the component references.
 */
#include "player/Ironsights.hpp"

#include <cmath>

#include "platform/GameObject.hpp"
#include "platform/Scene.hpp"
#include "platform/Time.hpp"
#include "kit/CameraRig.hpp"
#include "player/InputControl.hpp"
#include "player/ViewMath.hpp"
#include "player/WeaponPivot.hpp"

namespace rh {

namespace {

constexpr float kFrozenLimit = 0.00001f;  // time scale or step lengths at or below this skip the step
constexpr float kTeleportHold = 0.1f;     // seconds after a forced reposition that snap instead of glide
constexpr float kRecoilSmoothing = 0.25f;
constexpr float kKickDuration = 0.1f;
constexpr float kPitchNodeReturn = 0.005f;
constexpr float kPitchReturnShare = 0.2f;

// Turns a missing object or a missing component into null alike, so Start can fill its fields
// without checks and leave the testing to FixedUpdate.
template <class T>
T* on(const Ref<GameObject>& object) {
    GameObject* o = object.get();
    return o != nullptr ? o->get_component<T>() : nullptr;
}

}  // namespace

// Lookups happen once, here. A component that is absent now leaves its field null, and FixedUpdate
// returns early for as long as that field stays null.
void Ironsights::Start() {
    LookControllerComponent = on<LookController>(CameraObj);
    WeaponInventoryComponent = on<WeaponInventory>(weaponObj);
    PlayerMotorComponent = on<PlayerMotor>(playerObj);
    HeadBobVerticalComponent = on<HeadBobVertical>(playerObj);
    HeadBobHorizontalComponent = on<HeadBobHorizontal>(playerObj);
    PlayerCharacterComponent = on<PlayerCharacter>(playerObj);
    InputComponent = on<InputControl>(playerObj);
    if (const PlayerCharacter* pc = PlayerCharacterComponent.get()) {
        // The cast yields null when the player's pivot component is of another type, which stops
        // the steps just as a missing pivot does.
        WeaponPivotComponent = dynamic_cast<WeaponPivot*>(pc->WeaponPivotComponent.get());
    }
    if (GameObject* player = playerObj.get()) {
        AudioSource& source = player->add_component<AudioSource>();
        source.play_on_awake = false;  // the model has no spatial blend: every source is two-dimensional
        aSource = source;
    }
}

void Ironsights::FixedUpdate() {
    const float scale = Time::time_scale();
    const float dt = Time::delta_time();
    const float sdt = Time::smooth_delta_time();
    // The bob helpers divide by sdt, so a paused or near-zero step has to leave before them.
    // Writing the tests as "not greater" makes a NaN fail them too.
    if (!(scale > kFrozenLimit) || !(dt > kFrozenLimit) || !(sdt > kFrozenLimit)) return;

    GameObject* model = gunObj.get();
    GunAnimationComponent = model != nullptr ? model->get_component<Animation>() : nullptr;
    GameObject* gun_object = gun.get();
    Transform* pitch_node = gun_object != nullptr ? gun_object->transform().parent() : nullptr;
    // The search below runs only while the cached reference is empty: CameraObj is tried first,
    // then the camera rig found in the scene.
    Camera* main_camera = main_camera_.get();
    if (main_camera == nullptr) {
        main_camera = on<Camera>(CameraObj);
        if (main_camera == nullptr) {
            if (CameraRig* rig = find_component<CameraRig>()) main_camera = rig->get_component<Camera>();
        }
        main_camera_ = main_camera;
    }
    LookController* look = LookControllerComponent.get();
    WeaponInventory* inventory = WeaponInventoryComponent.get();
    PlayerMotor* motor = PlayerMotorComponent.get();
    HeadBobVertical* bob_v = HeadBobVerticalComponent.get();
    HeadBobHorizontal* bob_h = HeadBobHorizontalComponent.get();
    PlayerCharacter* player = PlayerCharacterComponent.get();
    InputControl* input = InputComponent.get();
    WeaponUnit* weapon = WeaponUnitComponent.get();
    WeaponPivot* weapon_pivot = WeaponPivotComponent.get();
    Animation* anim = GunAnimationComponent.get();
    GameObject* pivot_object = pivot.get();
    if (look == nullptr || inventory == nullptr || motor == nullptr || bob_v == nullptr || bob_h == nullptr ||
        player == nullptr || input == nullptr || weapon == nullptr || weapon_pivot == nullptr || anim == nullptr ||
        pitch_node == nullptr || pivot_object == nullptr || main_camera == nullptr) {
        return;
    }
    const Parts p{*look,
                  *inventory,
                  *motor,
                  *bob_v,
                  *bob_h,
                  *player,
                  *input,
                  *weapon,
                  *weapon_pivot,
                  *anim,
                  gun_object->transform(),
                  *pitch_node,
                  pivot_object->transform(),
                  *main_camera};
    player->zoomMode = static_cast<int>(zoomMode);
    const float t = Time::time();

    smooth_position(p, t, dt);
    drive_fov(p.mainCamera, dt);
    choose_recoil(p, t);
    pose_block(p, t, dt);
    bob_scales(p);
    // Recoil is added here and not mixed into newPosZ, so a kick and a change of pose are smoothed
    // separately and cannot disturb each other's velocity.
    const Vec3 local{newPosX, newPosY, newPosZ + zPosRec};
    p.gun.set_local_position(local);
    tempGunPos = local;
    level_pitch_node(p, dt, sdt);
    jump_offset(p, t);
    // A weapon model without its sprint states is a rig fault: the rest of the step is skipped.
    if (!read_sprint_anim_time(p)) return;
    if (aim_taken(p, t)) {
        aim_pose(p, dt, sdt);
    } else {
        hip_pose(p, dt, sdt);
    }
}

void Ironsights::smooth_position(const Parts& p, float t, float dt) {
    // A player standing still after a teleport at 12.0 s gets the targets applied directly until
    // 12.1 s, so the gun does not drift in from its old place. A moving player keeps the glide
    // even then.
    if (t > p.look.teleportTime + kTeleportHold || p.motor.isMoving) {
        newPosX = smooth_damp(newPosX, nextPosX, dampVel.x, yDampSpeed, kInfinity, dt);
        newPosY = smooth_damp(newPosY, nextPosY, dampVel.y, yDampSpeed, kInfinity, dt);
        newPosZ = smooth_damp(newPosZ, nextPosZ, dampVel.z, zDampSpeed, kInfinity, dt);
        zPosRec = smooth_damp(zPosRec, zPosRecNext, recZDamp, kRecoilSmoothing, kInfinity, dt);
    } else {
        newPosX = nextPosX;
        newPosY = nextPosY;
        newPosZ = nextPosZ;
        zPosRec = zPosRecNext;
    }
    // A target spoiled by bad kit data must not carry NaN into the model; start the glide over.
    if (!is_finite(Vec3{newPosX, newPosY, newPosZ + zPosRec})) {
        newPosX = newPosY = newPosZ = zPosRec = 0.0f;
        nextPosX = nextPosY = nextPosZ = zPosRecNext = 0.0f;
        dampVel = {};
        recZDamp = 0.0f;
    }
}

void Ironsights::drive_fov(Camera& main, float dt) {
    const float before = main.fieldOfView;
    newFov = smooth_damp(before, nextFov, dampFOV, FovSmoothSpeed, kInfinity, dt);
    if (!std::isfinite(newFov)) {
        newFov = defaultFov;
        dampFOV = 0.0f;
    }
    // The weapon camera follows the value from before this step's smoothing, so it trails the main
    // camera by one step. At rest with the defaults it shows 75 - 20 = 55 degrees.
    if (Camera* weapon_camera = WeapCameraObj.get()) weapon_camera->fieldOfView = before - weaponCamFovDiff;
    main.fieldOfView = newFov;
}

void Ironsights::choose_recoil(const Parts& p, float t) {
    const WeaponUnit& w = p.weapon;
    // After a shot at 5.0 s the kick is the target until 5.1 s. Then the target falls back to the
    // charge draw, for example 0.04 * 0.5 = 0.02, or to zero for a weapon without one.
    if (t < w.lastShotTime + kKickDuration) {
        zPosRecNext = p.player.isZoomed ? w.kickBackAimed : w.kickBackHip;
    } else {
        zPosRecNext = w.drawBackAmount != 0.0f ? w.drawBackAmount * w.chargeFactor : 0.0f;
    }
}

// A larger scale ends up as a larger bob, because side_bob and up_bob divide by the results. With
// sprintBob 128, a scale of 2 gives a divisor of 64 and a scale of 4 gives 32, which doubles the
// swing.
void Ironsights::bob_scales(const Parts& p) {
    bobDir = p.bobH.stepWave == 0.0f ? -1.0f : 1.0f;
    const Vec2 scale = p.motor.sprintRunning ? p.weapon.sprintBobScale : p.weapon.walkBobScale;
    sprintBobAmtX = safe_divide(sprintBob, scale.x);
    sprintBobAmtY = safe_divide(sprintBob, scale.y);
    const PlayerMotor& m = p.motor;
    // The isProne flag alone is not enough: the eye must also have come down to crouching height,
    // so the wide crawl sway waits for the body to drop.
    if (m.proneAllowed && m.currentEyeHeight <= m.crouchingEyeHeight && m.isProne && m.isMoving) {
        proneSwayX = p.weapon.pistolSprintPose ? 1.5f : 3.5f;
        proneSwayY = p.weapon.pistolSprintPose ? 2.5f : 4.5f;
    } else {
        proneSwayX = proneSwayY = 1.0f;
    }
}

void Ironsights::level_pitch_node(const Parts& p, float dt, float sdt) {
    rotateAmtNeutral = turn_back_to_level(p.pitchNode.local_euler_angles().x);
    // Turning the node around a separate pivot also shifts its position, so it is drawn back to
    // the origin slowly, by 0.0001 units in a step of 0.02 s.
    p.pitchNode.set_local_position(move_towards(p.pitchNode.local_position(), Vec3{}, sdt * kPitchNodeReturn));
    pivotBobAmt = !p.player.isZoomed || p.weaponPivot.deadzoneZooming ? p.weapon.pivotBobAmount : 0.0f;
    // Only a fifth of the levelling angle is asked for at a time: 10 degrees gives a target of 2
    // before the mouse offset is subtracted. The offset drops out when zoomed, unless the pivot is
    // in deadzone zooming.
    const float target = rotateAmtNeutral * kPitchReturnShare - p.weaponPivot.mouseOffsetTarg.x * pivotBobAmt;
    pivotAmt = smooth_damp_angle(pivotAmt, target, dampVel2, sdt, kInfinity, dt);
    if (!std::isfinite(pivotAmt)) {
        pivotAmt = 0.0f;
        dampVel2 = 0.0f;
    }
    // This turns the node further from where it stands, so pivotAmt is an amount per step and not
    // a final angle.
    if (pivotAmt != 0.0f) p.pitchNode.rotate_around(p.pivot.position(), p.pitchNode.right(), pivotAmt);
}

void Ironsights::jump_offset(const Parts& p, float t) {
    constexpr float kRiseTime = 0.175f;
    // A drop of up to 1.25 without a jump leaves the gun alone, so small steps down do not make it
    // bounce.
    if (!p.motor.isJumping && !(p.motor.fallHeight > 1.25f)) {
        jumpmove = 0.0f;
    } else if (p.player.isZoomed) {
        jumpmove = -0.01f;
    } else {
        // Airborne since 3.0 s, the gun is pushed up by 0.015 until 3.175 s and then pulled down
        // by 0.025.
        jumpmove = t < p.motor.airborneSince + kRiseTime ? 0.015f : -0.025f;
    }
}

bool Ironsights::read_sprint_anim_time(const Parts& p) {
    const bool pistol = p.weapon.pistolSprintPose && p.motor.sprintRunning;
    const AnimationState* s = p.gunAnim.state(pistol ? "PistolSprinting" : "RifleSprinting");
    if (s == nullptr) return false;
    gunAnimTime = s->normalized_time();
    return true;
}

// Passing needs every gate below. A ready backstab can stand in for zooming, but not while the
// weapon fires.
bool Ironsights::aim_taken(const Parts& p, float t) const {
    const WeaponUnit& w = p.weapon;
    const PlayerCharacter& pc = p.player;
    if (!(pc.isZoomed || (pc.backstabReady && !w.isFiring))) return false;
    if (!(pc.health > 1.0f)) return false;
    // A switch begun at 10.0 s with a readyDuration of 0.6 keeps the weapon at the hip up to and
    // including 10.6 s.
    if (!(t > p.inventory.switchStartTime + w.readyDuration)) return false;
    // The sprint animation must be back under 35 % before the sights can come up, and the weapon
    // at index 0 is never aimed.
    if (reloading || !(gunAnimTime < 0.35f) || p.inventory.currentWeaponIndex == 0) return false;
    // A blocking weapon cannot raise its block during the fire interval unless it may attack from it.
    if (!pc.backstabReady && w.aimIsBlock && t <= w.lastShotTime + w.fireInterval && !w.fireWhileBlocking) {
        return false;
    }
    return t > w.reloadEndPhaseStart + w.reloadEndPhaseDuration;
}

void Ironsights::play_sound(const AudioClip* clip) {
    AudioSource* source = aSource.get();
    if (source == nullptr) return;
    source->clip = clip;
    source->volume = 1.0f;
    // Pitch follows the time scale, so at half speed the sound plays at half pitch.
    source->pitch = Time::time_scale();
    source->play();
}

// The factor 0.12 / sdt is 6 for a step of 0.02 s and 12 for one of 0.01 s.
float Ironsights::side_bob(const Parts& p, float sdt) const {
    return bobDir * gunRunSide * (0.12f / sdt) * safe_divide(p.bobH.stepOffset, sprintBobAmtX);
}

float Ironsights::up_bob(const Parts& p, float sdt) const {
    return bobDir * gunRunUp * (0.12f / sdt) * safe_divide(p.bobV.stepOffset, sprintBobAmtY);
}

float Ironsights::depth_bob(const Parts& p, float sdt, float scale) const {
    return (0.12f / sdt) * p.bobH.stepOffset * bobDir * 0.003f * scale;
}

}  // namespace rh
