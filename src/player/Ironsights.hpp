/*
 * Holds the weapon view's state in fields that live on between physics steps, so a step can
 * continue the motion the last one left. The nextPos fields and zPosRecNext are targets, newPos
 * and zPosRec are the smoothed values, and dampVel and recZDamp are the velocities carried along
 * with them. The private stages receive a bundle of checked references and leave their results in
 * these fields, which is why their call order matters. The three bob helpers are const and return
 * their result instead.
 */
#pragma once
// Places the weapon model in front of the first-person camera each physics
// step: picks the pose (hip, sprint, deadzone aim, sights, backstab), composes
// and smooths the model's local position, drives both cameras' fields of view,
// levels the pitch node, plays the sights sounds and hands the bob profile to
// the head-bob components.
#include "platform/Animation.hpp"
#include "platform/Audio.hpp"
#include "platform/Camera.hpp"
#include "platform/Component.hpp"
#include "kit/HeadBobHorizontal.hpp"
#include "kit/HeadBobVertical.hpp"
#include "kit/LookController.hpp"
#include "kit/PlayerCharacter.hpp"
#include "kit/PlayerMotor.hpp"
#include "kit/WeaponInventory.hpp"
#include "kit/WeaponUnit.hpp"
#include "kit/WeaponView.hpp"

namespace rh {

// Both classes appear here just in Ref fields and in the references of Parts, so a declaration is
// enough. A source file that touches their members includes their headers itself.
class InputControl;
class WeaponPivot;

// The fields the kit writes and reads (the weapon in hand, reloading, climbMove,
// jumpAmt, the camera roll settings) come from WeaponView.
class Ironsights : public Behaviour<Ironsights, WeaponView> {
public:
    static constexpr std::string_view kTypeName = "Ironsights";
    // FixedUpdate stores the value as an int in the player's zoomMode, so both arrives there as 2.
    // Renumbering changes what the player component receives.
    enum class zoomType : int { hold = 0, toggle = 1, both = 2 };

