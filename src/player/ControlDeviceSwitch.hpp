#pragma once
// Follows the last input device: touch (the on-screen controls) turns the
// engine's keyboard and gamepad buttons off, a key or controller button turns
// them on. The system buttons rewrite the on-screen flags every step, so only
// one of the two may feed InputControl at a time; a switch lets go of what only
// the device left behind could hold.
#include "platform/Component.hpp"
#include "player/InputControl.hpp"

namespace rh {

class ControlDeviceSwitch : public Behaviour<ControlDeviceSwitch> {
public:
    static constexpr std::string_view kTypeName = "ControlDeviceSwitch";
    // Fields, each declared once: type, name, initial value.
#define CONTROLDEVICESWITCH_FIELDS(X) X(Ref<InputControl>, InputComponent)
    RH_LIVE_FIELDS(CONTROLDEVICESWITCH_FIELDS)
#undef CONTROLDEVICESWITCH_FIELDS

    void FixedUpdate() override;  // runs before InputControl's step: the rig adds it first
};

}  // namespace rh
