/*
 * Loads ads.toml from good, shipped and deliberately damaged text and checks the values or the
 * error that come back. The damaged texts are made from one good sample by a single replacement or
 * addition, so the line numbers expected in the messages are positions in that sample. Faults are
 * tested first at the loader, which throws DataError, and then through Game::create, which must
 * return the same message as a failed result.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/AdSettingsFile.hpp"
#include "app/DataDir.hpp"
#include "app/Game.hpp"
#include "content/DataFile.hpp"
#include "support/TestSupport.hpp"

namespace rh {
namespace {

const std::string kGood = R"([interstitial]
ready = true
no_fill = false
load_delay = 1.0

[rewarded]
ready = false
no_fill = true
load_delay = 2
video_length = 4.5

[banner]
ad_unit_id = "unit-7"
no_fill = true

[app]
store_page = "https://store.example/details"
feedback_mail = "help@reefhunt.example"
)";

std::string write_ads_file(const test::TempDir& dir, const std::string& text) {
    const std::string path = (dir.path() / "ads.toml").string();
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // path is returned.
    std::ofstream(path) << text;
    return path;
}

std::string replaced(std::string text, const std::string& from, const std::string& to) {
    text.replace(text.find(from), from.size(), to);
    return text;
}

TEST(AdSettingsFile, ReadsEverySetting) {
    test::TempDir dir;
    const AdSettings s = load_ad_settings(write_ads_file(dir, kGood));
    EXPECT_TRUE(s.interstitial.ready);
    EXPECT_FALSE(s.rewarded.ready);
    EXPECT_TRUE(s.rewarded.no_fill);
    EXPECT_DOUBLE_EQ(s.rewarded.load_delay, 2.0);
    EXPECT_DOUBLE_EQ(s.rewarded.video_length, 4.5);
    EXPECT_EQ(s.banner_ad_unit_id, "unit-7");
    EXPECT_TRUE(s.banner_no_fill);
    EXPECT_EQ(s.store_page, "https://store.example/details");
    EXPECT_EQ(s.feedback_mail, "help@reefhunt.example");
}

TEST(AdSettingsFile, TheShippedFileLoads) {
    const AdSettings s = load_ad_settings(find_data_dir() + "/ads.toml");
    EXPECT_TRUE(s.interstitial.ready);
    EXPECT_TRUE(s.rewarded.ready);
    EXPECT_FALSE(s.store_page.empty());
}

TEST(AdSettingsFile, FaultsNameTheFileAndLine) {
    struct Case {
        const char* name;
        std::string text;
        std::string message;  // after "ads.toml:"
    };
    const std::vector<Case> cases = {
        {"unknown key", replaced(kGood, "load_delay = 1.0", "load_delay = 1.0\ndelay = 3"), "5: unknown key \"delay\""},
        {"wrong type", replaced(kGood, "ready = true", "ready = \"yes\""), "2: \"ready\" must be true or false"},
        {"negative time", replaced(kGood, "load_delay = 2", "load_delay = -2"),
         "9: \"load_delay\" must not be negative"},
        {"missing key", replaced(kGood, "video_length = 4.5\n", ""), "6: missing key \"video_length\""},
        {"unknown table", kGood + "[extra]\nx = 1\n", "19: unknown key \"extra\""},
        {"store page that is no web page", replaced(kGood, "https://store.example", "file:///tmp"),
         "17: \"store_page\" must be an http or https address"},
        {"syntax", replaced(kGood, "[banner]", "[banner"), "12: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempDir dir;
        const std::string path = write_ads_file(dir, c.text);
        try {
            load_ad_settings(path);
            // Reached only if the load did not throw; it records the failure and lets the next
            // case run.
            ADD_FAILURE() << "no error";
        } catch (const DataError& e) {
            // rfind() with position 0 can match only at the start, so the message must begin with
            // the path, the line and the expected text, while more may follow.
            EXPECT_EQ(std::string(e.what()).rfind(path + ":" + c.message, 0), 0u) << e.what();
        }
    }
}

TEST(AdSettingsFile, ABrokenFileStopsStartUp) {
    test::TempDir data, game_data;
    write_ads_file(game_data, replaced(kGood, "no_fill = false", "no_fill = 0"));
    // The other data files are copied unchanged, so the number given for no_fill in ads.toml is
    // the one fault start-up can meet.
    for (const char* file : {"levels.toml", "game.toml", "weapons.toml", "input.toml"}) {
        std::filesystem::copy_file(find_data_dir() + "/" + file, game_data.path() / file);
    }
    GameConfig config;
    config.data_dir = data.path().string();
    config.game_data_dir = game_data.path().string();
    const auto created = Game::create(config);
    // Stops here if a game was made, because the message below belongs to a failed result.
    ASSERT_FALSE(created);
    const std::string& error = created.message();
    EXPECT_NE(error.find("ads.toml:3: \"no_fill\" must be true or false"), std::string::npos) << error;
}

}  // namespace
}  // namespace rh
