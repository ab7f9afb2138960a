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

void LookController::LateUpdate() {
    Transform& view = transform();
    // Others may turn the camera too (the touchpad rotator): fold their turn into the angles first.
    if (wrote_ && !(view.local_rotation() == written_)) {
        const Vec3 now = view.local_euler_angles();
        const Vec3 was = euler_from_quat(written_);
        yawAngle += delta_angle(was.y, now.y);
        pitchAngle -= delta_angle(was.x, now.x);
    }
    const float scale = Time::time_scale();
    // Taken every frame, so motion the view did not follow (free aim, a pause) is not kept for later.
    const Vec2 turn = input_.take_look();
    if (!deadzoneAimActive && scale > 0.0f) {
        yawAngle += turn.x * activeSensitivity * scale;
        pitchAngle += turn.y * activeSensitivity * scale;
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
