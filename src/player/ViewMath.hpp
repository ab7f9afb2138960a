#pragma once
// Small numeric guards shared by the weapon-view components.
#include <cmath>

#include "platform/Math.hpp"

namespace rh {

// a / b, or 0 when b is 0 or the quotient is not finite (a zero bob scale, a zero step).
inline float safe_divide(float a, float b) {
    if (b == 0.0f) return 0.0f;
    const float q = a / b;
    return std::isfinite(q) ? q : 0.0f;
}

// A local Euler angle as a signed turn: −a below 180, else 360 − a (the turn back to level).
inline float turn_back_to_level(float angle) {
    const float a = wrap_angle_360(angle);
    return a < 180.0f ? -a : 360.0f - a;
}

// A local Euler angle as a signed angle in −180…180.
inline float signed_angle(float angle) {
    const float a = wrap_angle_360(angle);
    return a > 180.0f ? a - 360.0f : a;
}

}  // namespace rh
