#pragma once
// Vectors, quaternions and the angle helpers the game's components use.
// Space is left-handed: x right, y up, z forward. Angles are in degrees.
#include <cmath>

namespace rh {

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDegToRad = kPi / 180.0f;
inline constexpr float kRadToDeg = 180.0f / kPi;
inline constexpr float kInfinity = INFINITY;

struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;
    friend constexpr Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
    friend constexpr Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
    friend constexpr Vec2 operator*(float s, Vec2 a) { return {a.x * s, a.y * s}; }
    friend constexpr bool operator==(Vec2, Vec2) = default;
};

struct Vec3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    static constexpr Vec3 zero() { return {0, 0, 0}; }
    static constexpr Vec3 one() { return {1, 1, 1}; }
    static constexpr Vec3 up() { return {0, 1, 0}; }
    static constexpr Vec3 right() { return {1, 0, 0}; }
    static constexpr Vec3 forward() { return {0, 0, 1}; }
    constexpr Vec3& operator+=(Vec3 o) { x += o.x; y += o.y; z += o.z; return *this; }
    constexpr Vec3& operator-=(Vec3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    constexpr Vec3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
    friend constexpr Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend constexpr Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend constexpr Vec3 operator-(Vec3 a) { return {-a.x, -a.y, -a.z}; }
    friend constexpr Vec3 operator*(Vec3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
    friend constexpr Vec3 operator*(float s, Vec3 a) { return {a.x * s, a.y * s, a.z * s}; }
    friend constexpr Vec3 operator/(Vec3 a, float s) { return {a.x / s, a.y / s, a.z / s}; }
    friend constexpr bool operator==(Vec3, Vec3) = default;
};

// Inline: the fish's steering calls these for every pair of neighbours.
constexpr float dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
constexpr float length_squared(Vec3 v) { return dot(v, v); }
Vec3 cross(Vec3 a, Vec3 b);
float length(Vec3 v);
// A zero (or near-zero) vector normalises to zero, never to NaN.
Vec3 normalized(Vec3 v);
Vec3 lerp(Vec3 a, Vec3 b, float t);  // t clamped to 0…1
bool is_finite(Vec3 v);

// Unit quaternion; identity by default.
struct Quat {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;
    static constexpr Quat identity() { return {0, 0, 0, 1}; }
    friend constexpr bool operator==(Quat, Quat) = default;
};

// a after b: (a*b)*v == a*(b*v). Inline: every transform write goes through it.
inline Quat operator*(Quat a, Quat b) {
    return {
        a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
        a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
        a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w,
        a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z,
    };
}
Vec3 operator*(Quat q, Vec3 v);  // rotates v
Quat inverse(Quat q);
// A zero or non-finite quaternion normalises to identity; unit input comes back as it is.
inline Quat normalized(Quat q) {
    constexpr float kTiny = 1e-10f;
    const float n2 = q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w;
    // A NaN fails the first test, an infinity the second.
    if (!(n2 >= kTiny) || !std::isfinite(n2)) return Quat::identity();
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
    return {q.x * inv, q.y * inv, q.z * inv, q.w * inv};
}
float dot(Quat a, Quat b);
float angle_between(Quat a, Quat b);  // degrees, 0…180
Quat angle_axis(float degrees, Vec3 axis);
// Roll (z) first, then pitch (x), then yaw (y). Positive pitch looks down, positive yaw turns right.
Quat quat_from_euler(Vec3 degrees);
// Read back in 0…360 for every axis; quat_from_euler(euler_from_quat(q)) is q (up to sign).
Vec3 euler_from_quat(Quat q);
Quat slerp(Quat a, Quat b, float t);  // t clamped to 0…1, shortest path
Quat look_rotation(Vec3 forward, Vec3 up = Vec3::up());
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
float smooth_damp(float current, float target, float& velocity, float smooth_time,
                  float max_speed, float dt);
// smooth_damp with the target replaced by current + delta_angle(current, target).
float smooth_damp_angle(float current, float target, float& velocity, float smooth_time,
                        float max_speed, float dt);

}  // namespace rh
