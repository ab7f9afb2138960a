#pragma once
// One dead-body template per fish kind, which a dying fish copies into its place.
#include <array>

#include "platform/GameObject.hpp"
#include "kit/CreatureDamage.hpp"
#include "content/GameContent.hpp"

namespace rh {

struct DeadBodies {
    std::array<GameObject*, kFishKindCount> byKind{};
    GameObject& at(CreatureDamage::Kind kind) const { return *byKind[static_cast<std::size_t>(kind)]; }
};

// Each body wears its kind's model, scaled to the kind's length in traits, and makes
// the sound of the kill where it appears.
DeadBodies build_dead_bodies(const FishTraitTable& traits = default_fish_traits(),
                             const SpatialSoundSettings& sound = {});

}  // namespace rh
