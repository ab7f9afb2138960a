#pragma once
// Vectors and rotations are glm's, the same types the renderer draws with. This
// header names them in the game's words and adds what glm leaves to the game:
// angles in degrees, the game's Euler convention, the steering helpers, and forms
// that never give NaN. Space is left-handed: x right, y up, z forward.
//
// Two things about glm to keep in mind: Quat's constructor takes w first,
// Quat(w, x, y, z), though x, y, z, w is the order in memory; and the build sets
// GLM_FORCE_CTOR_INIT for every file, so Vec3{} is zero and Quat{} is no rotation,
// as a field without an initialiser expects (and GLM_FORCE_XYZW_ONLY: no .r, .g, .b).
#include <cmath>

#if !defined(GLM_FORCE_CTOR_INIT) || !defined(GLM_FORCE_XYZW_ONLY)
#error "every file that sees glm needs the build's GLM_FORCE_ settings"
#endif
#include <glm/ext/quaternion_float.hpp>
#include <glm/ext/quaternion_geometric.hpp>
#include <glm/ext/vector_float2.hpp>
#include <glm/ext/vector_float3.hpp>
#include <glm/geometric.hpp>

namespace rh {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Quat = glm::quat;
static_assert(Quat(1, 2, 3, 4).w == 1 && Quat(1, 2, 3, 4).x == 2, "Quat(w, x, y, z)");
static_assert(Vec3{}.x == 0 && Quat{}.w == 1, "zero and no rotation by default");

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDegToRad = kPi / 180.0f;
inline constexpr float kRadToDeg = 180.0f / kPi;
inline constexpr float kInfinity = INFINITY;

// The world's axes, and no rotation.
inline constexpr Vec3 kWorldRight{1, 0, 0};
inline constexpr Vec3 kWorldUp{0, 1, 0};
inline constexpr Vec3 kWorldForward{0, 0, 1};
inline constexpr Quat kNoRotation{};

// glm's as they are; cross(kWorldUp, kWorldForward) is kWorldRight in this left-handed space.
using glm::cross;
using glm::dot;

// Inline, as the fish's steering calls these for every pair of neighbours.
inline float length_squared(Vec3 v) { return dot(v, v); }
// Squares in double, so large coordinates do not overflow to infinity (and the
// simulation's steps round as they always have). Chosen over glm::length wherever
// length(v) is written unqualified in the game.
inline float length(Vec3 v) {
    const double x = v.x;
    const double y = v.y;
    const double z = v.z;
    return static_cast<float>(std::sqrt(x * x + y * y + z * z));
}
inline bool is_finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }
inline bool is_finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
// v, or fallback where v is NaN or infinite (a value read from data or a scene).
inline float finite_or(float v, float fallback) { return std::isfinite(v) ? v : fallback; }
// A zero (or near-zero) vector normalises to zero, never to NaN.
inline Vec3 normalized(Vec3 v) {
    constexpr float kTiny = 1e-5f;
    if (!is_finite(v)) return Vec3{};
    const float len = length(v);
    if (len < kTiny) return Vec3{};
    return v / len;
}
Vec3 lerp(Vec3 a, Vec3 b, float t);  // t clamped to 0…1

// A zero or non-finite quaternion inverts to no rotation, not to NaN.
Quat inverse(Quat q);
// A zero or non-finite quaternion normalises to identity; unit input comes back as it is.
// Inline: every transform write goes through it.
inline Quat normalized(Quat q) {
    constexpr float kTiny = 1e-10f;
    const float n2 = q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w;
    // A NaN fails the first test, an infinity the second.
    if (!(n2 >= kTiny) || !std::isfinite(n2)) return kNoRotation;
    const float drift = n2 - 1.0f;
    float inv;
    if (std::fabs(drift) < 1e-4f) {
        // Near unit, as every product of rotations is: one Newton step of 1/sqrt is exact
        // to float precision and needs no square root; unit input (drift within rounding)
        // is kept as it is, without a branch the predictor would lose.
        const float keep = static_cast<float>(std::fabs(drift) <= 2e-7f);
        inv = 1.0f - 0.5f * drift * (1.0f - keep);
    } else {
        inv = 1.0f / std::sqrt(n2);
    }
    return q * inv;
}
float angle_between(Quat a, Quat b);  // degrees, 0…180
Quat angle_axis(float degrees, Vec3 axis);
// Roll (z) first, then pitch (x), then yaw (y). Positive pitch looks down, positive yaw turns right.
Quat quat_from_euler(Vec3 degrees);
// Read back in 0…360 for every axis; quat_from_euler(euler_from_quat(q)) is q (up to sign).
Vec3 euler_from_quat(Quat q);
Quat slerp(Quat a, Quat b, float t);  // t clamped to 0…1, shortest path
Quat look_rotation(Vec3 forward, Vec3 up = kWorldUp);
bool is_finite(Quat q);

float clamp(float v, float lo, float hi);
float clamp01(float v);
float lerp(float a, float b, float t);  // t clamped to 0…1
float repeat(float t, float length);    // t wrapped into [0, length)
float wrap_angle_360(float degrees);    // into [0, 360)
bool approximately(float a, float b);

// a moved towards b by at most d, never past b.
float move_towards(float a, float b, float d);
// Along the straight line from a to b by at most d.
Vec3 move_towards(Vec3 a, Vec3 b, float d);
// Shortest signed turn from a to b: (b − a) wrapped into [0, 360), minus 360 when over 180.
float delta_angle(float a, float b);
// b when |delta_angle(a, b)| < d, else move_towards(a, a + delta_angle(a, b), d).
float move_towards_angle(float a, float b, float d);
// Critically damped spring; the caller keeps velocity between calls. Lands exactly on the
// target instead of overshooting it.
float smooth_damp(float current, float target, float& velocity, float smooth_time, float max_speed, float dt);
// smooth_damp with the target replaced by current + delta_angle(current, target).
float smooth_damp_angle(float current, float target, float& velocity, float smooth_time, float max_speed, float dt);

}  // namespace rh
