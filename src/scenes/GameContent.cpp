#include "scenes/GameContent.hpp"

#include "scenes/DataFile.hpp"

namespace rh {

namespace {

constexpr double kMaxClipSeconds = 3600.0;  // the longest music track is minutes, not hours
constexpr std::size_t kMaxClips = 512;       // the game plays a handful; the bank is built at start-up

GameSettings load_settings(const std::string& path) {
    const toml::table root = parse_data_file(path);
    DataTable file(root, path);
    GameSettings s;
    DataTable links = file.table("links");
    s.gameplay_rate_link = links.link("gameplay_rate", LinkKind::web);
    links.reject_unknown_keys();
    DataTable sounds = file.table("sounds");
    if (root["sounds"].as_table()->size() > kMaxClips) {
        throw DataError(path, sounds.line(), "[sounds] may list at most " + std::to_string(kMaxClips) + " clips");
    }
    for (const auto& [key, node] : *root["sounds"].as_table()) {
        const std::string name(key.str());
        s.sounds.emplace_back(name, sounds.float_in(name, 0, kMaxClipSeconds));
    }
    file.reject_unknown_keys();
    return s;
}

}  // namespace

GameContent load_game_content(const std::string& data_dir, const std::string& levels_file) {
    // Built in one piece: the weapon settings hold components, which copy but do not assign.
    // The shipped file holds exactly eight levels; a file of one's own may hold any number.
    const bool shipped = levels_file.empty();
    const std::string levels_path = shipped ? data_dir + "/levels.toml" : levels_file;
    return GameContent{load_levels(levels_path, shipped ? std::optional(kLevelCount) : std::nullopt),
                       load_settings(data_dir + "/game.toml"),
                       load_weapon_settings(data_dir + "/weapons.toml"),
                       load_input_bindings(data_dir + "/input.toml"), levels_path};
}

}  // namespace rh
