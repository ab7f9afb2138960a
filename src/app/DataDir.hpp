#pragma once
// Where the game's own data files (levels.toml, game.toml, ads.toml) live.
#include <string>

namespace rh {

// $REEFHUNT_DATA when set, else the data/ directory of the source tree the
// game was built from.
std::string find_data_dir();

}  // namespace rh
