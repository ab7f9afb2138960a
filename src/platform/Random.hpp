#pragma once
// One seeded generator for the whole process, so runs are reproducible.
#include <cstdint>

namespace rh {

class Random {
public:
    static void seed(std::uint64_t seed);
    static float value();                      // [0, 1)
    static float range(float min, float max);  // [min, max)
    static int range(int min, int max);        // [min, max); min when max <= min
};

}  // namespace rh
