#pragma once
// Everything the scenes are assembled from, loaded once at start-up.
#include <string>
#include <utility>
#include <vector>

#include "scenes/LevelData.hpp"

namespace rh {

struct GameSettings {
    std::string gameplay_rate_link;
    std::vector<std::pair<std::string, float>> sounds;  // clip name, length in seconds
};

struct GameContent {
    std::vector<LevelData> levels;
    GameSettings settings;
    std::string levels_path;
};

// The folder of the shipped data files: $REEFHUNT_DATA, else the source tree's data/.
std::string data_dir();
// Loads levels (levels_file, or data/levels.toml) and game.toml; a DataError when malformed.
GameContent load_game_content(const std::string& levels_file);

}  // namespace rh
