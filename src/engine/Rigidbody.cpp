/*
 * Moves the object by its velocity each fixed step, once gravity and drag have changed that
 * velocity.
 */
#include "platform/Rigidbody.hpp"

#include <cmath>

#include "platform/GameObject.hpp"
#include "platform/Time.hpp"

namespace rh {

void Rigidbody::FixedUpdate() {
    const float dt = Time::delta_time();
    if (!(dt > 0.0f)) return;
    if (useGravity) velocity.y -= 9.81f * gravityScale * dt;
    // Exponential decay damps the same over two half steps as over one whole.
    velocity = velocity * std::exp(-drag * dt);
    if (!is_finite(velocity)) velocity = {};
    transform().set_position(transform().position() + velocity * dt);
}

}  // namespace rh
