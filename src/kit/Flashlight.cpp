#include "kit/Flashlight.hpp"

#include "platform/Camera.hpp"
#include "platform/GameObject.hpp"
#include "platform/Time.hpp"

namespace rh {

void Flashlight::Start() {
    if (GameObject* player = game_object().parent()) input_.bind(*player);
}

void Flashlight::FixedUpdate() {
    if (input_.current().flashlightPress) on = !on;
}

void Flashlight::Update() {
    Camera* camera = get_component<Camera>();
    if (camera == nullptr) return;
    // Real time: the lamp switches as fast in a held breath as out of it.
    const float step = switchSeconds > 0.0f ? Time::unscaled_delta_time() / switchSeconds : 1.0f;
    level_ = move_towards(level_, on ? 1.0f : 0.0f, step);
    camera->lamp = strength * level_;
    camera->lampAngle = angle;
    camera->lampRange = range;
}

}  // namespace rh
