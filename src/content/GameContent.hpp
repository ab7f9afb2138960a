#pragma once
// Everything the scenes are assembled from, loaded once at start-up.
#include <array>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "kit/FishKinds.hpp"
#include "platform/Audio.hpp"
#include "content/LevelData.hpp"
#include "content/PlayerData.hpp"

namespace rh {

// How the sounds placed in the reef are heard: each spatial source's fade with
// distance, and what the water does to them (game.toml's [underwater]; the surface
// is each level's own).
struct SpatialSoundSettings {
    float min_distance = kFullVolumeWithin;
    float max_distance = kSilentBeyond;
    Rolloff rolloff = Rolloff::inverse;
    UnderwaterAcoustics water{true};
};

struct GameSettings {
    std::string gameplay_rate_link;
    std::string developer_page;
    std::string privacy_policy;
    std::string policy_text_link;
    double policy_timeout = 5.0;
    std::size_t policy_max_bytes = 65536;
    // briskSplash, orvSplash, cobaltSplash, lanternSplash, moskSplash.
    std::array<bool, 5> splash{};
    bool enable_hints = true;
    std::vector<std::string> hints;
    int reminder_hours = 24;
    std::string reminder_text;
    std::vector<std::string> quality_levels;
    int quality_launch = 0;
    std::vector<std::pair<std::string, float>> sounds;  // clip name, length in seconds
    SpatialSoundSettings spatial_sound;
};

// The clips the game plays by these names: the [sounds] bank must list each one.
inline constexpr std::array<const char*, 13> kNamedClips = {
    "menu_music", "level_music", "click",      "level_complete", "level_fail", "ambient_reef", "spear_hit",
    "fish_death", "shark_rush",  "cage_chain", "shark_charge",   "bite",       "fish_flee"};

inline constexpr std::array<const char*, 5> kSplashSwitchNames = {"briskSplash", "orvSplash", "cobaltSplash",
                                                                  "lanternSplash", "moskSplash"};

struct GameContent {
    std::vector<LevelData> levels;
    GameSettings settings;
    WeaponSettings weapons;
    InputBindings bindings;
    std::string levels_path;
    std::string video_dir;  // where the splash videos are
    FishTraitTable fish = default_fish_traits();
};

// Loads levels (levels_file, or levels.toml of data_dir), game.toml, weapons.toml,
// input.toml and fish.toml; a DataError when any is malformed.
GameContent load_game_content(const std::string& data_dir, const std::string& levels_file);

}  // namespace rh
