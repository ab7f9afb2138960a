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
    GameContent c;
    c.levels_path = levels_file.empty() ? data_dir + "/levels.toml" : levels_file;
    c.levels = load_levels(c.levels_path);
    c.settings = load_settings(data_dir + "/game.toml");
    return c;
}

}  // namespace rh
