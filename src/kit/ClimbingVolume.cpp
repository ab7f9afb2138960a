#include "kit/ClimbingVolume.hpp"

#include "platform/GameObject.hpp"
#include "platform/Ui.hpp"

namespace rh {

void ClimbingVolume::OnTriggerEnter(GameObject& other) {
    PlayerMotor* motor = other.get_component<PlayerMotor>();
    if (motor == nullptr) return;  // fish swim through
    motor->isClimbing = true;
    climber_ = motor;
}

void ClimbingVolume::OnTriggerExit(GameObject& other) {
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
    // The input mapping sits above the kit: reached by its listed handler.
    for (const auto& c : motor->game_object().components()) {
        if (c->type_name() != "InputControl") continue;
        if (std::optional<UiBinding> up = make_binding(*c, "jumpButton_State", std::string("Up"))) up->invoke();
    }
}

}  // namespace rh
