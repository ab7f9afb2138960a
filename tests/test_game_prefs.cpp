/*
 * Checks typed preferences against a real SQLite store in a temporary directory, and the resetting
 * of a group of static game values. One table pairs each key with its stored name, its value when
 * absent and a value to write, and most of the preference tests walk it. Values go in and out
 * through GamePrefs, while the raw store is read beside it to see what was really kept. The range
 * test goes the other way: it puts numbers straight into the store and reads them through
 * GamePrefs. The log and the static values outlive a single test, so they are cleared or reset
 * before use.
 */
#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include "engine/DebugLog.hpp"
#include "engine/SqlitePrefStore.hpp"
#include "state/GamePrefs.hpp"
#include "state/MyGameConstants.hpp"
#include "state/PrefKeys.hpp"
#include "support/StoreFiles.hpp"
#include "support/TestSupport.hpp"

namespace rh {
namespace {

// Both values must be of the key's own type, since a variant compares its type as well as its
// value: 1 and 1.0f are not equal here. A written value of the wrong type would make std::get
// throw.
struct KeyCase {
    std::string_view name;
    std::variant<IntPref, FloatPref, StringPref> key;
    PrefValue absent;
    PrefValue written;
};

// Built once, on the first call. The rows stand in the order of PrefKeys::all_names, because the
// key table test compares the two index by index.
const std::vector<KeyCase>& game_keys() {
    static const std::vector<KeyCase> keys = {
        {"Selected_level", PrefKeys::Selected_level, 1, 4},
        {"unlockLevel", PrefKeys::unlockLevel, 1, 9},
        {"rateDialoug_show", PrefKeys::rateDialoug_show, 0, 1},
        {"ChartBoastPart", PrefKeys::ChartBoastPart, 0, 1},
        {"MM_Ad_Call", PrefKeys::MM_Ad_Call, 0, 1},
        {"Coming_From_GP", PrefKeys::Coming_From_GP, std::string(), std::string("Yes")},
        {"savedVolume", PrefKeys::savedVolume, 1.0f, 0.35f},
        {"savedMusicVolume", PrefKeys::savedMusicVolume, 1.0f, 0.0f},
        {"ConsentValue", PrefKeys::ConsentValue, 0, 2},
        {"GDRPEnable", PrefKeys::GDRPEnable, 0, 1},
    };
    return keys;
}

// The visit calls get with the key's real type, and the result is wrapped in a PrefValue so that
// int, float and string keys can share one comparison.
PrefValue read(GamePrefs& prefs, const KeyCase& c) {
    return std::visit([&](const auto& key) { return PrefValue(prefs.get(key)); }, c.key);
}

TEST(GamePrefs, KeyTableNamesEachKeyOnce) {
    std::set<std::string_view> names(PrefKeys::all_names.begin(), PrefKeys::all_names.end());
    // The set drops duplicates, so equal sizes mean that no name occurs twice.
    EXPECT_EQ(names.size(), PrefKeys::all_names.size());
    // Must stop the test when it fails: the loop below uses the size of one list to index the
    // other.
    ASSERT_EQ(game_keys().size(), PrefKeys::all_names.size());
    for (std::size_t i = 0; i < game_keys().size(); ++i) {
        const KeyCase& c = game_keys()[i];
        EXPECT_EQ(PrefKeys::all_names[i], c.name);
        std::visit([&](const auto& key) { EXPECT_EQ(key.name, c.name); }, c.key);
    }
}

TEST(GamePrefs, EveryKeyReadsItsAbsentValueOnAFreshInstall) {
    test::TempDir dir;
    auto store = test::open_store(dir.path() / "prefs.sqlite3");
    ASSERT_TRUE(store);
    GamePrefs prefs(*store);
    for (const KeyCase& c : game_keys()) {
        EXPECT_EQ(read(prefs, c), c.absent) << c.name;
        // Asked after the read, so it also shows that reading an absent key does not create it.
        std::visit([&](const auto& key) { EXPECT_FALSE(prefs.has(key)) << c.name; }, c.key);
    }
}

TEST(GamePrefs, WritesLandUnderTheExactKeyWithItsType) {
    test::TempDir dir;
    auto store = test::open_store(dir.path() / "prefs.sqlite3");
    ASSERT_TRUE(store);
    GamePrefs prefs(*store);
    for (const KeyCase& c : game_keys()) {
        std::visit(
            [&](const auto& key) {
                using Value = decltype(prefs.get(key));
                // Value is whatever get returns for this key, which picks the matching alternative
                // out of the row.
                prefs.set(key, std::get<Value>(c.written));
                EXPECT_TRUE(prefs.has(key)) << c.name;
            },
            c.key);
        EXPECT_EQ(read(prefs, c), c.written) << c.name;
        // Bypasses GamePrefs, so a wrong name or type in the store cannot hide behind a matching
        // read. A music volume of 0.0f has to come back as a float, not as the integer 0.
        EXPECT_EQ(store->get_raw(c.name), c.written) << c.name;
    }
    // Erasing has to remove the entry, not store the absent value: savedVolume goes from 0.35 back
    // to 1.0 and the store no longer has the key.
    for (const KeyCase& c : game_keys()) {
        std::visit([&](const auto& key) { prefs.erase(key); }, c.key);
        EXPECT_EQ(read(prefs, c), c.absent) << c.name;
        EXPECT_FALSE(store->has_key(c.name)) << c.name;
    }
}

TEST(GamePrefs, StoredNumbersOutsideTheirKeysRangeAreClampedOrReadAsAbsentWithALogLine) {
    test::TempDir dir;
    auto store = test::open_store(dir.path() / "prefs.sqlite3");
    ASSERT_TRUE(store);
    GamePrefs prefs(*store);
    struct Case {
        KeyCase key;
        PrefValue stored;
        PrefValue read;
        bool logged;
    };
    // Out of range has two outcomes. A rateDialoug_show of 5 is clamped to 1, the nearest allowed
    // value, but a ConsentValue of 7 reads as 0, its absent value, and not as 2.
    const std::vector<Case> cases = {
        {{"unlockLevel", PrefKeys::unlockLevel, 1, 0}, -4, 1, true},
        {{"unlockLevel", PrefKeys::unlockLevel, 1, 0}, INT_MAX, INT_MAX, false},
        {{"unlockLevel", PrefKeys::unlockLevel, 1, 0}, 9, 9, false},
        {{"Selected_level", PrefKeys::Selected_level, 1, 0}, -3, -3, false},  // the level scene repairs it
        {{"rateDialoug_show", PrefKeys::rateDialoug_show, 0, 0}, 5, 1, true},
        {{"ChartBoastPart", PrefKeys::ChartBoastPart, 0, 0}, -1, 0, true},
        {{"MM_Ad_Call", PrefKeys::MM_Ad_Call, 0, 0}, 2, 1, true},
        {{"ConsentValue", PrefKeys::ConsentValue, 0, 0}, 7, 0, true},  // asked again, never taken as accepted
        {{"ConsentValue", PrefKeys::ConsentValue, 0, 0}, 2, 2, false},
        {{"GDRPEnable", PrefKeys::GDRPEnable, 0, 0}, -2, 0, true},
        {{"savedVolume", PrefKeys::savedVolume, 1.0f, 0.0f}, 2.5f, 1.0f, true},
        {{"savedMusicVolume", PrefKeys::savedMusicVolume, 1.0f, 0.0f}, -0.5f, 0.0f, true},
        {{"savedMusicVolume", PrefKeys::savedMusicVolume, 1.0f, 0.0f}, 0.5f, 0.5f, false},
    };
    for (const Case& c : cases) {
        const std::string name(c.key.name);
        // Keys recur in the list. The line logged for unlockLevel at -4 would otherwise still be
        // there when INT_MAX is expected to log nothing.
        DebugLog::instance().clear();
        // Writes through the store itself, so no check in GamePrefs sees the number before the
        // read. The variant holds one type, so at most one of these two lines writes.
        if (const int* i = std::get_if<int>(&c.stored)) store->set_int(name, *i);
        if (const float* f = std::get_if<float>(&c.stored)) store->set_float(name, *f);
        EXPECT_EQ(read(prefs, c.key), c.read) << name;
        EXPECT_EQ(DebugLog::instance().contains("prefs: " + name + " holds "), c.logged) << name;
        EXPECT_EQ(store->get_raw(name), c.stored) << name << ": a read changes nothing stored";
    }
}

TEST(MyGameConstants, StartValuesComeBackOnReset) {
    using Controls = MyGameConstants::ControlState;
    // Fixes the enum's size and numbers at compile time, so reordering its names breaks the build.
    static_assert(sizeof(Controls) == 4);
    static_assert(static_cast<int>(Controls::sharkControls) == 0 && static_cast<int>(Controls::IslandControls) == 1 &&
                  static_cast<int>(Controls::MixhuntingControls) == 2);
    const auto expect_start_values = [] {
        EXPECT_EQ(MyGameConstants::Total_Fish_To_Be_Killed, 0);
        EXPECT_EQ(MyGameConstants::total_Enemies, 0);
        EXPECT_EQ(MyGameConstants::enemyHealth, 0);
        EXPECT_EQ(MyGameConstants::currentControls, Controls::sharkControls);
        EXPECT_TRUE(MyGameConstants::buttons_Visible);
    };
    // An earlier test in the same process may have changed these statics, so the first check needs
    // a reset too.
    MyGameConstants::reset_statics();
    expect_start_values();
    // Each value is moved off its start value, so a reset that forgets one of them is caught.
    MyGameConstants::Total_Fish_To_Be_Killed = 12;
    MyGameConstants::total_Enemies = 12;
    MyGameConstants::enemyHealth = 3;
    MyGameConstants::currentControls = Controls::MixhuntingControls;
    MyGameConstants::buttons_Visible = false;
    MyGameConstants::reset_statics();
    expect_start_values();
}

}  // namespace
}  // namespace rh
