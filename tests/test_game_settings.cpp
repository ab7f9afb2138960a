/*
 * Loads the real data directory and checks the settings in game.toml, first as shipped, then with
 * one piece of its text swapped at a time. A swap works on a temporary copy of the directory, and
 * the loader's error comes back as a string, empty when the load succeeds. The swaps quote the
 * shipped file word for word, so a change to a quoted line there has to be made here too.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/DataDir.hpp"
#include "content/DataFile.hpp"
#include "content/GameContent.hpp"
#include "support/TestSupport.hpp"

namespace rh {
namespace {

// A file that cannot be opened gives an empty string, which the callers notice when the text they
// search for is not found.
std::string shipped_game_toml() {
    std::ifstream in(find_data_dir() + "/game.toml");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The shipped data files with game.toml's `from` text replaced by `to`.
std::string load_error(const std::string& from, const std::string& to) {
    test::TempDir dir;
    for (const auto& entry : std::filesystem::directory_iterator(find_data_dir())) {
        // copy_file takes files, not directories, so a subfolder in the data directory would make
        // this throw.
        std::filesystem::copy_file(entry.path(), dir.path() / entry.path().filename());
    }
    std::string text = shipped_game_toml();
    const auto at = text.find(from);
    // Neither empty nor containing "game.toml:", so a quote that no longer matches the shipped
    // file fails the caller's check whether it expects success or a fault.
    if (at == std::string::npos) return "the shipped game.toml lacks " + from;
    text.replace(at, from.size(), to);
    // Overwrites the copied file. The temporary stream closes at the end of this statement, before
    // the load reads it.
    std::ofstream(dir.path() / "game.toml") << text;
    try {
        load_game_content(dir.path().string(), "");
    } catch (const DataError& e) {
        return e.what();
    }
    return "";
}

TEST(GameSettings, TheShippedShellSettingsLoad) {
    const GameContent c = load_game_content(find_data_dir(), "");
    const GameSettings& s = c.settings;
    EXPECT_EQ(s.splash, (std::array<bool, 5>{false, true, false, false, false}));
    EXPECT_GE(s.hints.size(), 2u);
    EXPECT_EQ(s.reminder_hours, 24);
    EXPECT_EQ(s.quality_levels.size(), 6u);
    // An index into the six levels, counted from 0, so 5 would be the last.
    EXPECT_EQ(s.quality_launch, 3);
    EXPECT_LE(s.policy_timeout, 5.0);
    EXPECT_EQ(s.privacy_policy.rfind("https://", 0), 0u);
    // A reef is a few dozen metres across: a sound across it is faint, not gone.
    EXPECT_LT(s.spatial_sound.min_distance, 10.0f);
    EXPECT_GE(s.spatial_sound.max_distance, 40.0f);
    EXPECT_EQ(s.spatial_sound.rolloff, Rolloff::inverse);
    // Under water the sounds are dulled and ring on, longer deeper down.
    EXPECT_TRUE(s.spatial_sound.water.on);
    EXPECT_LT(s.spatial_sound.water.muffle, 1.0f);
    EXPECT_GT(s.spatial_sound.water.decayDeep, s.spatial_sound.water.decayShallow);
}

TEST(GameSettings, TheWaterKeysMayAllBeLeftOut) {
    const std::string game = shipped_game_toml();
    const std::size_t from = game.find("[underwater]");
    ASSERT_NE(from, std::string::npos);
    // Takes everything from the [underwater] header up to [sounds], so the order of these two
    // tables in the shipped file matters. A table placed between them would be cut out as well.
    const std::string block = game.substr(from, game.find("[sounds]") - from);
    EXPECT_EQ(load_error(block, ""), "");
    EXPECT_EQ(load_error(block, "[underwater]\n"), "") << "an empty table keeps the built-in water";
}

TEST(GameSettings, FaultyShellSettingsStopWithTheirLine) {
    struct Case {
        const char* name;
        std::string from, to;
        std::string says;
    };
    // Only the first match of each quoted text is swapped. The bounds are tried close by where
    // that tells most: with six levels the indexes run from 0 to 5, so a launch of 6 is the first
    // one off the list.
    const std::vector<Case> cases = {
        {"a link that is no web address", "privacy_policy = \"https://reefhunt.example/privacy\"",
         "privacy_policy = \"javascript:alert(1)\"", "must be an http or https address"},
        {"a file link for the policy text", "policy_text = \"https://reefhunt.example/privacy.txt\"",
         "policy_text = \"file:///etc/passwd\"", "must be an http or https address"},
        {"no time limit", "timeout = 5.0", "timeout = 0.0", "must be at least 0.1"},
        {"too long a time limit", "timeout = 5.0", "timeout = 60.0", "must be at most 5"},
        {"a time limit that is not a number", "timeout = 5.0", "timeout = nan", "finite"},
        {"no size cap", "max_bytes = 65536", "max_bytes = 0", "max_bytes"},
        {"a switch that is not a bool", "orvSplash = true", "orvSplash = 1", "must be true or false"},
        {"an unknown brand", "moskSplash = false", "moskSplash = false\nfooSplash = true", "fooSplash"},
        {"negative hours", "Hours = 24", "Hours = -1", "must not be negative"},
        {"too short a quality list",
         "levels = [\"Fastest\", \"Fast\", \"Simple\", \"Good\", \"Beautiful\", \"Fantastic\"]",
         "levels = [\"Fast\", \"Good\"]", "at least 6 entries"},
        {"a launch level off the list", "launch = 3", "launch = 6", "must be at most 5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string error = load_error(c.from, c.to);
        // The colon matters: the loader puts the place of the fault after it, while the helper's
        // own "lacks" text has none.
        EXPECT_NE(error.find("game.toml:"), std::string::npos) << error;
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace rh
