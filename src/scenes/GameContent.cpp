#include "scenes/GameContent.hpp"

#include "scenes/DataFile.hpp"

namespace rh {

namespace {

GameSettings load_settings(const std::string& path) {
    const toml::table root = parse_data_file(path);
    DataTable file(root, path);
    GameSettings s;
    DataTable links = file.table("links");
    s.gameplay_rate_link = links.string("gameplay_rate");
    links.reject_unknown_keys();
    DataTable sounds = file.table("sounds");
    for (const auto& [key, node] : *root["sounds"].as_table()) {
        const std::string name(key.str());
        const double length = sounds.duration(name);
        s.sounds.emplace_back(name, static_cast<float>(length));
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
