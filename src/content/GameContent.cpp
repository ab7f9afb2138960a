#include "content/GameContent.hpp"

#include "content/DataFile.hpp"
#include "content/FishData.hpp"

namespace rh {

namespace {

constexpr double kMaxClipSeconds = 3600.0;  // the longest music track is minutes, not hours
constexpr std::size_t kMaxClips = 512;      // the game plays a handful; the bank is built at start-up

// The quality choices of the settings dialog pick these entries of the list.
constexpr std::size_t kHighestQualityChoice = 5;
constexpr int kMaxReminderHours = 24 * 365;
constexpr int kMaxPolicyBytes = 4 * 1024 * 1024;
constexpr double kMaxHearing = 10000.0;  // metres; the reef is a few dozen across
// The loading screen's hint line shows two lines of some sixty characters.
constexpr ShownText kHintText{100, 2, "on the loading screen's hint line"};

void read_links(DataTable links, GameSettings& s) {
    s.gameplay_rate_link = links.link("gameplay_rate", LinkKind::web);
    s.developer_page = links.link("developer_page", LinkKind::web);
    s.privacy_policy = links.link("privacy_policy", LinkKind::web);
    s.policy_text_link = links.link("policy_text", LinkKind::web);
    links.reject_unknown_keys();
}

void read_shell(DataTable& file, GameSettings& s) {
    DataTable fetch = file.table("policy_fetch");
    s.policy_timeout = fetch.number_in("timeout", 0.1, 5.0);
    s.policy_max_bytes = static_cast<std::size_t>(fetch.int_in("max_bytes", 1, kMaxPolicyBytes));
    fetch.reject_unknown_keys();

    DataTable splash = file.table("splash");
    for (std::size_t i = 0; i < kSplashSwitchNames.size(); ++i) s.splash[i] = splash.boolean(kSplashSwitchNames[i]);
    splash.reject_unknown_keys();

    DataTable menu = file.table("menu");
    s.enable_hints = menu.boolean("enableHints_loadingScreen");
    menu.reject_unknown_keys();

    DataTable hints = file.table("hints");
    s.hints = hints.shown_texts("texts", kHintText);
    hints.reject_unknown_keys();

    DataTable reminder = file.table("reminder");
    s.reminder_hours = reminder.int_in("Hours", 0, kMaxReminderHours);
    s.reminder_text = reminder.string("MessageText");
    reminder.reject_unknown_keys();

    DataTable quality = file.table("quality");
    s.quality_levels = quality.strings("levels");
    if (s.quality_levels.size() <= kHighestQualityChoice) {
        quality.fail("levels", "\"levels\" needs at least 6 entries: the settings pick entries 1, 3 and 5");
    }
    s.quality_launch = quality.int_in("launch", 0, static_cast<int>(s.quality_levels.size()) - 1);
    quality.reject_unknown_keys();
}

void read_spatial_sound(DataTable space, SpatialSoundSettings& s) {
    s.min_distance = space.float_in("full_volume_within", 0, kMaxHearing);
    s.max_distance = space.float_in("silent_beyond", 0, kMaxHearing);
    if (s.max_distance <= s.min_distance) {
        space.fail("silent_beyond", "\"silent_beyond\" must be more than \"full_volume_within\"");
    }
    const std::string rolloff = space.string("rolloff");
    if (rolloff == "inverse") {
        s.rolloff = Rolloff::inverse;
    } else if (rolloff == "linear") {
        s.rolloff = Rolloff::linear;
    } else {
        space.fail("rolloff", "unknown rolloff \"" + rolloff + "\" (one of inverse, linear)" +
                                  did_you_mean(rolloff, {"inverse", "linear"}));
    }
    space.reject_unknown_keys();
}

// Every key optional: what is left out keeps the built-in water.
void read_underwater(DataTable& file, UnderwaterAcoustics& w) {
    if (!file.has("underwater")) return;
    DataTable water = file.table("underwater");
    w.on = water.boolean("on", w.on);
    w.muffle = water.float_in("muffle", 0, 1, w.muffle);
    w.reverbShallow = water.float_in("reverb_shallow", 0, 1, w.reverbShallow);
    w.reverbDeep = water.float_in("reverb_deep", 0, 1, w.reverbDeep);
    w.decayShallow = water.float_in("decay_shallow", 0.1, 20, w.decayShallow);
    w.decayDeep = water.float_in("decay_deep", 0.1, 20, w.decayDeep);
    w.deepAt = water.float_in("deep_at", 0.5, kMaxHearing, w.deepAt);
    water.reject_unknown_keys();
}

GameSettings load_settings(const std::string& path) {
    const toml::table root = parse_data_file(path);
    DataTable file(root, path);
    GameSettings s;
    read_links(file.table("links"), s);
    read_shell(file, s);
    DataTable sounds = file.table("sounds");
    if (root["sounds"].as_table()->size() > kMaxClips) {
        throw DataError(path, sounds.line(), "[sounds] may list at most " + std::to_string(kMaxClips) + " clips");
    }
    // Asked for first, so that one misspelt is named at its own line with the name meant.
    for (const char* name : kNamedClips) sounds.float_in(name, 0, kMaxClipSeconds);
    for (const auto& [key, node] : *root["sounds"].as_table()) {
        const std::string name(key.str());
        s.sounds.emplace_back(name, sounds.float_in(name, 0, kMaxClipSeconds));
    }
    read_spatial_sound(file.table("spatial_sound"), s.spatial_sound);
    read_underwater(file, s.spatial_sound.water);
    file.reject_unknown_keys();
    return s;
}

}  // namespace

GameContent load_game_content(const std::string& data_dir, const std::string& levels_file) {
    // Built in one piece: the weapon settings hold components, which copy but do not assign.
    // The shipped file holds exactly eight levels; a file of one's own may hold any number.
    const bool shipped = levels_file.empty();
    const std::string levels_path = shipped ? data_dir + "/levels.toml" : levels_file;
    std::vector<LevelData> levels = load_levels(levels_path, shipped ? std::optional(kLevelCount) : std::nullopt);
    GameSettings settings = load_settings(data_dir + "/game.toml");
    std::vector<std::string> clips;
    for (const auto& [name, length] : settings.sounds) clips.push_back(name);
    return GameContent{std::move(levels),
                       std::move(settings),
                       load_weapon_settings(data_dir + "/weapons.toml", &clips),
                       load_input_bindings(data_dir + "/input.toml"),
                       levels_path,
                       {},
                       load_fish_traits(data_dir + "/fish.toml")};
}

}  // namespace rh
