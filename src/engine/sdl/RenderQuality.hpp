#pragma once
// What each engine quality level (0 … 5) draws. Low is 1, medium 3, high 5.
#include <algorithm>

namespace rh::sdl {

struct RenderQuality {
    float resolution_scale;  // of the window's pixels
    int motes;               // drifting particles in view
    bool light_shafts;
    bool sand_detail;  // ripples and caustics on the sand, per pixel; else it is lit per vertex as the models are
    int max_bubbles;
    bool model_caustics;    // caustics on the models too, not only on the sand (per pixel: costly)
    float far_detail_from;  // metres from the eye where the coarser far models take over
};

inline RenderQuality quality_for_level(int level) {
    static constexpr RenderQuality kLevels[] = {
        {0.5f, 0, false, false, 32, false, 10.0f},  {0.6f, 150, false, false, 64, false, 14.0f},
        {0.75f, 300, true, true, 96, false, 18.0f}, {1.0f, 500, true, true, 160, false, 22.0f},
        {1.0f, 700, true, true, 200, true, 30.0f},  {1.0f, 900, true, true, 256, true, 40.0f},
    };
    return kLevels[std::clamp(level, 0, 5)];
}

}  // namespace rh::sdl
