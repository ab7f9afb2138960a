#include "platform/Math.hpp"

#include <cmath>
#include <glm/ext/quaternion_common.hpp>
#include <glm/ext/quaternion_trigonometric.hpp>
#include <glm/gtc/quaternion.hpp>

namespace rh {

namespace {

// Below this cos(pitch) the view is at a pole and yaw and roll turn about the same axis.
constexpr double kGimbalEpsilon = 1e-6;

// Euler read-back noise from float quaternions stays well below this many degrees.
constexpr double kEulerSnap = 1e-5;

Vec3 vec_part(Quat q) { return {q.x, q.y, q.z}; }

// Into [0, 360) in double; a value a hair under 360 is rounding noise around 0.
float wrap_degrees(double degrees) {
    double r = std::fmod(degrees, 360.0);
    if (r < 0.0) r += 360.0;
    if (r >= 360.0 - kEulerSnap) r = 0.0;
    const float f = static_cast<float>(r);
    return f >= 360.0f ? 0.0f : f;
}

}  // namespace

Vec3 lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * clamp01(t); }

Quat inverse(Quat q) {
    const float n = dot(q, q);
    if (!(n > 0.0f) || !std::isfinite(n)) return kNoRotation;
    return glm::inverse(q);
}

float angle_between(Quat a, Quat b) {
    // atan2 of the relative rotation stays accurate for small angles, where acos(dot) is noisy.
    const Quat rel = inverse(normalized(a)) * normalized(b);
    const float s = length(vec_part(rel));
    return 2.0f * std::atan2(s, std::fabs(rel.w)) * kRadToDeg;
}

Quat angle_axis(float degrees, Vec3 axis) {
    const Vec3 n = normalized(axis);
    if (!std::isfinite(degrees) || n == Vec3{}) return kNoRotation;
    return glm::angleAxis(degrees * kDegToRad, n);
}

Quat quat_from_euler(Vec3 degrees) {
    if (!is_finite(degrees)) return kNoRotation;
    return angle_axis(degrees.y, kWorldUp) * angle_axis(degrees.x, kWorldRight) * angle_axis(degrees.z, kWorldForward);
}

Vec3 euler_from_quat(Quat q) {
    q = normalized(q);
    const double x = q.x;
    const double y = q.y;
    const double z = q.z;
    const double w = q.w;
    // Entries of the matrix Ry(yaw) * Rx(pitch) * Rz(roll) that the angles are read from.
    const double m00 = 1.0 - 2.0 * (y * y + z * z);
    const double m02 = 2.0 * (x * z + w * y);
    const double m10 = 2.0 * (x * y + w * z);
    const double m11 = 1.0 - 2.0 * (x * x + z * z);
    const double m12 = 2.0 * (y * z - w * x);
    const double m20 = 2.0 * (x * z - w * y);
    const double m22 = 1.0 - 2.0 * (x * x + y * y);

    const double sin_pitch = -m12;
    const double cos_pitch = std::sqrt(m10 * m10 + m11 * m11);
    const double rad_to_deg = 180.0 / 3.14159265358979323846;
    const double pitch = std::atan2(sin_pitch, cos_pitch) * rad_to_deg;
    double yaw = 0.0;
    double roll = 0.0;
    if (cos_pitch > kGimbalEpsilon) {
        yaw = std::atan2(m02, m22) * rad_to_deg;
        roll = std::atan2(m10, m11) * rad_to_deg;
    } else {
        // At a pole only yaw ± roll is defined; put all of it into yaw.
        yaw = std::atan2(-m20, m00) * rad_to_deg;
    }
    return {wrap_degrees(pitch), wrap_degrees(yaw), wrap_degrees(roll)};
}

Quat slerp(Quat a, Quat b, float t) {
    // glm's takes the short arc and falls back to a lerp for nearly equal rotations; the
    // clamp and the normalising around it keep bad input from giving NaN.
    return normalized(glm::slerp(normalized(a), normalized(b), clamp01(t)));
}

Quat look_rotation(Vec3 forward, Vec3 up) {
    const Vec3 f = normalized(forward);
    if (f == Vec3{}) return kNoRotation;
    Vec3 r = normalized(cross(up, f));
    if (r == Vec3{}) r = normalized(cross(kWorldUp, f));
    if (r == Vec3{}) {
        // Looking straight up or down: keep world right, so the result is a pure pitch.
        r = normalized(kWorldRight - f * dot(kWorldRight, f));
    }
    const Vec3 u = cross(f, r);
    // The rotation whose matrix has the columns r, u, f.
    return normalized(glm::quat_cast(glm::mat3(r, u, f)));
}

bool is_finite(Quat q) { return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w); }

float clamp(float v, float lo, float hi) {
    // Plain comparisons: a NaN bound leaves v alone instead of tripping std::clamp's precondition.
    if (v < lo) return lo;
    if (v > hi) return hi;
    return v;
}

float clamp01(float v) { return clamp(v, 0.0f, 1.0f); }

float lerp(float a, float b, float t) { return a + (b - a) * clamp01(t); }

float repeat(float t, float length) {
    // Garbage in gives 0 rather than a NaN that would spread through every angle it touches.
    if (!std::isfinite(t) || !std::isfinite(length) || !(length > 0.0f)) return 0.0f;
    float r = std::fmod(t, length);  // exact, sign of t
    if (r < 0.0f) r += length;
    // A tiny negative t rounds up to length itself, which is the same place as 0.
    return r >= length ? 0.0f : r;
}

float wrap_angle_360(float degrees) { return repeat(degrees, 360.0f); }

bool approximately(float a, float b) {
    // Relative for large values, a small absolute floor near zero; equal infinities match.
    if (a == b) return true;
    const float scale = std::fmax(std::fabs(a), std::fabs(b));
    return std::fabs(a - b) < std::fmax(1e-6f * scale, 1e-5f);
}

float move_towards(float a, float b, float d) {
    const float diff = b - a;
    if (std::fabs(diff) <= d) return b;
    return a + std::copysign(d, diff);
}

Vec3 move_towards(Vec3 a, Vec3 b, float d) {
    const Vec3 diff = b - a;
    const float dist = length(diff);
    if (dist <= d || dist == 0.0f) return b;
    return a + diff * (d / dist);
}

float delta_angle(float a, float b) {
    float r = repeat(b - a, 360.0f);
    if (r > 180.0f) r -= 360.0f;
    return r;
}

float move_towards_angle(float a, float b, float d) {
    const float delta = delta_angle(a, b);
    if (std::fabs(delta) < d) return b;
    return move_towards(a, a + delta, d);
}

float smooth_damp(float current, float target, float& velocity, float smooth_time, float max_speed, float dt) {
    const float t = std::fmax(smooth_time, 0.0001f);
    const float omega = 2.0f / t;
    const float x = omega * dt;
    const float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    // t is at least 0.0001, so an infinite max_speed gives an infinite limit, never NaN.
    const float max_change = max_speed * t;
    const float c = clamp(current - target, -max_change, max_change);
    const float g = current - c;
    const float k = (velocity + omega * c) * dt;
    velocity = (velocity - omega * k) * e;
    float result = g + (c + k) * e;
    if ((target - current > 0.0f) == (result > target)) {
        result = target;
        velocity = 0.0f;
    }
    return result;
}

float smooth_damp_angle(float current, float target, float& velocity, float smooth_time, float max_speed, float dt) {
    return smooth_damp(current, current + delta_angle(current, target), velocity, smooth_time, max_speed, dt);
}

}  // namespace rh
