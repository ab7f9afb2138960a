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

    // Fields, each declared once: type, name, initial value.
#define WEAPONPIVOT_FIELDS(X)                         \
    X(Ref<GunSway>, GunSwayComponent)                 \
    X(Ref<PlayerCharacter>, PlayerCharacterComponent) \
    X(Ref<PlayerMotor>, PlayerMotorComponent)         \
    X(Ref<WeaponUnit>, WeaponUnitComponent)           \
    X(Ref<LookController>, LookControllerComponent)   \
    X(Ref<InputControl>, InputComponent)              \
    X(Ref<WeaponInventory>, WeaponInventoryComponent) \
    X(Ref<Ironsights>, IronsightsComponent)           \
    X(Ref<GameObject>, playerObj)                     \
    X(bool, noDeadzoneAiming, false)                  \
    X(bool, deadzoneLooking, false)                   \
    X(bool, deadzoneZooming, false)                   \
    X(bool, swayLeadingMode, false)                   \
    X(bool, wasDeadzoneZooming, false)                \
    X(bool, swayLeadingFollowCrosshair, true)         \
    X(float, verticalSpeed, 1.0f)                     \
    X(float, horizontalSpeed, 1.0f)                   \
    X(float, swayAmount, 1.0f)                        \
    X(float, neutralSpeed, 0.2f)                      \
    X(Ref<GameObject>, pivot)                         \
    X(Ref<GameObject>, childTransform)                \
    X(Ref<GameObject>, myTransform)                   \
    X(float, angleDiff, 0.0f)                         \
    X(float, cameraParentYaw, 0.0f)                   \
    X(Vec3, rotateAmtNeutral)                         \
    X(Vec3, mouseOffsetTarg)                          \
    X(Vec3, velocity2)                                \
    X(float, velocity3, 0.0f)                         \
    X(Ref<Animation>, PivotAnimComponent)             \
    X(float, y, 0.0f)                                 \
    X(float, sumY, 0.0f)                              \
    X(float, x, 0.0f)                                 \
    X(float, sumX, 0.0f)                              \
    X(bool, init, false)                              \
    X(bool, dzSprintState, false)                     \
    X(bool, dzProneState, false)                      \
    X(bool, dzClimbState, false)                      \
    X(bool, dzAimState, false)                        \
    X(bool, dzZoomState, false)                       \
    X(float, swayAmt, 0.0f)                           \
    X(float, maxFreeAimFOV, 15.0f)
    // Named by the design; nothing reads them yet.
#define WEAPONPIVOT_NAMED_FIELDS(X) \
    X(float, yTarg, 0.0f)           \
    X(float, xTarg, 0.0f)           \
    X(Vec2, inputSmoothDampVel)     \
    X(float, leadRoll, 0.0f)        \
    X(float, leadPitch, 0.0f)
    RH_FIELDS(WEAPONPIVOT_FIELDS, WEAPONPIVOT_NAMED_FIELDS)
#undef WEAPONPIVOT_FIELDS
#undef WEAPONPIVOT_NAMED_FIELDS

    void PlayAnim() override;
    void ToggleDeadzoneZooming();
    void ToggleSwayLeadingMode() { swayLeadingMode = !swayLeadingMode; }

    void Start() override;
    void FixedUpdate() override;
    void reflect_handlers(FieldVisitor& v);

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
