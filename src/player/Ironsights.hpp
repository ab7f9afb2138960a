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

class InputControl;
class WeaponPivot;

// The fields the kit writes and reads (the weapon in hand, reloading, climbMove,
// jumpAmt, the camera roll settings) come from WeaponView.
class Ironsights : public Behaviour<Ironsights, WeaponView> {
public:
    static constexpr std::string_view kTypeName = "Ironsights";
    enum class zoomType : int { hold = 0, toggle = 1, both = 2 };

    Ref<LookController> LookControllerComponent;
    Ref<WeaponInventory> WeaponInventoryComponent;
    Ref<PlayerMotor> PlayerMotorComponent;
    Ref<HeadBobVertical> HeadBobVerticalComponent;
    Ref<HeadBobHorizontal> HeadBobHorizontalComponent;
    Ref<PlayerCharacter> PlayerCharacterComponent;
    Ref<InputControl> InputComponent;
    Ref<WeaponPivot> WeaponPivotComponent;
    Ref<Animation> GunAnimationComponent;
    Ref<GameObject> playerObj;
    Ref<GameObject> weaponObj;
    Ref<GameObject> CameraObj;
    Ref<Camera> WeapCameraObj;
    float nextPosX = 0.0f;
    float nextPosY = 0.0f;
    float nextPosZ = 0.0f;
    float zPosRecNext = 0.0f;
    float newPosX = 0.0f;
    float newPosY = 0.0f;
    float newPosZ = 0.0f;
    float zPosRec = 0.0f;
    Vec3 dampVel{};
    float recZDamp = 0.0f;
    Vec3 tempGunPos{};
    float defaultFov = 75.0f;
    float sprintFov = 85.0f;
    float weaponCamFovDiff = 20.0f;
    float nextFov = 75.0f;
    float newFov = 75.0f;
    float FovSmoothSpeed = 0.15f;
    float dampFOV = 0.0f;
    bool dzAiming = false;
    zoomType zoomMode = zoomType::both;
    float zoomSensitivity = 0.5f;
    const AudioClip* sightsUpSnd = nullptr;
    const AudioClip* sightsDownSnd = nullptr;
    bool zoomSfxState = true;
    float idleBobAmt = 1.0f;
    float swimBobAmt = 1.0f;
    float strafeSideAmt = 0.0f;
    float pivotBobAmt = 0.0f;

    float WalkHorizontalBobAmount = 0.05f;
    float WalkVerticalBobAmount = 0.11f;
    float WalkBobPitchAmount = 0.0175f;
    float WalkBobRollAmount = 0.01f;
    float WalkBobYawAmount = 0.01f;
    float WalkBobSpeed = 12.0f;
    float CrouchHorizontalBobAmount = 0.075f;
    float CrouchVerticalBobAmount = 0.11f;
    float CrouchBobPitchAmount = 0.025f;
    float CrouchBobRollAmount = 0.055f;
    float CrouchBobYawAmount = 0.055f;
    float CrouchBobSpeed = 8.0f;
    float ProneHorizontalBobAmount = 0.25f;
    float ProneVerticalBobAmount = 0.075f;
    float ProneBobPitchAmount = 0.04f;
    float ProneBobRollAmount = 0.03f;
    float ProneBobYawAmount = 0.1f;
    float ProneBobSpeed = 8.0f;
    float ZoomHorizontalBobAmount = 0.016f;
    float ZoomVerticalBobAmount = 0.0075f;
    float ZoomBobPitchAmount = 0.001f;
    float ZoomBobRollAmount = 0.008f;
    float ZoomBobYawAmount = 0.008f;
    float ZoomBobSpeed = 8.0f;
    float SprintHorizontalBobAmount = 0.135f;
    float SprintVerticalBobAmount = 0.16f;
    float SprintBobPitchAmount = 0.12f;
    float SprintBobRollAmount = 0.075f;
    float SprintBobYawAmount = 0.075f;
    float SprintBobSpeed = 19.0f;

    float horizontalGunPosAmt = -0.02f;
    float weaponSprintXPositionAmt = 0.0f;
    float HBamt = 0.075f;
    float HRamt = 0.125f;
    float HYamt = 0.125f;
    float HPamt = 0.1f;
    float GBamt = 0.075f;
    float gunup = 0.015f;
    float gunRunSide = 1.0f;
    float gunRunUp = 1.0f;
    float sprintBob = 0.0f;
    float sprintBobAmtX = 0.0f;
    float sprintBobAmtY = 0.0f;
    float yDampSpeed = 0.0f;
    float zDampSpeed = 0.0f;
    float bobDir = 0.0f;
    float bobMove = 0.0f;
    float sideMove = 0.0f;
    float switchMove = 0.0f;
    float jumpmove = 0.0f;
    float idleX = 0.0f;
    float idleY = 0.0f;
    float side = 0.0f;
    float raise = 0.0f;
    float gunAnimTime = 0.0f;
    float proneSwayX = 0.0f;
    float proneSwayY = 0.0f;
    Ref<AudioSource> aSource;
    Ref<GameObject> pivot;
    float pivotAmt = 0.0f;
    float dampVel2 = 0.0f;
    float rotateAmtNeutral = 0.0f;
    float gunPosBack = 0.0f;
    float gunPosUp = 0.0f;
    float gunPosSide = 0.0f;

    // The bob profile families of the pose a step reached.
    enum class BobFamily { stance, running, aim, hold };

    void Start() override;
    void FixedUpdate() override;
    void reflect(FieldVisitor& v) override;

    // Everything a step needs, resolved once at its start; a missing piece skips the step.
    struct Parts {
        LookController& look;
        WeaponInventory& inventory;
        PlayerMotor& motor;
        HeadBobVertical& bobV;
        HeadBobHorizontal& bobH;
        PlayerCharacter& player;
        InputControl& input;
        WeaponUnit& weapon;
        WeaponPivot& weaponPivot;
        Animation& gunAnim;
        Transform& gun;
        Transform& pitchNode;
        Transform& pivot;
        Camera& mainCamera;
    };

private:
    void smooth_position(const Parts& p, float t, float dt);
    void drive_fov(Camera& main, float dt);
    void choose_recoil(const Parts& p, float t);
    void pose_block(const Parts& p, float t, float dt);
    void bob_scales(const Parts& p);
    void level_pitch_node(const Parts& p, float dt, float sdt);
    void jump_offset(const Parts& p, float t);
    bool read_sprint_anim_time(const Parts& p);
    bool aim_taken(const Parts& p, float t) const;
    void aim_pose(const Parts& p, float dt, float sdt);
    void hip_pose(const Parts& p, float dt, float sdt);
    void play_sound(const AudioClip* clip);
    // The bob profile stage (weapon bob profiles).
    void bob_profiles(const Parts& p, BobFamily family, float sdt);

    float side_bob(const Parts& p, float sdt) const;
    float up_bob(const Parts& p, float sdt) const;
    float depth_bob(const Parts& p, float sdt, float scale) const;

    Ref<Camera> main_camera_;  // found once: the camera on CameraObj, else the main camera rig's
};

}  // namespace rh
