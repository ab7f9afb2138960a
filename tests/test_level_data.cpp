/*
 * Checks how level files become LevelData, and that malformed, out-of-range or unwinnable input
 * stops with an error giving its reason, in most tests with the file and line too. Most inputs
 * grow from level_text, a valid table of 17 lines that a test edits by replacing text, repeats
 * through levels and saves with write before load_levels reads it. The expected line numbers are
 * computed from that length, so a line added to or removed from level_text shifts them. Two tests
 * read the shipped data instead, and two others call the fish counting and kind names directly.
 */
#include <gtest/gtest.h>

#include <climits>
#include <fstream>
#include <string>

#include "content/DataFile.hpp"
#include "app/DataDir.hpp"
#include "content/GameContent.hpp"
#include "content/LevelData.hpp"
#include "support/DataCopy.hpp"
#include "support/TestSupport.hpp"

namespace rh {
namespace {

// One valid level; `extra` lands inside its [[level]] table, after the known keys.
std::string level_text(const std::string& extra = "", const std::string& school_kind = "shark") {
    return "[[level]]\n"
           "cutSceneBool = false\n"
           "currentLevelType = \"Shark\"\n"
           "currentLevelKillFishType = \"shark\"\n"
           "killOnly_currentLevelKillFishType_Bool = true\n"
           "total_Time = 60\n"
           "total_Fish = 2\n"
           "inCage = false\n"
           "objective_Text = \"Hunt\"\n"
           "player = { position = [0, 0, 0], rotation = [0, 0, 0] }\n"
           "camera = { position = [0, 1, 0], rotation = [0, 0, 0] }\n"
           "cage = { position = [0, 0, 0], rotation = [0, 0, 0] }\n" +
           extra +
           "[[level.school]]\n"
           "kind = \"" +
           school_kind +
           "\"\n"
           "count = 3\n"
           "center = [0, -2, 10]\n"
           "radius = 4\n";
}

// Joins count tables, with odd_text in place of the one at index odd_one. The default -1 matches
// no index, so all of them are valid. levels(8, 1, x) gives one good level, then x, then six good
// ones.
std::string levels(int count, int odd_one = -1, const std::string& odd_text = "") {
    std::string out;
    for (int i = 0; i < count; ++i) out += i == odd_one ? odd_text : level_text();
    return out;
}

std::string write(const test::TempDir& dir, const std::string& text) {
    const std::string path = (dir.path() / "levels.toml").string();
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before the path is returned. The path is good only while the caller's TempDir lives.
    std::ofstream(path) << text;
    return path;
}

TEST(LevelData, LoadsEightLevels) {
    test::TempDir dir;
    const auto loaded = load_levels(write(dir, levels(8)));
    ASSERT_EQ(loaded.size(), 8u);
    EXPECT_EQ(loaded[0].currentLevelKillFishType, LevelModels::killFishType::shark);
    EXPECT_TRUE(loaded[0].killOnly_currentLevelKillFishType_Bool);
    ASSERT_EQ(loaded[0].schools.size(), 1u);
    EXPECT_EQ(loaded[0].schools[0].count, 3);
    // The parentheses round Vec3 are required: the macro would otherwise split its arguments at
    // the commas inside the braces.
    EXPECT_EQ(loaded[0].schools[0].center, (Vec3{0, -2, 10}));
    EXPECT_EQ(loaded[0].camera.position, (Vec3{0, 1, 0}));
}

TEST(LevelData, TheShippedLevelsLoad) {
    const GameContent content = load_game_content(find_data_dir(), "");
    EXPECT_EQ(content.levels.size(), kLevelCount);
    EXPECT_FALSE(content.settings.gameplay_rate_link.empty());
}

TEST(LevelData, MalformedFilesStopWithFileLineAndReason) {
    // Each level_text() is 17 lines, so level 2 (index 1) starts on line 18.
    struct Case {
        // Used only in failure messages, to tell which case of the table went wrong.
        const char* name;
        std::string text;
        std::string message;  // after "file:"
    };
    // Puts the faulty table second, so the reported line has to count from the top of the file and
    // not of the table. An extra key lands on 17 + 13 = 30 and the school's kind on 17 + 14 = 31.
    auto broken = [](const std::string& extra, const std::string& kind = "shark") {
        return levels(8, 1, level_text(extra, kind));
    };
    std::string wrong_type = level_text();
    // 15 is the length of the text searched for, so only the value's type changes. The line is 17
    // + 6 = 23.
    wrong_type.replace(wrong_type.find("total_Time = 60"), 15, "total_Time = \"60\"");
    std::string missing = level_text();
    missing.erase(missing.find("objective_Text"), std::string("objective_Text = \"Hunt\"\n").size());
    std::string bad_type = level_text();
    // The search includes the quotes and the capital S, so it hits currentLevelType and not the
    // lower-case fish type on the next line.
    bad_type.replace(bad_type.find("\"Shark\""), 7, "\"Reef\"");
    const Case cases[] = {
        {"unknown key", broken("colour = \"blue\"\n"), "30: unknown key \"colour\""},
        {"unknown fish kind", broken("", "octopus"), "31: unknown fish kind \"octopus\""},
        {"a school of mix", broken("", "mix"), "31: unknown fish kind \"mix\""},
        {"wrong type", levels(8, 1, wrong_type), "23: \"total_Time\" must be a whole number"},
        {"missing field", levels(8, 1, missing), "18: missing key \"objective_Text\""},
        {"unknown level type", levels(8, 1, bad_type), "20: unknown level type \"Reef\""},
        {"seven levels", levels(7), "1: there must be exactly 8 [[level]] tables, found 7"},
        {"nine levels", levels(9), "137: there must be exactly 8 [[level]] tables, found 9"},
        {"syntax", "[[level]\n", "1: "},
    };
    for (const Case& c : cases) {
        test::TempDir dir;
        const std::string path = write(dir, c.text);
        try {
            load_levels(path);
            // Records the failure without leaving the loop, so the remaining cases still run. Only
            // DataError is caught below, and any other exception ends the test as a failure.
            ADD_FAILURE() << c.name << ": loaded";
        } catch (const DataError& e) {
            // Searches for a part of the message, so a case may give just its beginning. The
            // syntax case relies on this and fixes only the file and line.
            EXPECT_NE(std::string(e.what()).find(path + ":" + c.message), std::string::npos)
                << c.name << ": " << e.what();
        }
    }
}

TEST(LevelData, ValuesOutOfRangeAreRefused) {
    struct Case {
        std::string from, to, message;
    };
    // Most cases look for "cage = { position" and put it back at the end of the replacement, which
    // inserts a new line above the cage and leaves the rest valid. Each value breaks one rule:
    // bounds from y -9 to -8 are 1 m high where 2 are needed, and a minimum z of 2 shuts out the
    // player at the origin.
    const Case cases[] = {
        {"total_Time = 60", "total_Time = -5", "\"total_Time\" must not be negative"},
        {"total_Time = 60", "total_Time = 0", "\"total_Time\" must be at least 1 second"},
        {"total_Fish = 2", "total_Fish = -1", "\"total_Fish\" must not be negative"},
        {"count = 3", "count = -3", "\"count\" must not be negative"},
        {"radius = 4", "radius = -4", "\"radius\" must not be negative"},
        {"cage = { position", "treasure = { position = [1, 2, 3] }\ncage = { position", "\"rotation\""},
        {"cage = { position", "anchorLine = { position = [1, 2, 3], height = 0.1 }\ncage = { position",
         "\"height\" must be at least 0.5"},
        {"cage = { position", "anchorLine = { position = [1, 2, 3], hieght = 4 }\ncage = { position",
         "unknown key \"hieght\" (did you mean height?)"},
        {"cage = { position", "bounds = { min = [-9, -9, -9], max = [9, -8, 9] }\ncage = { position",
         "\"max\" must lie at least 2 m beyond \"min\" on every axis"},
        {"cage = { position", "bounds = { min = [-9, -9, -9], mxa = [9, 9, 9] }\ncage = { position",
         "unknown key \"mxa\" (did you mean max?)"},
        {"cage = { position", "bounds = { min = [-9, -9, -9], max = [9, 9, 1e6] }\ncage = { position", "\"max\""},
        {"cage = { position", "bounds = { min = [-9, -9, 2], max = [9, 9, 9] }\ncage = { position",
         "the player starts outside the level's bounds"},
        // Where the level is dived, what a win is worth, how its fish differ in size.
        {"cage = { position", "place = { biome = \"sand_flat\" }\ncage = { position",
         "unknown biome \"sand_flat\" (did you mean sand_flats?)"},
        {"cage = { position", "place = { biome = \"jungle\" }\ncage = { position",
         "unknown biome \"jungle\" (one of reef, sand_flats, lagoon, open_blue, kelp_forest, reef_wall, wreck, cave, "
         "dusk)"},
        {"cage = { position", "place = { visibilty = 30 }\ncage = { position",
         "unknown key \"visibilty\" (did you mean visibility?)"},
        {"cage = { position", "place = { biome = \"cave\", sede = 4 }\ncage = { position",
         "unknown key \"sede\" (did you mean seed?)"},
        {"cage = { position", "place = { seed = -1 }\ncage = { position", "\"seed\" must not be negative"},
        {"cage = { position", "place = { depth = 1 }\ncage = { position", "\"depth\" must be at least 2"},
        {"cage = { position", "place = { depth = 900 }\ncage = { position", "\"depth\" must be at most 200"},
        {"cage = { position", "place = { water = [0.1, 1.5, 0.2] }\ncage = { position", "\"water\""},
        {"cage = { position", "place = { visibility = 1 }\ncage = { position", "\"visibility\" must be at least 3"},
        {"cage = { position", "place = { light = 2.5 }\ncage = { position", "\"light\" must be at most 2"},
        {"cage = { position", "place = { shafts = -1 }\ncage = { position", "\"shafts\" must not be negative"},
        {"cage = { position", "place = { shaft_color = [1, 1, 1] }\ncage = { position",
         "unknown key \"shaft_color\" (did you mean shaft_colour?)"},
        {"cage = { position",
         "place = { depth = 20 }\nbounds = { min = [-9, -9, -9], max = [9, 9, 9] }\ncage = { position",
         "the floor's depth is given twice"},
        {"player = { position = [0, 0, 0]", "place = { depth = 20 }\nplayer = { position = [0, -30, 0]",
         "the player starts below the sand of the place's depth"},
        {"cage = { position", "stars = { two = 0.6, three = 0.5 }\ncage = { position",
         "\"three\" must ask for at least the time left that \"two\" does"},
        {"cage = { position", "stars = { acuracy = 0.5 }\ncage = { position",
         "unknown key \"acuracy\" (did you mean accuracy?)"},
        {"cage = { position", "stars = { accuracy = 1.5 }\ncage = { position", "\"accuracy\" must be at most 1"},
        {"cage = { position", "coins = -1\ncage = { position", "\"coins\" must not be negative"},
        {"cage = { position", "coin = 5\ncage = { position", "unknown key \"coin\" (did you mean coins?)"},
        {"radius = 4", "radius = 4\nsizes = [1.2, 0.8]", "\"sizes\" runs from the smallest to the largest"},
        {"radius = 4", "radius = 4\nsizes = [0.2, 1]", "\"sizes\""},
        {"radius = 4", "radius = 4\nsize = [0.9, 1.1]", "unknown key \"size\" (did you mean sizes?)"},
        {"radius = 4", "radius = 4\nown_holes = true", "only fish that keep a hole (eels) keep holes of their own"},
        {"radius = 4", "radius = 4\nown_hole = true", "unknown key \"own_hole\" (did you mean own_holes?)"},
    };
    for (const Case& c : cases) {
        std::string level = level_text();
        // Replaces the first match only. The from text must occur in level_text, because find
        // would otherwise return npos and replace would throw.
        level.replace(level.find(c.from), c.from.size(), c.to);
        test::TempDir dir;
        try {
            load_levels(write(dir, levels(8, 0, level)));
            ADD_FAILURE() << c.to;
        } catch (const DataError& e) {
            // Only the reason is compared here. The place in the file is left open, since the
            // replacements add differing numbers of lines.
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

TEST(LevelData, FishBeyondWhatALevelCanHoldAreRefusedAtTheirLine) {
    // Each level_text() is 17 lines; in level 1 "count" is line 15, "total_Fish" line 7.
    const std::string max = std::to_string(kMaxFishPerLevel);
    // The smallest count that must be refused. The test ends by loading exactly the cap, so both
    // sides of the limit are covered.
    const std::string over = std::to_string(kMaxFishPerLevel + 1);
    // A little over half the cap, legal for a single school. Two such schools exceed the level's
    // limit together: with a cap of 100 they would be 51 + 51 = 102.
    const std::string half = std::to_string(kMaxFishPerLevel / 2 + 1);
    const std::string second_school =
        "[[level.school]]\nkind = \"eel\"\ncount = " + half + "\ncenter = [0, 0, 0]\nradius = 1\n";
    struct Case {
        std::string from, to, extra;
        std::string message;  // after "file:"
    };
    // Several values are chosen to look harmless once narrowed. 4294967299 is 2^32 + 3 and would
    // wrap to a count of 3, 4294967298 to 2 fish and 4294967356 to 60 seconds, so the range must
    // be checked before the conversion to 32 bits. 1e39 does not fit a float, and 1e9 is a TOML
    // float, so it is refused by type despite its whole value.
    const Case cases[] = {
        {"count = 3", "count = " + over, "", "15: \"count\" must be at most " + max},
        {"count = 3", "count = 1000000000", "", "15: \"count\" must be at most " + max},
        {"count = 3", "count = 1e9", "", "15: \"count\" must be a whole number"},
        {"count = 3", "count = 4294967299", "", "15: \"count\" must be at most " + max},
        {"count = 3", "count = " + half, second_school,
         "20: the level's schools hold " + std::to_string(2 * (kMaxFishPerLevel / 2 + 1)) + " fish, more than the " +
             max + " a level can hold"},
        {"total_Fish = 2", "total_Fish = " + over, "", "7: \"total_Fish\" must be at most " + max},
        {"total_Fish = 2", "total_Fish = 4294967298", "", "7: \"total_Fish\" must be at most " + max},
        {"total_Time = 60", "total_Time = 4294967356", "", "6: \"total_Time\" must be at most 3600"},
        {"radius = 4", "radius = 1e300", "", "17: \"radius\" must be at most 1000"},
        {"center = [0, -2, 10]", "center = [1e300, -2, 10]", "", "16: \"center\" must be [x, y, z] of numbers from"},
        {"rotation = [0, 0, 0] }\ncamera", "rotation = [0, 1e39, 0] }\ncamera", "",
         "10: \"rotation\" must be [x, y, z] of numbers from -360 to 360"},
    };
    for (const Case& c : cases) {
        std::string level = level_text();
        level.replace(level.find(c.from), c.from.size(), c.to);
        level += c.extra;
        test::TempDir dir;
        // The edited level comes first, so the expected lines are those of level_text itself. The
        // seven valid ones after it make up the required eight.
        const std::string path = write(dir, level + levels(7));
        const std::string error = test::data_error([&] { load_levels(path); });
        // rfind with position 0 can match only at the start, so the message has to begin with path
        // and line. What follows the expected text is left open.
        EXPECT_EQ(error.rfind(path + ":" + c.message, 0), 0u) << c.to << ": " << error;
    }
    // Exactly the cap is a level the game can play.
    std::string full = level_text();
    full.replace(full.find("count = 3"), 9, "count = " + max);
    test::TempDir dir;
    EXPECT_EQ(load_levels(write(dir, full + levels(7)))[0].schools[0].count, kMaxFishPerLevel);
}

TEST(LevelData, ALevelsFileIsBoundedAsAWhole) {
    // Nine full levels: the ninth school tips the file over what a level scene builds.
    std::string full = level_text();
    // Every level is filled to its own cap and no further, so only the total over the file can be
    // at fault. The error belongs to the ninth school's count, on 8 * 17 + 15 = 151.
    full.replace(full.find("count = 3"), 9, "count = " + std::to_string(kMaxFishPerLevel));
    std::string nine;
    for (int i = 0; i < 9; ++i) nine += full;
    std::string many;
    // The <= writes kMaxLevels + 1 tables, one more than allowed. The first surplus table starts
    // right after kMaxLevels * 17 lines.
    for (std::size_t i = 0; i <= kMaxLevels; ++i) many += level_text();
    struct Case {
        std::string text;
        std::string message;  // after "file:"
    };
    const Case cases[] = {
        {nine, std::to_string(8 * 17 + 15) + ": the levels hold " + std::to_string(9 * kMaxFishPerLevel) +
                   " fish in all, more than the " + std::to_string(kMaxFishPerFile) + " a level scene can hold"},
        {many, std::to_string(kMaxLevels * 17 + 1) + ": at most " + std::to_string(kMaxLevels) + " [[level]] tables"},
    };
    for (const Case& c : cases) {
        test::TempDir dir;
        const std::string path = write(dir, c.text);
        // Passing nullopt lifts the demand for exactly eight levels that the default call makes.
        // With it in force, both files would be refused for their number of tables before these
        // limits could show.
        EXPECT_EQ(test::data_error([&] { load_levels(path, std::nullopt); }), path + ":" + c.message);
    }
}

TEST(LevelData, CountingFishNeverWrapsAround) {
    LevelData level;
    level.currentLevelKillFishType = LevelModels::killFishType::mix;
    // Two schools of INT_MAX fish add up to 4294967294, which would wrap to -2 in a 32-bit int.
    // The mix target makes both kinds count.
    level.schools = {{CreatureDamage::Kind::shark, INT_MAX, {}, 1.0f}, {CreatureDamage::Kind::eel, INT_MAX, {}, 1.0f}};
    // The LL suffix makes the expected product 64 bits wide, so the comparison itself does not
    // overflow.
    EXPECT_EQ(level.countable_fish(), 2LL * INT_MAX);
    // The largest target an int can hold. A total wrapped to -2 would fall short of it and the
    // level would be called unwinnable, although it has twice the fish needed.
    level.total_Fish = INT_MAX;
    EXPECT_FALSE(level.unwinnable().has_value()) << "enough fish, not a negative total";
}

TEST(LevelData, ALevelThatCannotBeWonIsRefusedAtItsTarget) {
    // Level 5 (index 4) starts on line 4 * 17 + 1; its "total_Fish" is line 7 of it.
    const std::string at = std::to_string(4 * 17 + 7) + ": ";
    struct Case {
        std::string to, kind;
        std::string message;  // after "file:"
    };
    // A target of 0 needs a rule of its own, since any school would satisfy it by number. The eel
    // case has three fish in the water but none of the wanted kind, so it is counted as 0 and not
    // 3.
    const Case cases[] = {
        {"total_Fish = 0", "shark",
         at + "\"total_Fish\" must be at least 1: a level without a fish to spear is never won"},
        {"total_Fish = 5", "shark",
         at + "\"total_Fish\" is 5 but the level's schools hold only 3 fish of the kind it wants (shark)"},
        {"total_Fish = 1", "eel",
         at + "\"total_Fish\" is 1 but the level's schools hold only 0 fish of the kind it wants (shark)"},
    };
    for (const Case& c : cases) {
        std::string level = level_text("", c.kind);
        level.replace(level.find("total_Fish = 2"), 14, c.to);
        test::TempDir dir;
        const std::string path = write(dir, levels(8, 4, level));
        // The complete message is compared, including the line: the target of level 5 is on 4 * 17
        // + 7 = 75.
        EXPECT_EQ(test::data_error([&] { load_levels(path); }), path + ":" + c.message) << c.to;
    }
    // A mix level counts every kind; exactly as many fish as the target is winnable.
    std::string mix = level_text("", "eel");
    const std::string wanted = "currentLevelKillFishType = \"shark\"";
    mix.replace(mix.find(wanted), wanted.size(), "currentLevelKillFishType = \"mix\"");
    // Three eels against a target of 3: the level is winnable only if mix accepts eels and the
    // comparison allows equality.
    mix.replace(mix.find("total_Fish = 2"), 14, "total_Fish = 3");
    test::TempDir dir;
    EXPECT_EQ(load_levels(write(dir, levels(8, 4, mix)))[4].total_Fish, 3);
}

TEST(LevelData, CutScenesTreasureAndBoundsAreOptionalKeys) {
    std::string level = level_text(
        "treasure = { position = [4, -9, 20], rotation = [0, 90, 0] }\n"
        "anchorLine = { position = [1, -14, 2], height = 10 }\n"
        "bounds = { min = [-30, -20, -30], max = [30, 1, 40] }\n");
    level.replace(level.find("cutSceneBool = false"), 20, "cutSceneBool = true");
    test::TempDir dir;
    // Only index 2 carries the optional keys. Index 0 is plain and serves below to show what a
    // level holds when they are left out.
    const auto loaded = load_levels(write(dir, levels(8, 2, level)));
    EXPECT_TRUE(loaded[2].cutSceneBool) << "a cut-scene level loads: the cage cut scene opens its objective";
    ASSERT_TRUE(loaded[2].treasure.has_value());
    EXPECT_EQ(loaded[2].treasure->position, (Vec3{4, -9, 20}));
    EXPECT_FALSE(loaded[0].treasure.has_value()) << "no treasure key, no chest";
    ASSERT_TRUE(loaded[2].anchorLine.has_value());
    EXPECT_EQ(loaded[2].anchorLine->foot, (Vec3{1, -14, 2}));
    EXPECT_FLOAT_EQ(loaded[2].anchorLine->height, 10.0f);
    EXPECT_FALSE(loaded[0].anchorLine.has_value());
    EXPECT_EQ(loaded[2].bounds.min, (Vec3{-30, -20, -30}));
    // The surface is the upper y limit of the bounds, here the 1 from max = [30, 1, 40].
    EXPECT_FLOAT_EQ(loaded[2].bounds.surface(), 1.0f);
    // A level without the key keeps the values of a default-constructed ReefBounds, so changing
    // those defaults moves the limits of all such levels.
    EXPECT_EQ(loaded[0].bounds.max, ReefBounds{}.max) << "no bounds key, the shipped reef's";
}

// The shipped levels as designed: every hunt type, strict levels, the cage cut scene, a
// chest, sharks wherever sharks attack, enough wanted fish, and harder as they go.
TEST(LevelData, TheShippedLevelsAreDesignedToBePlayed) {
    const auto levels = load_levels(find_data_dir() + "/levels.toml");
    // These flags gather over all levels and are checked after the loop, because one level with
    // the feature is enough. The rules that bind each level are checked inside it.
    bool types[3] = {}, strict = false, cut_scene = false, chest = false;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const LevelData& l = levels[i];
        // The enum's value is used as an index, so a new hunt type needs a larger array here and
        // another term in the check at the end.
        types[static_cast<int>(l.currentLevelType)] = true;
        strict = strict || l.killOnly_currentLevelKillFishType_Bool;
        cut_scene = cut_scene || (l.cutSceneBool && l.inCage);
        chest = chest || l.treasure.has_value();
        // Asks for one fish more than the loader does, which accepts a target equal to the count.
        // A level edited to an exact match would load but fail here.
        EXPECT_GE(l.countable_fish(), l.total_Fish + 1) << "level " << i + 1 << ": a spare fish to miss";
        if (l.currentLevelType == LevelModels::levelType::Shark) {
            bool sharks = false;
            for (const SchoolData& s : l.schools)
                sharks = sharks || (s.kind == CreatureDamage::Kind::shark && s.count > 0);
            EXPECT_TRUE(sharks) << "level " << i + 1 << " is a Shark level without sharks";
        }
    }
    // Harder as they go: less time per wanted fish at the end than at the start, and the
    // first two levels forgive a wrong kill.
    const auto seconds_per_fish = [](const LevelData& l) { return static_cast<double>(l.total_Time) / l.total_Fish; };
    // The first level must allow over 20 percent more time per fish than the last: with 30 s at
    // the end, more than 36 s at the start. Levels in between are not compared.
    EXPECT_GT(seconds_per_fish(levels.front()), seconds_per_fish(levels.back()) * 1.2);
    EXPECT_FALSE(levels[0].killOnly_currentLevelKillFishType_Bool || levels[1].killOnly_currentLevelKillFishType_Bool);
    EXPECT_TRUE(types[0] && types[1] && types[2]) << "every hunt type";
    EXPECT_TRUE(strict);
    EXPECT_TRUE(cut_scene) << "a cage level opening with its cut scene";
    EXPECT_TRUE(chest);
}

TEST(LevelData, FishKindNamesRoundTrip) {
    // Walks the kinds by number, so the enumerators must run from 0 to kKindCount - 1 without
    // gaps. Each kind needs a name that leads back to itself, which also fails if two share one.
    for (int k = 0; k < CreatureDamage::kKindCount; ++k) {
        const auto kind = static_cast<CreatureDamage::Kind>(k);
        EXPECT_EQ(creature_kind_named(creature_kind_name(kind)), kind);
    }
    // mix is valid as a level's target but is no kind of fish, so the lookup must come back empty.
    // This is what refuses a school of mix.
    EXPECT_FALSE(creature_kind_named("mix"));
    EXPECT_FALSE(creature_kind_named("Shark")) << "names are case-sensitive";
}

}  // namespace
}  // namespace rh
