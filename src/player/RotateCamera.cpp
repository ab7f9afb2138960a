#include "player/RotateCamera.hpp"

#include <cmath>

#include "platform/GameObject.hpp"
#include "platform/Joystick.hpp"
#include "platform/Time.hpp"

namespace rh {

void RotateCamera::FixedUpdate() {
    GameObject* origin = OriginTransform.get();
    if (origin == nullptr) return;
    Transform& t = origin->transform();
    const float h = TouchAxes::get_axis("Horizontal");
    const float v = TouchAxes::get_axis("Vertical");
    const float turn = Time::delta_time() * RotationSpeed;
    const float yaw = h * turn;
    const float pitch = v * turn;
    // A non-finite axis or speed would poison the view for good; such a step turns nothing.
    if (std::isfinite(yaw)) t.rotate_local(angle_axis(yaw, kWorldUp));
    // About the left axis: a positive v tilts the view up (negative pitch).
    if (std::isfinite(pitch)) t.rotate_local(angle_axis(pitch, -kWorldRight));
    const Vec3 e = t.local_euler_angles();
    t.set_local_euler_angles({e.x, e.y, 0.0f});
}

}  // namespace rh
