#include "engine/SpatialAudio.hpp"

#include <algorithm>
#include <cmath>

#include "platform/GameObject.hpp"

namespace rh {

namespace {
// Closer than this the direction to a sound means little (it flips as the head
// moves through it), so the lean to one ear eases out towards the centre.
constexpr float kNearField = 0.5f;

float finite_or(float v, float fallback) { return std::isfinite(v) ? v : fallback; }
}  // namespace

float distance_gain(float distance, const Falloff& falloff) {
    if (!std::isfinite(distance) || distance < 0.0f) return 0.0f;
    if (!std::isfinite(falloff.min_distance) || !std::isfinite(falloff.max_distance)) return 0.0f;
    const float near = std::max(0.0f, falloff.min_distance);
    const float far = falloff.max_distance;
    if (distance >= far) return 0.0f;
    if (distance <= near) return 1.0f;
    const float linear = 1.0f - (distance - near) / (far - near);
    // Inverse distance from a reference of at least the near field, shifted and scaled
    // so it meets 0 at max_distance instead of trailing on for ever.
    const float reference = std::max(near, kNearField);
    if (falloff.rolloff == Rolloff::linear || reference >= far) return std::clamp(linear, 0.0f, 1.0f);
    const float inverse = (reference / distance - reference / far) / (1.0f - reference / far);
    return std::clamp(inverse, 0.0f, 1.0f);
}

StereoGain spatial_gain(Vec3 source, const Falloff& falloff, const Ears* ears) {
    if (ears == nullptr || !is_finite(source) || !is_finite(ears->position)) return {};
    const Vec3 offset = source - ears->position;
    const float distance = length(offset);
    const float gain = distance_gain(distance, falloff);
    if (!(gain > 0.0f)) return {};
    // normalized() gives zero for a zero or non-finite vector: no direction, no lean.
    const Vec3 direction = normalized(offset);
    const float side = dot(direction, normalized(ears->right));
    const float front = dot(direction, normalized(ears->forward));
    const float ease = std::clamp(distance / kNearField, 0.0f, 1.0f);
    const float pan = std::clamp(finite_or(ears->pan, 0.0f), 0.0f, 1.0f) * side * ease;
    const float behind = std::clamp(finite_or(ears->behind, 1.0f), 0.0f, 1.0f);
    const float rear = 1.0f + (behind - 1.0f) * std::max(0.0f, -front) * ease;
    // The nearer ear keeps the full level and the other one drops, so a sound straight
    // ahead is as loud as the same sound unplaced.
    const float left = gain * rear * (1.0f - std::max(pan, 0.0f));
    const float right = gain * rear * (1.0f + std::min(pan, 0.0f));
    return {std::clamp(finite_or(left, 0.0f), 0.0f, 1.0f), std::clamp(finite_or(right, 0.0f), 0.0f, 1.0f)};
}

Ears ears_of(const AudioListener& listener) {
    const Transform& t = listener.transform();
    return Ears{t.position(), t.right(), t.forward(), listener.pan, listener.behind};
}

Falloff falloff_of(const AudioSource& source) {
    return Falloff{source.min_distance, source.max_distance, source.rolloff};
}

}  // namespace rh
