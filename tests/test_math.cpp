/*
 * Checks the scalar, smoothing, vector, quaternion and Euler functions of the maths header against
 * tables of inputs with worked results. Angles are in degrees and the basis is left-handed: x
 * right, y up, z forward, with pitch about x, yaw about y and roll about z. Quaternions and angles
 * are compared through helpers that accept the different forms of one rotation, so a test fails on
 * a wrong turn and not on another way to write it. Zero, NaN and infinite inputs are expected to
 * give fixed fallback values or at least finite ones.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/Math.hpp"

namespace rh {
namespace {

// An absolute tolerance. The spacing of floats near 360 is about 3e-5, so results in degrees can
// still meet it.
constexpr float kTol = 1e-4f;
// NaN equals nothing, itself included, so the tests that pass it in look for a fallback value in
// the result.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

::testing::AssertionResult vec_near(Vec3 a, Vec3 b, float tol = kTol) {
    // A NaN in any component makes its comparison false, so such a vector is reported as a
    // failure.
    if (std::fabs(a.x - b.x) <= tol && std::fabs(a.y - b.y) <= tol && std::fabs(a.z - b.z) <= tol) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") vs (" << b.x << ", " << b.y
                                         << ", " << b.z << ")";
}

// q and −q are the same rotation.
::testing::AssertionResult same_rotation(Quat a, Quat b, float tol = kTol) {
    // The largest gap between the components of p and of q multiplied by sign.
    const auto max_diff = [](Quat p, Quat q, float sign) {
        return std::fmax(std::fmax(std::fabs(p.x - sign * q.x), std::fabs(p.y - sign * q.y)),
                         std::fmax(std::fabs(p.z - sign * q.z), std::fabs(p.w - sign * q.w)));
    };
    // The sign is chosen once for the whole quaternion. Comparing absolute values component by
    // component would also accept an inverse, whose x, y and z change sign while w does not.
    if (std::fmin(max_diff(a, b, 1.0f), max_diff(a, b, -1.0f)) <= tol) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ", " << a.w << ") vs (" << b.x
                                         << ", " << b.y << ", " << b.z << ", " << b.w << ")";
}

// Angles read back in 0…360 compare modulo a full turn.
::testing::AssertionResult angles_near(Vec3 a, Vec3 b, float tol = 1e-2f) {
    // 359.995 and 0 are 0.005 apart here and pass, where a plain difference would be almost 360.
    if (std::fabs(delta_angle(a.x, b.x)) <= tol && std::fabs(delta_angle(a.y, b.y)) <= tol &&
        std::fabs(delta_angle(a.z, b.z)) <= tol) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") vs (" << b.x << ", " << b.y
                                         << ", " << b.z << ")";
}

// The upper end is excluded: an angle that rounds up to 360 has to be folded to 0. A NaN fails as
// well.
bool in_range(Vec3 e) {
    return e.x >= 0.0f && e.x < 360.0f && e.y >= 0.0f && e.y < 360.0f && e.z >= 0.0f && e.z < 360.0f;
}

// The result is b − a folded into the range above −180 up to and including 180. From 350 to 10 the
// difference is −340, and adding 360 gives 20. Exactly half a turn reads +180 whichever way it is
// asked, as the rows 0 to 180 and 180 to 0 show.
TEST(Math, DeltaAngleWrapsToTheShortestSignedTurn) {
    struct Case {
        float a, b, expected;
    };
    // clang-format off
    const Case cases[] = {
        {350, 10, 20},   {10, 350, -20},  {0, 180, 180},   {0, 181, -179}, {180, 0, 180},
        {0, -180, 180},  {720, 0, 0},     {0, 360, 0},     {0, 540, 180},  {45, 45, 0},
        {-10, 10, 20},   {-350, 0, -10},  {-720, 1, 1},    {359, 1, 2},    {1, 359, -2},
        {90, -90, 180},  {-90, 90, 180},  {0, 179.5f, 179.5f},
    };
    // clang-format on
    for (const Case& c : cases) {
        EXPECT_NEAR(delta_angle(c.a, c.b), c.expected, kTol) << c.a << " -> " << c.b;
    }
}

// The result takes the sign of the length, unlike fmod: −10 mod 360 is 350, not −10.
TEST(Math, RepeatIsAFlooredModulo) {
    struct Case {
        float t, length, expected;
    };
    // clang-format off
    const Case cases[] = {
        {370, 360, 10}, {-10, 360, 350}, {0, 360, 0},     {360, 360, 0},      {-360, 360, 0},
        {5.5f, 2, 1.5f}, {-0.5f, 2, 1.5f}, {1080.25f, 360, 0.25f}, {-1e-7f, 360, 0},
    };
    // clang-format on
    for (const Case& c : cases) {
        const float r = repeat(c.t, c.length);
        EXPECT_NEAR(r, c.expected, kTol) << c.t << " mod " << c.length;
        EXPECT_GE(r, 0.0f);
        // Strict, which matters for the row −1e-7: adding 360 rounds to exactly 360 in float,
        // which is out of range, so that row expects 0.
        EXPECT_LT(r, c.length);
    }
    EXPECT_NEAR(wrap_angle_360(-0.0001f), 359.9999f, 1e-4f);
    EXPECT_LT(wrap_angle_360(-1e-9f), 360.0f);
    // An angle that is not finite has no place on the circle and reads as 0.
    EXPECT_EQ(wrap_angle_360(kNaN), 0.0f);
    EXPECT_EQ(wrap_angle_360(kInfinity), 0.0f);
}

// The tolerance grows with the values: at 1e6 a gap of 0.5 passes and a gap of 2 does not. Near
// zero a fixed floor takes over, which lets 5e-6 through but not 2e-5. Two equal infinities must
// match although their difference is NaN.
TEST(Math, ApproximatelyIsRelativeWithAnAbsoluteFloor) {
    struct Case {
        float a, b;
        bool expected;
    };
    // clang-format off
    const Case cases[] = {
        {1.0f, 1.0f, true},       {0.0f, 5e-6f, true},         {0.0f, 2e-5f, false},
        {1e6f, 1e6f + 0.5f, true}, {1e6f, 1e6f + 2.0f, false},  {kInfinity, kInfinity, true},
        {kNaN, kNaN, false},      {-1.0f, 1.0f, false},
    };
    // clang-format on
    for (const Case& c : cases) {
        EXPECT_EQ(approximately(c.a, c.b), c.expected) << c.a << " ~ " << c.b;
    }
}

// The third number is the longest step allowed, and the direction comes from the target: 10
// towards 0 by 3 gives 7. A step longer than the gap lands on the target.
TEST(Math, MoveTowardsNeverPassesTheTarget) {
    struct Case {
        float a, b, d, expected;
    };
    const Case cases[] = {
        {0, 10, 3, 3}, {0, 10, 20, 10}, {10, 0, 3, 7}, {5, 5, 1, 5}, {-1, -5, 10, -5}, {0, 10, 0, 0}, {0, 10, 10, 10},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(move_towards(c.a, c.b, c.d), c.expected) << c.a << " -> " << c.b << " by " << c.d;
    }
}

// The step is measured along the line, not per axis: (3, 4, 0) is 5 long, so a step of 1 ends at
// (0.6, 0.8, 0). Equal points have no direction between them and must give the point back.
TEST(Math, MoveTowardsVectorGoesAlongTheLine) {
    struct Case {
        Vec3 a, b;
        float d;
        Vec3 expected;
    };
    // clang-format off
    const Case cases[] = {
        {{0, 0, 0}, {3, 4, 0}, 1, {0.6f, 0.8f, 0}},
        {{0, 0, 0}, {3, 4, 0}, 5, {3, 4, 0}},
        {{0, 0, 0}, {3, 4, 0}, 50, {3, 4, 0}},
        {{1, 1, 1}, {1, 1, 1}, 1, {1, 1, 1}},
        {{1, 2, 3}, {1, 2, -7}, 4, {1, 2, -1}},
        {{0, 0, 0}, {3, 4, 0}, 0, {0, 0, 0}},
    };
    // clang-format on
    for (const Case& c : cases) {
        EXPECT_TRUE(vec_near(move_towards(c.a, c.b, c.d), c.expected));
    }
}

// The result is not folded into a full turn, so it stays continuous with a: 720 towards 10 has a
// shortest turn of 10, and a step of 5 gives 725. Only a target within reach returns b as it was
// written.
TEST(Math, MoveTowardsAngleCrossesTheSeam) {
    struct Case {
        float a, b, d, expected;
    };
    // clang-format off
    const Case cases[] = {
        {350, 10, 5, 355},   // forward across 360, not back through 180
        {350, 10, 30, 10},   // close enough: lands on b itself
        {10, 350, 5, 5},
        {10, 350, 20, -10},  // |delta| == d is not "within", so it moves the full step
        {0, 180, 10, 10},
        {0, 181, 10, -10},
        {720, 10, 5, 725},
        {90, 90, 1, 90},
    };
    // clang-format on
    for (const Case& c : cases) {
        EXPECT_NEAR(move_towards_angle(c.a, c.b, c.d), c.expected, kTol) << c.a << " -> " << c.b << " by " << c.d;
    }
}

TEST(Math, SmoothDampOneStepMatchesHandComputedValues) {
    // T = 1, dt = 0.1: ω = 2, x = 0.2, e = 1 / 1.22108 = 0.8189472.
    struct Case {
        // The velocity is the one before the step; expected_velocity below is the one after it.
        float current, target, velocity, smooth_time, max_speed, dt;
        float expected, expected_velocity;
    };
    // In the notes on the rows, c is current − target limited to max speed × T, g is current − c
    // and k is (velocity + ωc) × dt. The new velocity is (velocity − ωk) × e and the result is g +
    // (c + k) × e. For the first row k = (0 − 20) × 0.1 = −2, so the velocity is 4e = 3.27579 and
    // the result is 10 − 12e = 0.17263.
    const Case cases[] = {
        // c = −10, g = 10, k = −2: velocity = 4e, result = 10 − 12e.
        {0, 10, 0, 1, kInfinity, 0.1f, 0.17263406f, 3.2757886f},
        // Mirror image.
        {10, 0, 0, 1, kInfinity, 0.1f, 9.8273659f, -3.2757886f},
        // Max speed 2 limits c to −2: g = 2, k = −0.4, velocity = 0.8e, result = 2 − 2.4e.
        {0, 10, 0, 1, 2, 0.1f, 0.034526812f, 0.65515773f},
        // Second step of the first case.
        {0.17263406f, 10, 3.2757886f, 1, kInfinity, 0.1f, 0.61055765f, 5.3653956f},
        // dt = 0 leaves everything as it was.
        {3, 10, 1.5f, 1, kInfinity, 0, 3, 1.5f},
    };
    for (const Case& c : cases) {
        // smooth_damp reads the velocity and writes the new one back through this argument. A
        // caller has to keep it between frames, as the fourth row does by starting from the
        // results of the first.
        float v = c.velocity;
        const float r = smooth_damp(c.current, c.target, v, c.smooth_time, c.max_speed, c.dt);
        EXPECT_NEAR(r, c.expected, 1e-5f) << c.current << " -> " << c.target;
        EXPECT_NEAR(v, c.expected_velocity, 1e-5f) << c.current << " -> " << c.target;
    }
}

// From 9.99 with velocity 100, c is −0.01 and k is 9.998, so the plain formula would give about 10
// + 9.988 × 0.819 = 18.2. The step must stop on the target instead.
TEST(Math, SmoothDampLandsExactlyInsteadOfOvershooting) {
    struct Case {
        float current, target, velocity;
    };
    // Each would jump past the target in one step of 0.1 s.
    const Case cases[] = {{9.99f, 10, 100}, {10.01f, 10, -100}, {-5, 0, 1000}, {10, 10, 0}};
    for (const Case& c : cases) {
        float v = c.velocity;
        const float r = smooth_damp(c.current, c.target, v, 1, kInfinity, 0.1f);
        EXPECT_EQ(r, c.target) << c.current;
        // The velocity is zeroed together with the landing; what was left of it would carry the
        // value past the target in the next step.
        EXPECT_EQ(v, 0.0f) << c.current;
    }
}

TEST(Math, SmoothDampConvergesWithoutOvershoot) {
    struct Case {
        float start, target, smooth_time, dt;
    };
    const Case cases[] = {{0, 10, 0.3f, 0.02f}, {10, -4, 0.1f, 0.02f}, {100, 99, 1, 0.016f}, {0, 1, 0.05f, 0.1f}};
    for (const Case& c : cases) {
        float x = c.start;
        float v = 0.0f;
        // Multiplying by the sign lets the same two comparisons serve for rising and falling
        // movement.
        const float sign = c.target > c.start ? 1.0f : -1.0f;
        // At the shortest dt of 0.016 s this is 32 s, many times the longest smooth time of 1 s.
        // The last row takes steps twice as long as its smooth time and must still not overshoot.
        for (int i = 0; i < 2000; ++i) {
            const float next = smooth_damp(x, c.target, v, c.smooth_time, kInfinity, c.dt);
            // Fatal on failure, so the message names the first bad step and the loop does not go
            // on from it.
            ASSERT_LE(sign * (next - c.target), 0.0f) << "overshoot at step " << i;
            ASSERT_GE(sign * (next - x), 0.0f) << "moved backwards at step " << i;
            x = next;
        }
        EXPECT_NEAR(x, c.target, 1e-4f);
    }
}

// A smooth time of zero would mean a division by zero and a negative one a spring that pushes
// away. Both have to act like a very short time: finite, nearly at the target after one step, and
// not past it.
TEST(Math, SmoothDampGuardsZeroSmoothTimeAndInfiniteSpeed) {
    const float smooth_times[] = {0.0f, -1.0f, 0.0001f};
    for (float t : smooth_times) {
        float v = 0.0f;
        const float r = smooth_damp(0, 10, v, t, kInfinity, 0.02f);
        EXPECT_TRUE(std::isfinite(r) && std::isfinite(v)) << t;
        EXPECT_NEAR(r, 10.0f, 1e-3f) << t;  // reaches the target almost at once
        EXPECT_LE(r, 10.0f);
    }
    // An unlimited speed behaves like a limit too large to matter.
    float v_inf = 0.5f;
    float v_big = 0.5f;
    // Each call has its own velocity because the call changes it. The results must be equal to the
    // last bit, not merely close.
    EXPECT_EQ(smooth_damp(-3, 7, v_inf, 0.2f, kInfinity, 0.02f), smooth_damp(-3, 7, v_big, 0.2f, 1e30f, 0.02f));
    EXPECT_EQ(v_inf, v_big);
}

// The angle form is the plain form aimed at current plus the shortest turn: 350 to 10 becomes 350
// to 370, and 180 to −170 becomes 180 to 190. The first step must match that exactly, in value and
// in velocity.
TEST(Math, SmoothDampAngleTakesTheShortWayAcrossTheSeam) {
    struct Case {
        float current, target, unwrapped_target;
    };
    const Case cases[] = {{350, 10, 370}, {10, 350, -10}, {180, -170, 190}, {0, 90, 90}};
    for (const Case& c : cases) {
        float va = 0.0f;
        float vs = 0.0f;
        EXPECT_EQ(smooth_damp_angle(c.current, c.target, va, 0.1f, kInfinity, 0.02f),
                  smooth_damp(c.current, c.unwrapped_target, vs, 0.1f, kInfinity, 0.02f));
        EXPECT_EQ(va, vs);

        float x = c.current;
        float v = 0.0f;
        // 500 steps of 0.02 s are 10 s, or 100 smooth times.
        for (int i = 0; i < 500; ++i) x = smooth_damp_angle(x, c.target, v, 0.1f, kInfinity, 0.02f);
        EXPECT_NEAR(delta_angle(x, c.target), 0.0f, 1e-3f) << c.current << " -> " << c.target;
        // The angle ends at 370 and not at 10, so it does not jump at the seam. A caller that
        // needs 0 to 360 has to wrap it.
        EXPECT_NEAR(x, c.unwrapped_target, 1e-3f);
    }
}

// Fixes the sign of each turn: positive yaw takes forward to the right, positive pitch takes it
// down, and positive roll lifts right to up. Other code that reads angles depends on these signs.
TEST(Math, RotationFactsOfTheAxes) {
    struct Case {
        Vec3 euler, v, expected;
    };
    const Case cases[] = {
        {{0, 90, 0}, kWorldForward, {1, 0, 0}},   // yaw right
        {{90, 0, 0}, kWorldForward, {0, -1, 0}},  // pitch looks down
        {{-90, 0, 0}, kWorldForward, {0, 1, 0}},
        {{90, 0, 0}, kWorldUp, {0, 0, 1}},
        {{0, 90, 0}, kWorldRight, {0, 0, -1}},
        {{0, 180, 0}, kWorldForward, {0, 0, -1}},
        {{0, 0, 90}, kWorldRight, {0, 1, 0}},
        {{0, 0, 90}, kWorldForward, {0, 0, 1}},  // roll keeps the view direction
        {{0, 0, 0}, {1, 2, 3}, {1, 2, 3}},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(vec_near(quat_from_euler(c.euler) * c.v, c.expected))
            << c.euler.x << ", " << c.euler.y << ", " << c.euler.z;
    }
}

TEST(Math, EulerAppliesRollThenPitchThenYaw) {
    struct Case {
        Vec3 euler, v, expected;
    };
    const Case cases[] = {
        // Pitch before yaw: forward goes down first and yaw leaves it there.
        {{90, 90, 0}, kWorldForward, {0, -1, 0}},
        // Roll before pitch: right rolls to up, then pitch tips up to forward.
        {{90, 0, 90}, kWorldRight, {0, 0, 1}},
        // Roll before yaw: right rolls to up, which yaw does not move.
        {{0, 90, 90}, kWorldRight, {0, 1, 0}},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(vec_near(quat_from_euler(c.euler) * c.v, c.expected));
        // A product applies its right-hand factor first, so roll stands last and yaw first.
        // Swapping two factors changes the result for rows that combine turns.
        const Quat composed =
            angle_axis(c.euler.y, kWorldUp) * angle_axis(c.euler.x, kWorldRight) * angle_axis(c.euler.z, kWorldForward);
        EXPECT_TRUE(same_rotation(quat_from_euler(c.euler), composed));
    }
    // (a*b)*v == a*(b*v)
    const Quat a = quat_from_euler({20, 40, 60});
    const Quat b = quat_from_euler({-35, 10, 5});
    const Vec3 v{0.3f, -2, 1.5f};
    // States the same rule for any pair: turning by a product equals turning by b and then by a.
    EXPECT_TRUE(vec_near((a * b) * v, a * (b * v)));
}

TEST(Math, EulerRoundTrips) {
    struct Case {
        Vec3 in, read_back;
    };
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}},
        {{30, 45, 60}, {30, 45, 60}},
        {{-30, 0, 0}, {330, 0, 0}},
        {{0, -90, 0}, {0, 270, 0}},
        {{10, 370, -20}, {10, 10, 340}},
        {{89, 123, 45}, {89, 123, 45}},
        {{-89.5f, 200, 300}, {270.5f, 200, 300}},
        {{45, 180, 180}, {45, 180, 180}},
        {{1, 359, 359}, {1, 359, 359}},
        {{-0.0001f, 0, 0}, {359.9999f, 0, 0}},
    };
    for (const Case& c : cases) {
        const Quat q = quat_from_euler(c.in);
        // Angles read back from 0 up to 360, so −30 returns as 330 and 370 as 10. The pitches here
        // stay within 90 degrees of level, which is why each angle returns as it went in, apart
        // from full turns.
        const Vec3 e = euler_from_quat(q);
        EXPECT_TRUE(in_range(e));
        EXPECT_TRUE(angles_near(e, c.read_back));
        EXPECT_TRUE(same_rotation(quat_from_euler(e), q));
    }
    // angles_near would take 0 for 359.9999, as they are only 0.0001 apart on the circle. This
    // plain difference shows that the small negative pitch is kept and not flattened to 0.
    EXPECT_NEAR(euler_from_quat(quat_from_euler({-0.0001f, 0, 0})).x, 359.9999f, 1e-4f);
}

TEST(Math, EulerReadBackStaysInRange) {
    // Pitch beyond ±90 reads back as an equivalent pitch in range with yaw and roll flipped.
    // clang-format off
    const Vec3 inputs[] = {
        {100, 0, 0},    {-100, 30, 0},  {180, 0, 0},    {90, 0, 0},     {-90, 0, 0},  {90, 30, 20},
        {-90, 30, 20},  {89.999f, 10, 10}, {-1e-6f, -1e-6f, -1e-6f}, {360, 720, -360}, {0, 0, 359.99f},
        {270, 45, 0},
    };
    // clang-format on
    for (const Vec3& in : inputs) {
        const Quat q = quat_from_euler(in);
        const Vec3 e = euler_from_quat(q);
        EXPECT_TRUE(is_finite(e));
        EXPECT_TRUE(in_range(e)) << e.x << ", " << e.y << ", " << e.z;
        // Several sets of angles describe one rotation, so the angles read back are not compared
        // with the input but turned into a quaternion again.
        EXPECT_TRUE(same_rotation(quat_from_euler(e), q)) << in.x << ", " << in.y << ", " << in.z;
    }
    // A pitch of 100 leans 10 past straight down. It reads back as 180 − 100 = 80, with yaw and
    // roll each turned by 180.
    EXPECT_TRUE(angles_near(euler_from_quat(quat_from_euler({100, 0, 0})), {80, 180, 180}));
}

// With pitch at 90 or −90, yaw and roll turn about the same line, so only their difference or sum
// can be recovered. It goes into yaw and roll reads 0: looking down 30 − 20 = 10, looking up 30 +
// 20 = 50.
TEST(Math, EulerAtThePolesPutsTheTurnIntoYaw) {
    struct Case {
        Vec3 in, read_back;
    };
    const Case cases[] = {
        {{90, 30, 0}, {90, 30, 0}},
        {{90, 30, 20}, {90, 10, 0}},    // looking down, yaw and roll cancel
        {{-90, 30, 20}, {270, 50, 0}},  // looking up, they add
    };
    for (const Case& c : cases) {
        const Vec3 e = euler_from_quat(quat_from_euler(c.in));
        // A wider tolerance than elsewhere: the sine of the pitch is flat at the poles, so a tiny
        // rounding error in the quaternion becomes a much larger one in the angle.
        EXPECT_TRUE(angles_near(e, c.read_back, 0.05f)) << e.x << ", " << e.y << ", " << e.z;
    }
}

TEST(Math, AngleAxis) {
    struct Case {
        float degrees;
        Vec3 axis, v, expected;
    };
    // clang-format off
    const Case cases[] = {
        {90, {0, 2, 0}, kWorldForward, {1, 0, 0}},  // axis length does not matter
        {180, {1, 0, 0}, kWorldUp, {0, -1, 0}},
        {-90, {0, 0, 1}, kWorldRight, {0, -1, 0}},
        {120, {1, 1, 1}, {1, 0, 0}, {0, 1, 0}},      // a third of a turn cycles the axes
        {0, {0, 1, 0}, {1, 2, 3}, {1, 2, 3}},
        {45, {0, 0, 0}, {1, 2, 3}, {1, 2, 3}},        // no axis, no rotation
    };
    // clang-format on
    for (const Case& c : cases) {
        const Quat q = angle_axis(c.degrees, c.axis);
        EXPECT_TRUE(vec_near(q * c.v, c.expected)) << c.degrees;
        // The quaternion has unit length whatever the axis is, including the axis of length 2 and
        // the zero axis.
        EXPECT_NEAR(dot(q, q), 1.0f, kTol);
    }
    EXPECT_TRUE(same_rotation(angle_axis(90, {0, 1, 0}), quat_from_euler({0, 90, 0})));
    EXPECT_NEAR(angle_between(kNoRotation, angle_axis(37, {0.2f, -1, 0.5f})), 37.0f, 1e-3f);
    // The angle is the short way round: from 10 to 350 it is 20, not 340.
    EXPECT_NEAR(angle_between(angle_axis(10, kWorldUp), angle_axis(350, kWorldUp)), 20.0f, 1e-3f);
    EXPECT_NEAR(angle_between(kNoRotation, angle_axis(180, kWorldUp)), 180.0f, 1e-3f);
}

TEST(Math, InverseUndoesARotation) {
    const Vec3 eulers[] = {{0, 0, 0}, {30, 45, 60}, {-80, 170, 10}, {90, 0, 0}};
    const Vec3 v{1.5f, -0.5f, 2};
    for (const Vec3& e : eulers) {
        const Quat q = quat_from_euler(e);
        EXPECT_TRUE(same_rotation(q * inverse(q), kNoRotation));
        EXPECT_TRUE(vec_near(inverse(q) * (q * v), v));
    }
    // A zero quaternion has no inverse, and dividing by its squared length would give NaN, so the
    // result is no rotation.
    EXPECT_EQ(inverse(Quat(0, 0, 0, 0)), kNoRotation);
    // A scaled quaternion still inverts to the inverse rotation.
    const Quat q = quat_from_euler({10, 20, 30});
    // Doubling a quaternion changes its length but not the turn it stands for. The inverse is
    // therefore normalized before it is compared.
    EXPECT_TRUE(same_rotation(normalized(inverse(q * 2.0f)), inverse(q)));
}

TEST(Math, SlerpEndpointsAndShortestPath) {
    const Quat a = quat_from_euler({0, 0, 0});
    const Quat b = quat_from_euler({0, 90, 0});
    struct Case {
        float t;
        float expected_yaw;
    };
    // t is clamped to 0 to 1, so −1 gives the start and 2 gives the end. In between the turn is
    // even: a quarter of 90 degrees is 22.5.
    const Case cases[] = {{0, 0}, {1, 90}, {0.5f, 45}, {0.25f, 22.5f}, {-1, 0}, {2, 90}};
    for (const Case& c : cases) {
        EXPECT_TRUE(same_rotation(slerp(a, b, c.t), quat_from_euler({0, c.expected_yaw, 0}))) << c.t;
    }
    // Through 0, not the long way round through 180; also with b given as −b.
    const Quat p = quat_from_euler({0, 10, 0});
    const Quat q = quat_from_euler({0, 350, 0});
    // The same rotation as q with the opposite sign. Without a sign check, one of the two forms
    // would be blended the long way round.
    const Quat neg_q = -q;
    EXPECT_TRUE(same_rotation(slerp(p, q, 0.5f), kNoRotation));
    EXPECT_TRUE(same_rotation(slerp(p, neg_q, 0.5f), kNoRotation));
    // Nearly equal rotations take the lerp path and stay finite.
    const Quat r = slerp(p, quat_from_euler({0, 10.0001f, 0}), 0.5f);
    // The usual slerp divides by the sine of the angle between the two, which is almost zero here.
    EXPECT_TRUE(is_finite(r));
    EXPECT_TRUE(same_rotation(r, p));
}

TEST(Math, LookRotation) {
    struct Case {
        Vec3 forward, up, expected_euler;
    };
    // clang-format off
    const Case cases[] = {
        {{0, 0, 1}, {0, 1, 0}, {0, 0, 0}},
        {{1, 0, 0}, {0, 1, 0}, {0, 90, 0}},
        {{-1, 0, 0}, {0, 1, 0}, {0, 270, 0}},
        {{0, 0, -1}, {0, 1, 0}, {0, 180, 0}},
        {{0, -1, 0}, {0, 1, 0}, {90, 0, 0}},   // straight down, up parallel: pure pitch
        {{0, 1, 0}, {0, 1, 0}, {270, 0, 0}},
        {{0, 0, 5}, {1, 0, 0}, {0, 0, 270}},   // up pointing right is a roll
        {{1, -1, 0}, {0, 1, 0}, {45, 90, 0}},
        {{0, 0, 1}, {0, 0, 0}, {0, 0, 0}},     // no up given: world up
    };
    // clang-format on
    for (const Case& c : cases) {
        const Quat q = look_rotation(c.forward, c.up);
        // forward need not have unit length, as the rows with (0, 0, 5) and (1, −1, 0) show, so it
        // is normalized for the comparison.
        EXPECT_TRUE(vec_near(q * kWorldForward, normalized(c.forward)));
        EXPECT_TRUE(angles_near(euler_from_quat(q), c.expected_euler))
            << c.forward.x << ", " << c.forward.y << ", " << c.forward.z;
    }
    // The view's up lies in the plane of forward and the requested up, on the requested side.
    const Vec3 f{1, 0, 1};
    const Vec3 wanted_up{0, 1, 0.3f};
    const Vec3 view_up = look_rotation(f, wanted_up) * kWorldUp;
    // The cross product is the normal of the plane through forward and the wanted up, so a zero
    // dot product puts the view's up in that plane. The next check makes it square to forward, and
    // the last rules out the upside-down answer.
    EXPECT_NEAR(dot(view_up, cross(wanted_up, f)), 0.0f, kTol);
    EXPECT_NEAR(dot(view_up, f), 0.0f, kTol);
    EXPECT_GT(dot(view_up, wanted_up), 0.0f);
}

TEST(Math, DegenerateInputGivesNoNaN) {
    EXPECT_EQ(normalized(Vec3{}), Vec3{});
    // The squares of 1e-30 underflow to zero in float, and a vector this short counts as having no
    // direction. The vector of 1e20 below is the opposite end: its squares overflow, yet it must
    // still normalize to (1, 0, 0).
    EXPECT_EQ(normalized(Vec3{1e-30f, 0, 0}), Vec3{});
    EXPECT_EQ(normalized(Vec3{kNaN, 1, 0}), Vec3{});
    EXPECT_TRUE(vec_near(normalized(Vec3{1e20f, 0, 0}), {1, 0, 0}));
    EXPECT_EQ(normalized(Quat(0, 0, 0, 0)), kNoRotation);
    EXPECT_EQ(normalized(Quat(1, kNaN, 0, 0)), kNoRotation);

    // Quat(w, x, y, z).
    const Quat bad[] = {Quat(0, 0, 0, 0), Quat(1, kNaN, 0, 0), Quat(1, kInfinity, 0, 0), Quat(1.0000001f, 0, 0, 0)};
    // For these inputs only finite output is asked for, not a particular rotation. The last one is
    // barely over unit length, as rounding may leave it.
    for (const Quat& q : bad) {
        EXPECT_TRUE(is_finite(euler_from_quat(q)));
        EXPECT_TRUE(is_finite(inverse(q)));
        EXPECT_TRUE(std::isfinite(angle_between(q, kNoRotation)));
        EXPECT_TRUE(is_finite(slerp(q, kNoRotation, 0.5f)));
    }
    EXPECT_EQ(euler_from_quat(Quat(0, 0, 0, 0)), Vec3{});
    // One bad angle discards the whole rotation; the other two angles are not used on their own.
    EXPECT_EQ(quat_from_euler({kNaN, 0, 0}), kNoRotation);
    EXPECT_EQ(angle_axis(kInfinity, kWorldUp), kNoRotation);

    const Vec3 bad_forward[] = {{0, 0, 0}, {kNaN, 0, 1}, {kInfinity, 0, 0}};
    // Without a usable forward there is nothing to look along, so the result is no rotation and
    // not a partly filled quaternion.
    for (const Vec3& f : bad_forward) EXPECT_EQ(look_rotation(f), kNoRotation);

    // Slightly over-unit quaternions must not push acos or asin out of range.
    const Quat q = quat_from_euler({0, 0, 90});
    const Quat big = q * 1.00001f;
    // The dot product of big with itself is slightly over 1, and acos of such a value is NaN
    // unless it is limited first.
    EXPECT_NEAR(angle_between(big, big), 0.0f, 1e-2f);
    EXPECT_TRUE(is_finite(slerp(big, big, 0.3f)));

    EXPECT_EQ(delta_angle(kNaN, 0), 0.0f);
    float v = 0.0f;
    EXPECT_NO_FATAL_FAILURE(smooth_damp(kNaN, 0, v, 0.1f, kInfinity, 0.02f));
    // Comparisons with NaN are false, so bounds that are NaN limit nothing and the value comes
    // back unchanged.
    EXPECT_EQ(clamp(2.0f, kNaN, kNaN), 2.0f);
}

TEST(Math, ScalarAndVectorLerpClampT) {
    struct Case {
        float a, b, t, expected;
    };
    // t outside 0 to 1 gives an end point and does not extrapolate. The last row runs downwards: 4
    // + (−8 × 0.25) = 2.
    const Case cases[] = {{0, 10, 0.5f, 5}, {0, 10, -1, 0}, {0, 10, 2, 10}, {4, -4, 0.25f, 2}};
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(lerp(c.a, c.b, c.t), c.expected);
        // The same t is applied to each component. The third holds the negated numbers, so its
        // result must be the mirror image of the first.
        EXPECT_TRUE(vec_near(lerp(Vec3{c.a, 0, -c.a}, Vec3{c.b, 0, -c.b}, c.t), {c.expected, 0, -c.expected}));
    }
    EXPECT_EQ(clamp01(-0.5f), 0.0f);
    EXPECT_EQ(clamp01(1.5f), 1.0f);
    // 9 + 16 + 144 = 169, whose root is 13.
    EXPECT_FLOAT_EQ(length(Vec3{3, 4, 12}), 13.0f);
    // The game's length, not glm's, whose squares overflow in float.
    EXPECT_FLOAT_EQ(length(Vec3{3e20f, 4e20f, 0}), 5e20f);
    EXPECT_EQ(cross(kWorldUp, kWorldForward), kWorldRight);  // left-handed basis
}

}  // namespace
}  // namespace rh
