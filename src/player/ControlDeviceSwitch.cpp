#include "player/ControlDeviceSwitch.hpp"

#include "platform/Input.hpp"

namespace rh {

void ControlDeviceSwitch::FixedUpdate() {
    if (InputControl* input = InputComponent.get()) {
        input->useSystem_Controls = Input::last_device() != Input::Device::Touch;
    }
}

}  // namespace rh
