#pragma once
// What each engine quality level (0 … 5) draws. Low is 1, medium 3, high 5.
#include <algorithm>

namespace rh::sdl {

struct RenderQuality {
    float resolution_scale;  // of the window's pixels
    int motes;               // drifting particles in view
    bool light_shafts;
    bool caustics;
    int max_bubbles;
    bool model_caustics;  // caustics on the models too, not only on the sand (per pixel: costly)
};

inline RenderQuality quality_for_level(int level) {
    static constexpr RenderQuality kLevels[] = {
        {0.5f, 0, false, false, 32, false},  {0.6f, 150, false, true, 64, false},
        {0.75f, 300, true, true, 96, false}, {1.0f, 500, true, true, 160, false},
        {1.0f, 700, true, true, 200, true},  {1.0f, 900, true, true, 256, true},
    };
    return kLevels[std::clamp(level, 0, 5)];
}

}  // namespace rh::sdl
