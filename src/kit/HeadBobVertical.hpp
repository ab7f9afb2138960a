#pragma once
// Vertical camera step bob of the kit, with its roll, yaw and pitch amounts.
// Once per completed step cycle it asks the weapon pivot to play its dip.
#include <optional>

#include "platform/Ui.hpp"
#include "kit/HeadBob.hpp"

namespace rh {

class HeadBobVertical : public Behaviour<HeadBobVertical>, public StepBob {
public:
    static constexpr std::string_view kTypeName = "HeadBobVertical";
    float rollAmount = 0.0f;
    float yawAmount = 0.0f;
    float pitchAmount = 0.0f;
    Ref<PlayerMotor> PlayerMotorComponent;
    // The weapon pivot, called through its listed PlayAnim handler (the kit does not know its type).
    Ref<Component> WeaponPivotComponent;

    void Start() override;
    void Update() override;
    void reflect(FieldVisitor& v) override;

private:
    std::optional<UiBinding> play_anim_;
};

}  // namespace rh
