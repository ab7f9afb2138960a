#pragma once
// Everything the scenes are assembled from, loaded once at start-up.
#include <string>
#include <utility>
#include <vector>

#include "kit/FishKinds.hpp"
#include "scenes/LevelData.hpp"
#include "scenes/PlayerData.hpp"

namespace rh {

struct GameSettings {
    std::string gameplay_rate_link;
    std::vector<std::pair<std::string, float>> sounds;  // clip name, length in seconds
};

struct GameContent {
    std::vector<LevelData> levels;
    GameSettings settings;
    WeaponSettings weapons;
    InputBindings bindings;
    std::string levels_path;
    FishTraitTable fish = default_fish_traits();
};

// Loads levels (levels_file, or levels.toml of data_dir), game.toml, weapons.toml,
// input.toml and fish.toml; a DataError when any is malformed.
GameContent load_game_content(const std::string& data_dir, const std::string& levels_file);

}  // namespace rh
