#include "kit/LookController.hpp"

#include <algorithm>

#include "platform/GameObject.hpp"
#include "platform/Time.hpp"

namespace rh {

void LookController::Start() {
    GameObject* player = game_object().parent();
    if (player == nullptr) return;
    input_.bind(*player);
    // The body never turns: the view's yaw and pitch live here, so a level's start yaw
    // (which the level gives the body and the camera alike) is taken once, from the camera.
    const Vec3 world = transform().euler_angles();
    yawAngle = world.y;
    pitchAngle = -delta_angle(0.0f, world.x);
    player->transform().set_rotation(kNoRotation);
}

Vec3 LookController::view_forward() const { return transform().forward(); }

void LookController::Update() {
    Transform& view = transform();
    // Others may turn the camera too (the touchpad rotator): fold their turn into the angles first.
    if (wrote_ && !(view.local_rotation() == written_)) {
        const Vec3 now = view.local_euler_angles();
        const Vec3 was = euler_from_quat(written_);
        yawAngle += delta_angle(was.y, now.y);
        pitchAngle -= delta_angle(was.x, now.x);
    }
    const float scale = Time::time_scale();
    if (!deadzoneAimActive && scale > 0.0f) {
        const KitInput& in = input_.current();
        yawAngle += in.lookX * activeSensitivity * scale;
        pitchAngle += in.lookY * activeSensitivity * scale;
    }
    yawAngle = wrap_angle_360(yawAngle);
    pitchAngle = std::clamp(pitchAngle, -pitchLimitDown, pitchLimitUp);
    if (!std::isfinite(yawAngle)) yawAngle = 0.0f;
    if (!std::isfinite(pitchAngle)) pitchAngle = 0.0f;
    // Positive pitch looks up here; the rotation's x tilts down.
    written_ = quat_from_euler({-pitchAngle + bobPitch, yawAngle + bobYaw, roll});
    view.set_local_rotation(written_);
    written_ = view.local_rotation();
    wrote_ = true;
}

}  // namespace rh
