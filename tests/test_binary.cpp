// The command line as a user meets it: exit statuses and messages of the real binary.
#include <gtest/gtest.h>

#include <algorithm>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "support/BinaryRun.hpp"
#include "support/DataCopy.hpp"
#include "support/LevelFixture.hpp"
#include "app/DataDir.hpp"
#include "support/StoreFiles.hpp"
#include "support/TestSupport.hpp"

namespace rh {
namespace {

using test::BinaryRun;
using test::run_binary;

// Runs the cases in the order of the table, and some depend on it: the reminders store is listed
// while empty, then used by the dive script, then listed again. The ad test needs the main store
// still without a consent answer, so it comes before the other cases that use that store.
TEST(Binary, CommandLineOutcomes) {
    test::TempDir dir;
    const std::string data = dir.path().string();
    const std::string file = data + "/plain-file";
    std::ofstream(file) << "not a directory";
    const std::string empty = data + "/empty.scn";
    std::ofstream(empty) << "# nothing yet\n";
    const std::string dive = data + "/dive.scn";
    // Stores a consent answer first, so the consent screen does not stand in the way of the menu
    // buttons. The play that follows is what leaves the reminder that the next listing shows.
    std::ofstream(dive) << "pref set ConsentValue int 2\npref set GDRPEnable int 1\nwait-until scene Menu max 4\n"
                           "wait 5.1\npress Menus_Script_Handler.playButton\npress Menus_Script_Handler.PlayLevel\n";
    const std::string ad_test = data + "/adtest.scn";
    // Opened straight on a fresh store, the ad test screen asks for the consent first, as the menu does.
    std::ofstream(ad_test)
        << "expect scene AdTest\nwait-frames 1\nexpect active Consent\npress Consent.ConsentAccepted\n"
           "press Demo.showInter\nexpect interstitials 2\nexpect active #HouseAd\n";
    // A folder of its own, so the reminder count is not touched by the cases that run in the main
    // data folder.
    const std::string reminders = data + "/reminders";
    test::TempDir levels_dir;
    const std::string three = test::write_first_levels(levels_dir, 3);
    const std::string none = data + "/no-levels.toml";
    std::ofstream(none) << "# nothing here\n";
    struct Case {
        std::string args;
        int status;
        std::string says;
    };
    // Status 2 stands for a run refused at start-up: a bad option, data folder, script, scene or
    // level file. Several of these cases name x.scn, which this test does not create; the expected
    // message shows that the other fault is reported ahead of the script.
    const Case cases[] = {
        {"--notifications --data-dir " + reminders, 0, "no reminders scheduled"},
        {"--headless --data-dir " + reminders + " --script " + dive, 0, ""},
        {"--notifications --data-dir " + reminders, 0, "1234  due "},
        {"--headless --data-dir " + data + " --scene AdTest --script " + ad_test, 0, ""},
        {"--help", 0, "usage: reefhunt"},
        {"--version", 0, "reefhunt 0.1.0"},
        {"--frobnicate", 2, "unknown option: --frobnicate"},
        {"--seed", 2, "--seed needs a value"},
        {"--headless --data-dir " + file + "/sub --script x.scn", 2, "cannot create data directory"},
        {"--headless --data-dir " + file + " --script x.scn", 2, "Not a directory"},
        {"--headless --data-dir " + data + " --script " + data + "/missing.scn", 2,
         data + "/missing.scn: No such file or directory"},
        // Read until memory ran out, and a directory passed as an empty script.
        {"--headless --data-dir " + data + " --script /dev/zero", 2, "/dev/zero: is a device, not a regular file"},
        {"--headless --data-dir " + data + " --script " + data, 2, data + ": is a directory, not a file"},
        {"--headless --data-dir " + data + " --script " + empty, 0, empty + ": the script has no command; nothing ran"},
        {"--headless --data-dir " + data + " --scene Nowhere --script x.scn", 2, "no scene Nowhere"},
        {"--headless --data-dir " + data + " --autoplay", 0, "autoplay: total: 8 of 8 won"},
        {"--headless --data-dir " + data + "/three --levels " + three + " --autoplay", 0,
         "autoplay: total: 3 of 3 won"},
        {"--check-data --levels " + none, 2, none + ":1: there must be at least one [[level]] table"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        const BinaryRun r = run_binary(c.args);
        EXPECT_EQ(r.status, c.status) << c.args << "\n" << r.output;
        // An empty `says` is found in every output, so those cases check the status alone.
        EXPECT_NE(r.output.find(c.says), std::string::npos) << c.args << "\n" << r.output;
    }
}

// The bot hunts through the on-screen controls only; with one seed it plays the same game.
TEST(Binary, AutoplayWinsEveryShippedLevelTheSameWayEachRun) {
    const BinaryRun first = run_binary("--headless --autoplay");
    const BinaryRun again = run_binary("--headless --autoplay");
    // A failed first run ends the test here, as the per-level checks would only repeat the
    // failure.
    ASSERT_EQ(first.status, 0) << first.output;
    for (int level = 1; level <= 8; ++level) {
        const std::string line = "autoplay: level " + std::to_string(level) + " won: ";
        EXPECT_NE(first.output.find(line), std::string::npos) << line << "\n" << first.output;
    }
    EXPECT_EQ(first.output.find(" lost: "), std::string::npos) << first.output;
    // The whole output is compared, kill counts and totals included, so a source of chance outside
    // the seed makes this fail.
    EXPECT_EQ(first.output, again.output);
    // Another seed is another hunt, still won.
    const BinaryRun other = run_binary("--headless --autoplay --seed 7");
    EXPECT_EQ(other.status, 0) << other.output;
}

// Not only our levels: every school moved behind the diver and off to the side, every level strict.
TEST(Binary, AutoplayWinsLevelsItHasNotSeen) {
    std::ifstream in(find_data_dir() + "/levels.toml");
    std::stringstream text;
    text << in.rdbuf();
    // Makes every level strict by text, so the file keeps all its other settings and a wrong fish
    // now matters in each of them.
    std::string levels = std::regex_replace(text.str(), std::regex("killOnly_currentLevelKillFishType_Bool = false"),
                                            "killOnly_currentLevelKillFishType_Bool = true");
    std::string moved;
    // Captures x, y and z separately, as x and z are changed and y is copied. It expects exactly
    // this spacing; a centre written another way would be left where it was.
    const std::regex centre(R"(center = \[(-?[0-9.]+), (-?[0-9.]+), (-?[0-9.]+)\])");
    // Marks the end of the text copied so far. It and the matches point into `levels`, which must
    // stay unchanged until the last piece is copied.
    auto from = levels.cbegin();
    for (std::sregex_iterator it(levels.begin(), levels.end(), centre), end; it != end; ++it) {
        const std::smatch& m = *it;
        // Copies the text between the previous match and this one, then writes the new centre in
        // place of the match.
        moved.append(from, m[0].first);
        // Shifts x by -25 and mirrors z: [10, -2, 30] would become [-15.000000, -2, -30.000000].
        // The depth y stays as written, so the schools remain at the heights the level gave them.
        moved += "center = [" + std::to_string(std::stod(m[1]) - 25.0) + ", " + m[2].str() + ", " +
                 std::to_string(-std::stod(m[3])) + "]";
        from = m[0].second;
    }
    // The text after the last centre; without it the file would end at the last school moved.
    moved.append(from, levels.cend());
    test::TempDir dir;
    const std::string path = dir.path().string() + "/levels.toml";
    std::ofstream(path) << moved;
    const BinaryRun r = run_binary("--headless --autoplay --levels " + path);
    EXPECT_EQ(r.status, 0) << r.output;
    // Every level won and no wrong fish; a spear already on its way as the last target falls may
    // take one fish more than the 68 the levels ask for.
    std::smatch total;
    ASSERT_TRUE(
        std::regex_search(r.output, total, std::regex(R"(autoplay: total: 8 of 8 won: (\d+) kills \(0 wrong\))")))
        << r.output;
    EXPECT_GE(std::stoi(total[1].str()), 68) << r.output;
}

// A level no player can win is a broken level, refused where its target stands.
TEST(Binary, CheckDataRefusesALevelThatCannotBeWon) {
    struct Case {
        const char* from;
        const char* to;
        std::string says;  // after "file:line: "
    };
    // The first case asks for no fish at all, the second for more than the schools hold. Its
    // message is checked only up to the number held, so changing the shipped schools does not
    // break it.
    const Case cases[] = {
        {"total_Fish = 4", "total_Fish = 0",
         "\"total_Fish\" must be at least 1: a level without a fish to spear is never won"},
        {"total_Fish = 5", "total_Fish = 500", "\"total_Fish\" is 500 but the level's schools hold only "},
    };
    for (const Case& c : cases) {
        // A new copy for every case, so the second edit is not made on top of the first.
        test::DataCopy data;
        // edit() returns the line it changed, so the expected position follows the shipped file
        // when lines move.
        const long line = data.edit("levels.toml", c.from, c.to);
        const BinaryRun r = run_binary("--check-data --levels " + data.path("levels.toml"));
        EXPECT_EQ(r.status, 2) << c.to << "\n" << r.output;
        EXPECT_NE(r.output.find(data.path("levels.toml") + ":" + std::to_string(line) + ": " + c.says),
                  std::string::npos)
            << c.to << "\n"
            << r.output;
        // The refusal must not be followed by the success line.
        EXPECT_EQ(r.output.find("data ok"), std::string::npos) << r.output;
    }
}

TEST(Binary, CheckDataStopsOnHostileAndOutOfRangeFiles) {
    test::DataCopy data;
    const std::string dir = data.dir();
    std::string deep_key = "a";
    // Builds a dotted key of 1 + 40000 × 2 = 80001 bytes. The expected error is the 4096-byte line
    // limit, so the text has to be refused for its length before the nested key is followed.
    for (int i = 0; i < 40000; ++i) deep_key += ".a";
    data.write("deep.toml", deep_key + " = 1\n");
    // The line of a key in the shipped file, as the loader numbers it.
    const auto line_of = [](const std::string& text, std::size_t at) {
        return std::to_string(1 + std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(at), '\n'));
    };
    std::string crowded = data.read("levels.toml");
    const std::size_t crowded_at = crowded.find("count = 4");
    // The position was taken before the replacement and is still right after it, since only text
    // from there on changes. The 9 is the length of "count = 4"; it must change along with the
    // searched text.
    crowded.replace(crowded_at, 9, "count = 1000000000");
    data.write("crowded.toml", crowded);
    std::string misspelt = data.read("levels.toml");
    const std::size_t misspelt_at = misspelt.find("total_Time = 80");
    // 15 is the length of "total_Time = 80". The misspelt key is one letter short, close enough
    // for the error to suggest the right name.
    misspelt.replace(misspelt_at, 15, "total_Tme = 45");
    data.write("misspelt.toml", misspelt);
    struct Case {
        std::string args, env;
        int status;
        std::string says;
    };
    // The files in the copy are passed through --levels, so only the level file is replaced and
    // the rest comes from the usual data. /dev/zero has no end, so it must be recognised as a
    // device and not read; the last case asks the same of a normal headless start.
    const Case cases[] = {
        {"--check-data", "", 0, "data ok"},
        {"--check-data --levels " + dir + "/deep.toml", "", 2, dir + "/deep.toml:1: line is longer than 4096 bytes"},
        {"--check-data --levels /dev/zero", "", 2, "/dev/zero: is a device, not a regular file"},
        {"--check-data --levels " + dir, "", 2, dir + ": is a directory, not a file"},
        {"--check-data --levels " + dir + "/crowded.toml", "", 2,
         "crowded.toml:" + line_of(crowded, crowded_at) + ": \"count\" must be at most 5000"},
        {"--check-data --levels " + dir + "/misspelt.toml", "", 2,
         "misspelt.toml:" + line_of(misspelt, misspelt_at) + ": unknown key \"total_Tme\" (did you mean total_Time?)"},
        {"--headless --data-dir " + dir + "/store --levels /dev/zero --script x.scn", "", 2, "/dev/zero: is a device"},
    };
    for (const Case& c : cases) {
        const BinaryRun r = run_binary(c.args, c.env);
        EXPECT_EQ(r.status, c.status) << c.args << "\n" << r.output;
        EXPECT_NE(r.output.find(c.says), std::string::npos) << c.args << "\n" << r.output;
    }
    // The game data directory itself, with one tuned value no weapon can use.
    data.edit("weapons.toml", "startSlot = 1", "startSlot = 99");
    // Here the environment variable points the whole data folder at the copy. The extra level
    // files written above lie in it too, but have names the game does not load by itself.
    const BinaryRun r = run_binary("--check-data", "REEFHUNT_DATA=" + dir);
    EXPECT_EQ(r.status, 2) << r.output;
    EXPECT_NE(r.output.find("weapons.toml:5: \"startSlot\" must be at most 9"), std::string::npos) << r.output;
    // A misspelt key in the bindings stops start-up the same way, without a window.
    test::DataCopy bindings;
    // Done in a second copy, because the first still holds the bad startSlot, which would be an
    // error of its own.
    const long line = bindings.edit("input.toml", "keys = [\"space\", \"pad_a\"]", "keys = [\"Spce\", \"pad_a\"]");
    const BinaryRun b = run_binary("--check-data", "REEFHUNT_DATA=" + bindings.dir());
    EXPECT_EQ(b.status, 2) << b.output;
    EXPECT_NE(b.output.find("input.toml:" + std::to_string(line) + ": unknown key name \"Spce\" (did you mean space?)"),
              std::string::npos)
        << b.output;
}

TEST(Binary, AStoreThatIsNoFileStopsStartUpWithItsReason) {
    struct Case {
        const char* what;
        // A plain function pointer is enough, since the lambdas in the table capture nothing.
        void (*make)(const std::filesystem::path& store);
        std::string says;
    };
    // `says` begins with the file name, because the test puts the temporary folder's path in front
    // of it. The link's target must not exist: the case is about a link that leads nowhere.
    const Case cases[] = {
        {"directory", [](const std::filesystem::path& f) { std::filesystem::create_directory(f); },
         "prefs.sqlite3: it is a directory, not a file"},
        {"dangling symlink",
         [](const std::filesystem::path& f) { std::filesystem::create_symlink("/nonexistent/reefhunt/prefs", f); },
         "prefs.sqlite3: it is a symbolic link to /nonexistent/reefhunt/prefs, which does not exist"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempDir dir;
        // Puts the obstacle in place before the first start, so the game finds it where it would
        // otherwise create its store.
        c.make(dir.path() / "prefs.sqlite3");
        const BinaryRun r = run_binary("--headless --data-dir " + dir.path().string() + " --autoplay");
        EXPECT_EQ(r.status, 2) << r.output;
        EXPECT_NE(r.output.find("reefhunt: cannot use the preference store " + dir.path().string() + "/" + c.says),
                  std::string::npos)
            << r.output;
        // is_symlink() looks at the link itself, so the dangling link still counts as present. A
        // store created through it or in its place would make this false.
        EXPECT_TRUE(std::filesystem::is_symlink(dir.path() / "prefs.sqlite3") ||
                    std::filesystem::is_directory(dir.path() / "prefs.sqlite3"))
            << "left as it was";
    }
}

TEST(Binary, ListingTheRemindersChangesNothingAndSaysWhyItCannot) {
    test::TempDir dir;
    const std::filesystem::path store = dir.path() / "prefs.sqlite3";
    struct Case {
        const char* what;
        std::string content;
        int status;
        std::string says;
    };
    // An empty file (a store nothing has written yet) gets no table; a file that is no database
    // at all is named with SQLite's reason.
    const Case cases[] = {
        {"empty", "", 0, "no reminders scheduled"},
        {"not a database", std::string(4096, 'x'), 2,
         "reefhunt: cannot read the reminders in " + store.string() + ": file is not a database"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both cases use the same path, so the file is cut to nothing before the new content goes
        // in.
        std::ofstream(store, std::ios::binary | std::ios::trunc) << c.content;
        const BinaryRun r = run_binary("--notifications --data-dir " + dir.path().string());
        EXPECT_EQ(r.status, c.status) << r.output;
        EXPECT_NE(r.output.find(c.says), std::string::npos) << r.output;
        // Compares all bytes: for the empty file this means that not even a database header may be
        // written by a mere listing.
        EXPECT_EQ(test::read_bytes(store), c.content) << "left as it was";
    }
}

}  // namespace
}  // namespace rh

namespace rh {
namespace {

TEST(Binary, WithoutADisplay) {
    test::TempDir dir;
    // The two runs below use the subfolders a and b, so the bot in the second starts with a store
    // the screenshot run has not touched.
    const std::string data = dir.path().string();
    const std::string shot = data + "/menu.png";
    // A screenshot still renders, offscreen. (Under the sanitizers the GL driver's own
    // memory, kept past its unloading, is not ours to report.)
    BinaryRun r = run_binary("--data-dir " + data + "/a --scene Menu --screenshot " + shot,
                             "env -u DISPLAY -u WAYLAND_DISPLAY ASAN_OPTIONS=detect_leaks=0");
    EXPECT_EQ(r.status, 0) << r.output;
    std::ifstream png(shot, std::ios::binary);
    // Starts as zeros, so a file that is missing or too short fails the comparison below instead
    // of leaving it to chance.
    char signature[4] = {};
    png.read(signature, 4);
    // A PNG file opens with the byte 0x89 followed by the letters PNG, so the comparison skips the
    // first byte.
    EXPECT_EQ(std::string(signature + 1, 3), "PNG") << r.output;
    // A player asking for the game gets one line and the bot, headless.
    r = run_binary("--data-dir " + data + "/b", "env -u DISPLAY -u WAYLAND_DISPLAY");
    // No mode was asked for, so the lack of a display counts as a reason to fall back and not as
    // an error: the status is 0.
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("reefhunt: no window (no display); the autoplay bot plays headless instead"),
              std::string::npos)
        << r.output;
    // The fallback plays the whole game to its end, not just a start-up check.
    EXPECT_NE(r.output.find("autoplay: total: 8 of 8 won"), std::string::npos) << r.output;
}

}  // namespace
}  // namespace rh
