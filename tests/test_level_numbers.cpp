// Level numbers at the level's end: the last level comes from the level data, and
// stored numbers at the edge of int neither wrap nor crash.
#include <gtest/gtest.h>

#include <limits>

#include "level/LevelProgress.hpp"
#include "platform/Scene.hpp"
#include "support/LevelFixture.hpp"

namespace rh {
namespace {

using test::LevelFixture;

constexpr int kIntMax = std::numeric_limits<int>::max();

TEST(LevelNumbers, ALevelsFileOfThreeEndsAtItsThirdLevel) {
    test::TempDir dir;
    // The file holds the first three levels, so level 3 is the last one although the full data
    // goes further.
    const std::string three = test::write_first_levels(dir, 3);
    struct Case {
        int level;
        bool next_shown;       // else Home
        int scene_after_next;  // 0: back to the splash and the level selection
        int selected_after_next;
    };
    const int level_scene = 2;
    const Case cases[] = {{1, true, level_scene, 2}, {2, true, level_scene, 3}, {3, false, 0, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        LevelFixture f(c.level, three);
        Gameplay_Script_Handler& gp = f.controller();
        ASSERT_EQ(gp.last_level(), 3);
        f.start_hunting();
        gp.level_complete_dailoug();
        EXPECT_EQ(gp.NextBtn->active_self(), c.next_shown);
        EXPECT_EQ(gp.HomeBtn->active_self(), !c.next_shown);
        // Pressed on level 3 too, where the button is hidden: it then goes to scene 0 and leaves
        // Selected_level at 3.
        gp.next_button_pressed();
        f.seconds(1.0 / 60.0);
        EXPECT_EQ(current_scene_index(), c.scene_after_next);
        EXPECT_EQ(f.prefs().get_int("Selected_level"), c.selected_after_next);
        EXPECT_EQ(f.prefs().has_key("Coming_From_GP"), !c.next_shown);
    }
}

TEST(LevelNumbers, AStoredNumberPastAShortFilePlaysLevelOne) {
    test::TempDir dir;
    // 4 is a level in the full data; with three levels in the file it falls outside and is
    // replaced by 1.
    LevelFixture f(4, test::write_first_levels(dir, 3));
    EXPECT_EQ(f.level().game_object().name(), "Level1");
    EXPECT_EQ(f.prefs().get_int("Selected_level"), 1);
}

TEST(LevelNumbers, StoredNumbersAtTheTopOfIntDoNotWrap) {
    // Another process may write the store while a level runs; the level end reads it again.
    struct Case {
        int selected, unlocked;
        int unlocked_after;
    };
    // Finishing the newest unlocked level unlocks one more, stopping at the largest int: kIntMax -
    // 1 gives kIntMax, and kIntMax stays. With 3 unlocked and kIntMax selected the two differ, so
    // 3 is left alone.
    const Case cases[] = {
        {kIntMax, kIntMax, kIntMax},
        {kIntMax - 1, kIntMax - 1, kIntMax},
        {kIntMax, 3, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.selected);
        LevelFixture f(1);
        f.start_hunting();
        // Written after the start, so the start-up check that replaces a bad number with 1 has
        // already passed.
        f.prefs().set_int("Selected_level", c.selected);
        f.prefs().set_int("unlockLevel", c.unlocked);
        Gameplay_Script_Handler& gp = f.controller();
        gp.level_complete_dailoug();
        EXPECT_EQ(f.prefs().get_int("unlockLevel"), c.unlocked_after);
        // The field follows the store only when the two numbers match; otherwise it keeps the 1 it
        // had from the start.
        EXPECT_EQ(gp.unlockedLevel_Prefs, c.unlocked == c.selected ? c.unlocked_after : 1);
        EXPECT_TRUE(gp.NextBtn->active_self()) << "not the last level";
        gp.next_button_pressed();
        EXPECT_EQ(f.prefs().get_int("Selected_level"), LevelProgress::following_level(c.selected));
        EXPECT_GT(f.prefs().get_int("Selected_level"), 0);
        f.seconds(1.0 / 60.0);
        EXPECT_EQ(f.level().game_object().name(), "Level1") << "a number with no level plays level 1";
    }
}

TEST(LevelNumbers, TheFollowingLevel) {
    const std::pair<int, int> cases[] = {{1, 2}, {8, 9}, {-5, -4}, {kIntMax - 1, kIntMax}, {kIntMax, kIntMax}};
    // Adds one with no lower limit, so -5 gives -4, but holds at kIntMax, where adding one would
    // be undefined overflow.
    for (const auto& [stored, next] : cases) EXPECT_EQ(LevelProgress::following_level(stored), next);
}

}  // namespace
}  // namespace rh
