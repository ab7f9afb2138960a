#pragma once
// Sideways camera step bob of the kit.
#include "kit/HeadBob.hpp"

namespace rh {

class HeadBobHorizontal : public Behaviour<HeadBobHorizontal>, public StepBob {
public:
    static constexpr std::string_view kTypeName = "HeadBobHorizontal";
    // Fields, each declared once: type, name, initial value.
#define HEADBOBHORIZONTAL_FIELDS(X) X(Ref<PlayerMotor>, PlayerMotorComponent)
    RH_DERIVED_FIELDS(StepBob, HEADBOBHORIZONTAL_FIELDS, RH_NO_FIELDS)
#undef HEADBOBHORIZONTAL_FIELDS

    void Start() override;
    void Update() override;
};

}  // namespace rh
