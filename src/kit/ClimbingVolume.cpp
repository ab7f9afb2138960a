/*
 * Ties a motor's isClimbing flag to the one climber remembered here: entering sets both, and
 * leaving or disabling undoes them through let_go().
 */
#include "kit/ClimbingVolume.hpp"

#include "platform/GameObject.hpp"
#include "kit/KitInput.hpp"

namespace rh {

void ClimbingVolume::OnTriggerEnter(GameObject& other) {
    PlayerMotor* motor = other.get_component<PlayerMotor>();
    if (motor == nullptr) return;  // fish swim through
    motor->isClimbing = true;
    climber_ = motor;
}

void ClimbingVolume::OnTriggerExit(GameObject& other) {
    // With no climber held, an object without a motor compares null with null and passes; let_go()
    // then returns early.
    if (climber_.get() != other.get_component<PlayerMotor>()) return;
    let_go();
}

void ClimbingVolume::OnDisable() {
    if (climber_) let_go();
}

void ClimbingVolume::let_go() {
    PlayerMotor* motor = climber_.get();
    climber_ = nullptr;
    if (motor == nullptr) return;
    motor->isClimbing = false;
    if (InputMapping* input = motor->get_component<InputMapping>()) input->jumpButton_State("Up");
}

}  // namespace rh