    // Fields, each declared once: type, name, initial value.
#define IRONSIGHTS_FIELDS(X)                              \
    X(Ref<LookController>, LookControllerComponent)       \
    X(Ref<WeaponInventory>, WeaponInventoryComponent)     \
    X(Ref<PlayerMotor>, PlayerMotorComponent)             \
    X(Ref<HeadBobVertical>, HeadBobVerticalComponent)     \
    X(Ref<HeadBobHorizontal>, HeadBobHorizontalComponent) \
    X(Ref<PlayerCharacter>, PlayerCharacterComponent)     \
    X(Ref<InputControl>, InputComponent)                  \
    X(Ref<WeaponPivot>, WeaponPivotComponent)             \
    X(Ref<Animation>, GunAnimationComponent)              \
    X(Ref<GameObject>, playerObj)                         \
    X(Ref<GameObject>, weaponObj)                         \
    X(Ref<GameObject>, CameraObj)                         \
    X(Ref<Camera>, WeapCameraObj)                         \
    X(float, nextPosX, 0.0f)                              \
    X(float, nextPosY, 0.0f)                              \
    X(float, nextPosZ, 0.0f)                              \
    X(float, zPosRecNext, 0.0f)                           \
    X(float, newPosX, 0.0f)                               \
    X(float, newPosY, 0.0f)                               \
    X(float, newPosZ, 0.0f)                               \
    X(float, zPosRec, 0.0f)                               \
    X(Vec3, dampVel)                                      \
    X(float, recZDamp, 0.0f)                              \
    X(float, defaultFov, 75.0f)                           \
    X(float, sprintFov, 85.0f)                            \
    X(float, weaponCamFovDiff, 20.0f)                     \
    X(float, nextFov, 75.0f)                              \
    X(float, newFov, 75.0f)                               \
    X(float, FovSmoothSpeed, 0.15f)                       \
    X(float, dampFOV, 0.0f)                               \
    X(bool, dzAiming, false)                              \
    X(zoomType, zoomMode, zoomType::both)                 \
    X(bool, zoomSfxState, true)                           \
    X(float, strafeSideAmt, 0.0f)                         \
    X(float, pivotBobAmt, 0.0f)                           \
    X(float, WalkHorizontalBobAmount, 0.05f)              \
    X(float, WalkVerticalBobAmount, 0.11f)                \
    X(float, WalkBobPitchAmount, 0.0175f)                 \
    X(float, WalkBobRollAmount, 0.01f)                    \
    X(float, WalkBobYawAmount, 0.01f)                     \
    X(float, WalkBobSpeed, 12.0f)                         \
    X(float, CrouchHorizontalBobAmount, 0.075f)           \
    X(float, CrouchVerticalBobAmount, 0.11f)              \
    X(float, CrouchBobPitchAmount, 0.025f)                \
    X(float, CrouchBobRollAmount, 0.055f)                 \
    X(float, CrouchBobYawAmount, 0.055f)                  \
    X(float, CrouchBobSpeed, 8.0f)                        \
    X(float, ProneHorizontalBobAmount, 0.25f)             \
    X(float, ProneVerticalBobAmount, 0.075f)              \
    X(float, ProneBobPitchAmount, 0.04f)                  \
    X(float, ProneBobRollAmount, 0.03f)                   \
    X(float, ProneBobYawAmount, 0.1f)                     \
    X(float, ProneBobSpeed, 8.0f)                         \
    X(float, ZoomHorizontalBobAmount, 0.016f)             \
    X(float, ZoomVerticalBobAmount, 0.0075f)              \
    X(float, ZoomBobPitchAmount, 0.001f)                  \
    X(float, ZoomBobRollAmount, 0.008f)                   \
    X(float, ZoomBobYawAmount, 0.008f)                    \
    X(float, ZoomBobSpeed, 8.0f)                          \
    X(float, SprintHorizontalBobAmount, 0.135f)           \
    X(float, SprintVerticalBobAmount, 0.16f)              \
    X(float, SprintBobPitchAmount, 0.12f)                 \
    X(float, SprintBobRollAmount, 0.075f)                 \
    X(float, SprintBobYawAmount, 0.075f)                  \
    X(float, SprintBobSpeed, 19.0f)                       \
    X(float, horizontalGunPosAmt, -0.02f)                 \
    X(float, weaponSprintXPositionAmt, 0.0f)              \
    X(float, HBamt, 0.075f)                               \
    X(float, HRamt, 0.125f)                               \
    X(float, HYamt, 0.125f)                               \
    X(float, HPamt, 0.1f)                                 \
    X(float, GBamt, 0.075f)                               \
    X(float, gunup, 0.015f)                               \
    X(float, gunRunSide, 1.0f)                            \
    X(float, gunRunUp, 1.0f)                              \
    X(float, sprintBob, 0.0f)                             \
    X(float, sprintBobAmtX, 0.0f)                         \
    X(float, sprintBobAmtY, 0.0f)                         \
    X(float, yDampSpeed, 0.0f)                            \
    X(float, zDampSpeed, 0.0f)                            \
    X(float, bobDir, 0.0f)                                \
    X(float, bobMove, 0.0f)                               \
    X(float, sideMove, 0.0f)                              \
    X(float, switchMove, 0.0f)                            \
    X(float, jumpmove, 0.0f)                              \
    X(float, idleX, 0.0f)                                 \
    X(float, idleY, 0.0f)                                 \
    X(float, side, 0.0f)                                  \
    X(float, raise, 0.0f)                                 \
    X(float, gunAnimTime, 0.0f)                           \
    X(float, proneSwayX, 0.0f)                            \
    X(float, proneSwayY, 0.0f)                            \
    X(Ref<AudioSource>, aSource)                          \
    X(Ref<GameObject>, pivot)                             \
    X(float, pivotAmt, 0.0f)                              \
    X(float, dampVel2, 0.0f)                              \
    X(float, rotateAmtNeutral, 0.0f)                      \
    X(float, gunPosBack, 0.0f)                            \
    X(float, gunPosUp, 0.0f)                              \
    X(float, gunPosSide, 0.0f)
    // Named by the design; nothing reads them yet.
#define IRONSIGHTS_NAMED_FIELDS(X)  \
    X(Vec3, tempGunPos)             \
    X(float, zoomSensitivity, 0.5f) \
    X(float, idleBobAmt, 1.0f)      \
    X(float, swimBobAmt, 1.0f)
    // Some initial values carry meaning. The zoomSfxState flag starts true, which arms the sound
    // for raising the sights; raising clears it, and that arms the sound for lowering them, so a
    // weapon that starts at the hip makes no noise. Both damp speeds start at zero and get their
    // real values from the first pose that is reached.
    RH_DERIVED_FIELDS(WeaponView, IRONSIGHTS_FIELDS, IRONSIGHTS_NAMED_FIELDS)
#undef IRONSIGHTS_FIELDS
#undef IRONSIGHTS_NAMED_FIELDS

