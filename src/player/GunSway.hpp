#pragma once
// Turns the whole weapon hierarchy to follow the camera, with step-bob yaw and
// roll, lean roll and a roll kick while firing, and writes the lagging sway
// offsets that make the weapon trail behind quick turns.
#include "platform/Component.hpp"
#include "kit/CameraRig.hpp"
#include "kit/HeadBobHorizontal.hpp"
#include "kit/PlayerCharacter.hpp"
#include "kit/PlayerMotor.hpp"
#include "kit/WeaponUnit.hpp"
#include "kit/WeaponView.hpp"

namespace rh {

class InputControl;
class Ironsights;

// localSide and localRaise, which the camera rig resets, come from WeaponSwayView.
class GunSway : public Behaviour<GunSway, WeaponSwayView> {
public:
    static constexpr std::string_view kTypeName = "GunSway";

    // Fields, each declared once: type, name, initial value.
#define GUNSWAY_FIELDS(X)                                 \
    X(Ref<PlayerMotor>, PlayerMotorComponent)             \
    X(Ref<Ironsights>, IronsightsComponent)               \
    X(Ref<WeaponUnit>, WeaponUnitComponent)               \
    X(Ref<HeadBobHorizontal>, HeadBobHorizontalComponent) \
    X(Ref<PlayerCharacter>, PlayerCharacterComponent)     \
    X(Ref<InputControl>, InputComponent)                  \
    X(Ref<CameraRig>, CameraRigComponent)                 \
    X(Ref<GameObject>, cameraObj)                         \
    X(Ref<GameObject>, playerObj)                         \
    X(Ref<GameObject>, myTransform)                       \
    X(float, dampSpeed, 0.001f)                           \
    X(float, dampVelocity1, 0.0f)                         \
    X(float, dampVelocity2, 0.0f)                         \
    X(Vec3, targetRotation)                               \
    X(Vec3, targetRotation2)                              \
    X(Vec3, tempEulerAngles)                              \
    X(float, swingAmt, 0.035f)                            \
    X(float, swingSpeed, 9.0f)                            \
    X(float, zAxis1, 0.0f)                                \
    X(float, zAxis2, 0.0f)                                \
    X(float, gunBobRoll, 10.0f)                           \
    X(float, gunBobYaw, 16.0f)                            \
    X(float, swayAmount, 1.0f)                            \
    X(float, swayVal, 1.0f)                               \
    X(float, walkBobYawAmount, 1.0f)                      \
    X(float, walkBobRollAmount, 1.0f)                     \
    X(float, sprintBobYawAmount, 1.0f)                    \
    X(float, sprintBobRollAmount, 1.0f)                   \
    X(bool, dzAiming, false)                              \
    X(float, zDampVel, 0.0f)                              \
    X(float, zDamp, 0.0f)
    // Named by the design; nothing reads them yet.
#define GUNSWAY_NAMED_FIELDS(X)         \
    X(float, dampVelocity6, 0.0f)       \
    X(float, dampVelocity7, 0.0f)       \
    X(float, targetRotationRoll, 0.0f)  \
    X(float, targetRotationPitch, 0.0f) \
    X(float, localRoll, 0.0f)           \
    X(float, localPitch, 0.0f)          \
    X(float, rollSpeed, 0.0f)           \
    X(float, rollSwayAmount, 1.0f)
    RH_DERIVED_FIELDS(WeaponSwayView, GUNSWAY_FIELDS, GUNSWAY_NAMED_FIELDS)
#undef GUNSWAY_FIELDS
#undef GUNSWAY_NAMED_FIELDS

    void Start() override;
    void FixedUpdate() override;

private:
    void sway_factors(const PlayerMotor& motor, const WeaponUnit& weapon, bool zoomed, bool reloading, float dt);
};

}  // namespace rh
