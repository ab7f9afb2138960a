#pragma once
// The box of water a dive takes place in: the sea floor below, the surface above
// and the edges round it. Fish and diver keep inside it; each level may give its own.
#include "platform/Math.hpp"

namespace rh {

struct ReefBounds {
    Vec3 min{-60.0f, -14.0f, -60.0f};  // min.y: the floor the swimmers keep above
    Vec3 max{60.0f, -0.6f, 80.0f};     // max.y: the surface they keep below

    float floor() const { return min.y; }
    float surface() const { return max.y; }
};

}  // namespace rh
