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

    Ref<PlayerMotor> PlayerMotorComponent;
    Ref<Ironsights> IronsightsComponent;
    Ref<WeaponUnit> WeaponUnitComponent;
    Ref<HeadBobHorizontal> HeadBobHorizontalComponent;
    Ref<PlayerCharacter> PlayerCharacterComponent;
    Ref<InputControl> InputComponent;
    Ref<CameraRig> CameraRigComponent;
    Ref<GameObject> cameraObj;
    Ref<GameObject> playerObj;
    Ref<GameObject> myTransform;
    float dampSpeed = 0.001f;
    float dampVelocity1 = 0.0f;
    float dampVelocity2 = 0.0f;
    float dampVelocity6 = 0.0f;
    float dampVelocity7 = 0.0f;
    Vec3 targetRotation{};
    Vec3 targetRotation2{};
    float targetRotationRoll = 0.0f;
    float targetRotationPitch = 0.0f;
    Vec3 tempEulerAngles{};
    float swingAmt = 0.035f;
    float swingSpeed = 9.0f;
    float localRoll = 0.0f;
    float localPitch = 0.0f;
    float rollSpeed = 0.0f;
    float zAxis1 = 0.0f;
    float zAxis2 = 0.0f;
    float gunBobRoll = 10.0f;
    float gunBobYaw = 16.0f;
    float swayAmount = 1.0f;
    float swayVal = 1.0f;
    float rollSwayAmount = 1.0f;
    float walkBobYawAmount = 1.0f;
    float walkBobRollAmount = 1.0f;
    float sprintBobYawAmount = 1.0f;
    float sprintBobRollAmount = 1.0f;
    bool dzAiming = false;
    float zDampVel = 0.0f;
    float zDamp = 0.0f;

    void Start() override;
    void FixedUpdate() override;
    void reflect(FieldVisitor& v) override;

private:
    void sway_factors(const PlayerMotor& motor, const WeaponUnit& weapon, bool zoomed, bool reloading, float dt);
};

}  // namespace rh
