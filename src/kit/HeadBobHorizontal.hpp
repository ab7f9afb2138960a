#pragma once
// Sideways camera step bob of the kit.
#include "kit/HeadBob.hpp"

namespace rh {

class HeadBobHorizontal : public Behaviour<HeadBobHorizontal>, public StepBob {
public:
    static constexpr std::string_view kTypeName = "HeadBobHorizontal";
    Ref<PlayerMotor> PlayerMotorComponent;

    void Start() override;
    void Update() override;
    void reflect(FieldVisitor& v) override;
};

}  // namespace rh
