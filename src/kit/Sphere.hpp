#pragma once
// A ball in the world: a boulder the diver and the fish swim round.
#include "platform/Math.hpp"

namespace rh {

struct Sphere {
    Vec3 center;
    float radius = 0.0f;
};

}  // namespace rh
