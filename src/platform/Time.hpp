#pragma once
// Game clocks. Inside FixedUpdate, delta_time() is the physics step.
#include <cstdint>

namespace rh {

class Time {
public:
    static constexpr float kFrozen = 1e-7f;  // pause and level-end dialogs: scaled time all but stops

    static float time();               // scaled seconds since start
    static float delta_time();         // scaled length of this frame (or of this physics step)
    static float fixed_delta_time();   // physics step, scaled seconds
    static float smooth_delta_time();  // smoothed scaled frame time
    static float unscaled_time();
    static float unscaled_delta_time();
    static float time_scale();
    static void set_time_scale(float scale);  // negative or non-finite values are refused
    static std::uint64_t frame_count();
    static std::uint64_t physics_step_count();
};

}  // namespace rh
