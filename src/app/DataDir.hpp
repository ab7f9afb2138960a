#pragma once
// Where the game's own data files (levels.toml, game.toml, ads.toml) live.
#include <string>

namespace rh {

// $REEFHUNT_DATA when set, else the data/ directory of the source tree the
// game was built from.
std::string find_data_dir();
// The splash videos made at build time; REEFHUNT_VIDEOS points elsewhere.
std::string find_video_dir();

}  // namespace rh
