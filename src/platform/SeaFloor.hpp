#pragma once
// The height of the sea floor's dunes around its centre, in metres: the floor
// model and the scene that stands rocks and kelp on it read the same shape.
#include <cmath>

namespace rh {

inline float sea_floor_dunes(float x, float z) {
    // Long dunes and a few lumps; the ripples are drawn by the floor's shader.
    return 0.3f * std::sin(x * 0.11f + 0.7f) * std::cos(z * 0.08f) + 0.12f * std::sin((x + z) * 0.23f) +
           0.5f * std::sin(x * 0.031f) * std::sin(z * 0.027f + 1.3f);
}

}  // namespace rh
