/*
 * Reads the data files into one GameContent, checking values as they are read so that a bad one
 * stops loading with its file and line. Each section of game.toml is taken as its own table, read
 * in full and then checked for unknown keys. The file's top level is checked last, once the
 * sections have been marked as read.
 */
#include "scenes/GameContent.hpp"

#include "scenes/DataFile.hpp"

namespace rh {

namespace {

// The quality choices of the settings dialog pick these entries of the list.
constexpr long long kHighestQualityChoice = 5;
// 24 * 365 = 8760 hours, the figure quoted in the error message.
constexpr long long kMaxReminderHours = 24 * 365;
constexpr long long kMaxPolicyBytes = 4 * 1024 * 1024;

std::string web_link(DataTable& t, std::string_view key) {
    std::string link = t.string(key);
    if (link.rfind("https://", 0) != 0 && link.rfind("http://", 0) != 0) {
        t.fail(key, "\"" + std::string(key) + "\" must be an http or https address");
    }
    return link;
}

// Taking the table by value is fine: the caller's table has already noted "links", and the
// unknown-key check runs on this copy. The rating link is stored as any string, without the web
// address test.
void read_links(DataTable links, GameSettings& s) {
    s.gameplay_rate_link = links.string("gameplay_rate");
    s.developer_page = web_link(links, "developer_page");
    s.privacy_policy = web_link(links, "privacy_policy");
    s.policy_text_link = web_link(links, "policy_text");
    links.reject_unknown_keys();
}

// Takes the file by reference, so the sections noted here count when load_settings checks the top
// level.
void read_shell(DataTable& file, GameSettings& s) {
    DataTable fetch = file.table("policy_fetch");
    s.policy_timeout = fetch.duration("timeout");
    if (!(s.policy_timeout > 0.0 && s.policy_timeout <= 5.0)) fetch.fail("timeout", "\"timeout\" must be above 0 and at most 5 seconds");
    const long long bytes = fetch.count("max_bytes");
    if (bytes < 1 || bytes > kMaxPolicyBytes) fetch.fail("max_bytes", "\"max_bytes\" must be 1 to 4194304");
    s.policy_max_bytes = static_cast<std::size_t>(bytes);
    fetch.reject_unknown_keys();

    DataTable splash = file.table("splash");
    // No fallback is given, so every switch must be present in the file.
    for (std::size_t i = 0; i < kSplashSwitchNames.size(); ++i) s.splash[i] = splash.boolean(kSplashSwitchNames[i]);
    splash.reject_unknown_keys();

    DataTable menu = file.table("menu");
    s.enable_hints = menu.boolean("enableHints_loadingScreen");
    menu.reject_unknown_keys();

    DataTable hints = file.table("hints");
    s.hints = hints.strings("texts");
    hints.reject_unknown_keys();

    DataTable reminder = file.table("reminder");
    const long long hours = reminder.count("Hours");
    if (hours > kMaxReminderHours) reminder.fail("Hours", "\"Hours\" must be at most a year (8760)");
    s.reminder_hours = static_cast<int>(hours);
    s.reminder_text = reminder.string("MessageText");
    reminder.reject_unknown_keys();

    DataTable quality = file.table("quality");
    s.quality_levels = quality.strings("levels");
    // The list is indexed from 0, so choice 5 needs six entries: a size of 5 gives 5 <= 5 and
    // fails.
    if (static_cast<long long>(s.quality_levels.size()) <= kHighestQualityChoice) {
        quality.fail("levels", "\"levels\" needs at least 6 entries: the settings pick entries 1, 3 and 5");
    }
    const long long launch = quality.count("launch");
    // Also an index from 0: with six levels, launch may be 0 to 5. The comparison comes before the
    // narrowing to int.
    if (launch >= static_cast<long long>(s.quality_levels.size())) quality.fail("launch", "\"launch\" is not an entry of \"levels\"");
    s.quality_launch = static_cast<int>(launch);
    quality.reject_unknown_keys();
}

GameSettings load_settings(const std::string& path) {
    const toml::table root = parse_data_file(path);
    DataTable file(root, path);
    GameSettings s;
    read_links(file.table("links"), s);
    read_shell(file, s);
    DataTable sounds = file.table("sounds");
    // Sound names are free, so the keys come from the document itself and none can be unknown. The
    // table call above has already failed if "sounds" is absent or no table, so as_table is not
    // null here.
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
    const std::string levels_path = levels_file.empty() ? data_dir + "/levels.toml" : levels_file;
    // Braced initialisers run left to right, so when several files are faulty the levels file is
    // reported first.
    return GameContent{load_levels(levels_path), load_settings(data_dir + "/game.toml"),
                       load_weapon_settings(data_dir + "/weapons.toml"),
                       load_input_bindings(data_dir + "/input.toml"), levels_path, {}};
}

}  // namespace rh
