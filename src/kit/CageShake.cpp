#include "kit/CageShake.hpp"

#include <algorithm>
#include <cmath>

#include "platform/Time.hpp"

namespace rh {

void CageShake::ram() {
    shaking = seconds;
    if (AudioSource* a = rattle.get()) a->play();
}

void CageShake::Update() {
    const float dt = Time::delta_time();
    if (!(dt > 0.0f)) return;
    shaking = std::max(0.0f, shaking - dt);
    phase_ += dt * 47.0f;
    // A quick rattle that dies away: its size falls off with the square of the time left.
    const float left = seconds > 0.0f ? shaking / seconds : 0.0f;
    const float size = strength * left * left;
    const Vec3 jolt{std::sin(phase_) * size, std::sin(phase_ * 1.37f + 1.1f) * size * 0.6f,
                    std::cos(phase_ * 0.83f) * size};
    if (GameObject* m = model.get()) m->transform().set_local_position(jolt);
    if (CameraRig* rig = view.get()) {
        rig->shakeOffset = jolt;
        rig->shakePitch = std::sin(phase_ * 0.9f) * pitch * left * left;
    }
}

}  // namespace rh
