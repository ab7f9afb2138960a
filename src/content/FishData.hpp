#pragma once
// data/fish.toml: the size, speeds, hit points and behaviour values of each fish
// kind. Every key is optional (the kinds table holds the defaults); an absent file keeps them all.
#include <string>

#include "kit/FishKinds.hpp"

namespace rh {

// A DataError for an unknown kind or key, or a value out of range.
FishTraitTable load_fish_traits(const std::string& path);

}  // namespace rh