    const AudioClip* sightsUpSnd = nullptr;
    // Both clips are plain pointers that this class hands to the audio source and does not delete.
    const AudioClip* sightsDownSnd = nullptr;

    // The bob profile families of the pose a step reached.
    enum class BobFamily { stance, running, aim, hold };

    // Reads playerObj, weaponObj and CameraObj, so they must be assigned before it runs.
    void Start() override;
    // Smoothing comes first and the new targets last, so a pose chosen in one step begins to move
    // the model in the next. When a step stops early, the old targets remain in force.
    void FixedUpdate() override;

    // Everything a step needs, resolved once at its start; a missing piece skips the step.
    struct Parts {
        // Built only after the null checks, so the stages use these members without testing them.
        // A const Parts still allows writes to the objects behind it, as when a pose sets
        // aimSlowdown on the motor. The bundle is meant for one step and should not be stored.
        LookController& look;
        WeaponInventory& inventory;
        PlayerMotor& motor;
        HeadBobVertical& bobV;
        HeadBobHorizontal& bobH;
        PlayerCharacter& player;
        InputControl& input;
        // Read from WeaponUnitComponent in each step, so a newly assigned weapon takes effect at
        // the next one.
        WeaponUnit& weapon;
        WeaponPivot& weaponPivot;
        // Looked up on gunObj in each step, unlike the components from Start, because the model
        // can be replaced along with the weapon.
        Animation& gunAnim;
        Transform& gun;
        // The parent of the gun's transform. Turning it swings the gun without touching the local
        // position written in the same step; a gun without a parent skips the step.
        Transform& pitchNode;
        // Only its position is used, as the point the pitch node turns around.
        Transform& pivot;
        // Its current fieldOfView is where the smoothing starts, so a value written by other code
        // becomes part of the glide.
        Camera& mainCamera;
    };

private:
    // Sideways and vertical motion share yDampSpeed, depth uses zDampSpeed, and recoil has a fixed
    // time that no pose changes.
    void smooth_position(const Parts& p, float t, float dt);
    // The target may be set twice in a step: pose_block picks the default or sprint value, and
    // aim_pose replaces it.
    void drive_fov(Camera& main, float dt);
    // Sets just the target; the kick starts to show when the next step smooths towards it.
    void choose_recoil(const Parts& p, float t);
    // Must run before bob_scales, which divides the sprintBob chosen here.
    void pose_block(const Parts& p, float t, float dt);
    // Must run before either pose, since their bob terms divide by the amounts stored here.
    void bob_scales(const Parts& p);
    void level_pitch_node(const Parts& p, float dt, float sdt);
    // Leaves its result in jumpmove, which both poses add to their height target.
    void jump_offset(const Parts& p, float t);
    // On false gunAnimTime is left from an earlier step, so the caller must not go on to
    // aim_taken.
    bool read_sprint_anim_time(const Parts& p);
    // Relies on the gunAnimTime read in the same step and changes nothing itself.
    bool aim_taken(const Parts& p, float t) const;
    // A step that gets this far runs either this or hip_pose. Each replaces all three position
    // targets and all three smoothing times, so nothing of the other pose's targets lingers.
    void aim_pose(const Parts& p, float dt, float sdt);
    void hip_pose(const Parts& p, float dt, float sdt);
    // There is one audio source for both sounds, so a new clip takes the place of the one set
    // before. Without a source the call does nothing.
    void play_sound(const AudioClip* clip);
    // The bob profile stage (weapon bob profiles).
    void bob_profiles(const Parts& p, BobFamily family, float sdt);

    float side_bob(const Parts& p, float sdt) const;
    float up_bob(const Parts& p, float sdt) const;
    // Unlike the other two it does not use the sprintBob amounts; the weapon's own depth scale
    // sets its size.
    float depth_bob(const Parts& p, float sdt, float scale) const;

    Ref<Camera> main_camera_;  // found once: the camera on CameraObj, else the main camera rig's
};

}  // namespace rh
