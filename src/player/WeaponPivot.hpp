#pragma once
// Turns the weapon models in yaw and pitch about a pivot point, relative to the
// camera: free aim inside a zone (deadzone aiming) that pushes the view at its
// edge, or a return to the line of sight, optionally leading the look input.
// A small state machine suspends free aim while sprinting, crawling, climbing
// or aiming down the sights.
#include "platform/Animation.hpp"
#include "platform/Component.hpp"
#include "kit/LookController.hpp"
#include "kit/PlayerCharacter.hpp"
#include "kit/PlayerMotor.hpp"
#include "kit/WeaponInventory.hpp"
#include "kit/WeaponUnit.hpp"
#include "kit/WeaponView.hpp"

namespace rh {

class GunSway;
class InputControl;
class Ironsights;

class WeaponPivot : public Behaviour<WeaponPivot, WeaponPivotView> {
public:
    static constexpr std::string_view kTypeName = "WeaponPivot";

    Ref<GunSway> GunSwayComponent;
    Ref<PlayerCharacter> PlayerCharacterComponent;
    Ref<PlayerMotor> PlayerMotorComponent;
    Ref<WeaponUnit> WeaponUnitComponent;
    Ref<LookController> LookControllerComponent;
    Ref<InputControl> InputComponent;
    Ref<WeaponInventory> WeaponInventoryComponent;
    Ref<Ironsights> IronsightsComponent;
    Ref<GameObject> playerObj;
    bool noDeadzoneAiming = false;
    bool deadzoneLooking = false;
    bool deadzoneZooming = false;
    bool swayLeadingMode = false;
    bool wasDeadzoneZooming = false;
    bool swayLeadingFollowCrosshair = true;
    float verticalSpeed = 1.0f;
    float horizontalSpeed = 1.0f;
    float swayAmount = 1.0f;
    float neutralSpeed = 0.2f;
    Ref<GameObject> pivot;
    Ref<GameObject> childTransform;
    Ref<GameObject> myTransform;
    float angleDiff = 0.0f;
    float cameraParentYaw = 0.0f;
    Vec3 rotateAmtNeutral{};
    Vec3 mouseOffsetTarg{};
    Vec3 velocity2{};
    float velocity3 = 0.0f;
    Ref<Animation> PivotAnimComponent;
    float y = 0.0f;
    float yTarg = 0.0f;
    float sumY = 0.0f;
    float x = 0.0f;
    float xTarg = 0.0f;
    float sumX = 0.0f;
    bool init = false;
    bool dzSprintState = false;
    bool dzProneState = false;
    bool dzClimbState = false;
    bool dzAimState = false;
    bool dzZoomState = false;
    float swayAmt = 0.0f;
    Vec2 inputSmoothDampVel{};
    float leadRoll = 0.0f;
    float leadPitch = 0.0f;
    float maxFreeAimFOV = 15.0f;

    void PlayAnim() override;
    void ToggleDeadzoneZooming();
    void ToggleSwayLeadingMode() { swayLeadingMode = !swayLeadingMode; }

    void Start() override;
    void FixedUpdate() override;
    void reflect(FieldVisitor& v) override;

private:
    struct Parts;
    void hide_crosshair();
    void run_state_machine(const Parts& p, float t);
    void read_angles(const Parts& p);
    void neutral_turn(const Parts& p, float dt, float sdt);
    void deadzone_turn(const Parts& p);
    void clamp_to_zone(const WeaponUnit& w);
};

}  // namespace rh
