#pragma once
// Game clocks. Inside FixedUpdate, delta_time() is the physics step.
// Read inline from the engine's clock state: components read them every step.
#include <cstdint>

namespace rh {

namespace detail {
struct ClockState {
    double time = 0.0;
    double unscaled_time = 0.0;
    float delta = 0.0f;  // the frame's, or the physics step's inside FixedUpdate
    float unscaled_delta = 0.0f;
    float smooth_delta = 0.0f;
    float time_scale = 1.0f;
    std::uint64_t frame = 0;
    std::uint64_t physics_steps = 0;
};
extern ClockState g_clock;  // written by the engine only
}  // namespace detail

class Time {
public:
    static constexpr float kFrozen = 1e-7f;  // pause and level-end dialogs: scaled time all but stops
    static constexpr float kFixedStep = 0.02f;

    static float time() { return static_cast<float>(detail::g_clock.time); }  // scaled seconds since start
    static float delta_time() { return detail::g_clock.delta; }
    static float fixed_delta_time() { return kFixedStep; }
    static float smooth_delta_time() { return detail::g_clock.smooth_delta; }
    static float unscaled_time() { return static_cast<float>(detail::g_clock.unscaled_time); }
    static float unscaled_delta_time() { return detail::g_clock.unscaled_delta; }
    static float time_scale() { return detail::g_clock.time_scale; }
    static void set_time_scale(float scale);  // negative or non-finite values are refused
    static std::uint64_t frame_count() { return detail::g_clock.frame; }
    static std::uint64_t physics_step_count() { return detail::g_clock.physics_steps; }
};

}  // namespace rh
