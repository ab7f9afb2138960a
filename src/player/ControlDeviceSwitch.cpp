/*
 * Compares the last used input device with the control's current mode each physics step, so
 * latches are released once per switch, not every step.
 */
#include "player/ControlDeviceSwitch.hpp"

#include "platform/Input.hpp"

namespace rh {

void ControlDeviceSwitch::FixedUpdate() {
    InputControl* input = InputComponent.get();
    if (input == nullptr) return;
    const bool system = Input::last_device() != Input::Device::Touch;
    if (system == input->useSystem_Controls) return;
    input->useSystem_Controls = system;
    input->release_latches(system);
}

}  // namespace rh
