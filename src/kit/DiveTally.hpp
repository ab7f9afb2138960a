#pragma once
// What a dive has done, counted by its fish group's swarm: the spears fired into the reef and
// those that struck a fish, and every fish that died, by kind, with the largest of each.
#include <array>

#include "kit/FishKinds.hpp"

namespace rh {

struct KindTally {
    int count = 0;
    float largest = 0.0f;  // metres, nose to tail
};

struct DiveTally {
    int spears = 0;
    int spear_hits = 0;
    std::array<KindTally, kFishKindCount> by_kind{};

    int kills() const {
        int n = 0;
        for (const KindTally& k : by_kind) n += k.count;
        return n;
    }

    // Spears that struck over spears fired; 0 before the first.
    float accuracy() const { return spears > 0 ? static_cast<float>(spear_hits) / static_cast<float>(spears) : 0.0f; }
};

}  // namespace rh
