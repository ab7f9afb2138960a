#pragma once
// Vertical camera step bob of the kit, with its roll, yaw and pitch amounts.
// Once per completed step cycle it asks the weapon pivot to play its dip.
#include "kit/HeadBob.hpp"
#include "kit/WeaponView.hpp"

namespace rh {

class HeadBobVertical : public Behaviour<HeadBobVertical>, public StepBob {
public:
    static constexpr std::string_view kTypeName = "HeadBobVertical";
    float rollAmount = 0.0f;
    float yawAmount = 0.0f;
    float pitchAmount = 0.0f;
    Ref<PlayerMotor> PlayerMotorComponent;
    Ref<WeaponPivotView> WeaponPivotComponent;

    void Start() override;
    void Update() override;
    void reflect(FieldVisitor& v) override;
};

}  // namespace rh
