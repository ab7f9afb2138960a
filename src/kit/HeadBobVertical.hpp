#pragma once
// Vertical camera step bob of the kit, with its roll, yaw and pitch amounts.
// Once per completed step cycle it asks the weapon pivot to play its dip.
#include "kit/HeadBob.hpp"
#include "kit/WeaponView.hpp"

namespace rh {

class HeadBobVertical : public Behaviour<HeadBobVertical>, public StepBob {
public:
    static constexpr std::string_view kTypeName = "HeadBobVertical";
    // Fields, each declared once: type, name, initial value.
#define HEADBOBVERTICAL_FIELDS(X)             \
    X(float, rollAmount, 0.0f)                \
    X(float, yawAmount, 0.0f)                 \
    X(float, pitchAmount, 0.0f)               \
    X(Ref<PlayerMotor>, PlayerMotorComponent) \
    X(Ref<WeaponPivotView>, WeaponPivotComponent)
    RH_DERIVED_FIELDS(StepBob, HEADBOBVERTICAL_FIELDS, RH_NO_FIELDS)
#undef HEADBOBVERTICAL_FIELDS

    void Start() override;
    void Update() override;
};

}  // namespace rh
