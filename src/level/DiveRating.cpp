/*
 * Turns a dive's outcome into stars by plain comparisons; a NaN or infinite fraction counts as 0,
 * so a win still earns at least 1.
 */
#include "level/DiveRating.hpp"

#include <cmath>

namespace rh {

int stars_for(const StarRules& rules, bool won, float time_left_fraction, float accuracy) {
    if (!won) return 0;
    const float left = std::isfinite(time_left_fraction) ? time_left_fraction : 0.0f;
    const float aim = std::isfinite(accuracy) ? accuracy : 0.0f;
    if (left >= rules.three && aim >= rules.accuracy) return 3;
    return left >= rules.two ? 2 : 1;
}

}  // namespace rh
