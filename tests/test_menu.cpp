/*
 * Runs the menu through MenuFixture, whose callback fills the preference store before the menu
 * starts, then calls the menu's handlers directly and checks the cards on show, the stored keys
 * and the ad, quality, audio and scene state. Cards are counted from 0, while the stored
 * Selected_level counts from 1, so card 7 is stored as 8. Volumes and the unlocked count are
 * brought into range for use while the store keeps the raw value, but a selection that has no card
 * is overwritten. Timed effects appear only after seconds() has moved the game on.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include "engine/DebugLog.hpp"
#include "state/GamePrefs.hpp"
#include "platform/Audio.hpp"
#include "platform/Quality.hpp"
#include "platform/Time.hpp"
#include "shell/SoundManager_Script.hpp"
#include "support/LevelFixture.hpp"
#include "support/MenuFixture.hpp"

namespace rh {
namespace {

using test::MenuFixture;

// Cards of the full game, so the last card has index 7. The test with the shorter levels file does
// not use it.
constexpr int kCards = 8;

// The fallback of -1000 is a value no test here expects, so a missing key fails the comparison
// instead of passing as 0 or -1.
int stored_int(PrefStore& p, const char* key) { return p.get_int(key, -1000); }

// A player who has answered the consent and the notice: the ads have started.
void answered(PrefStore& p) {
    p.set_int("ConsentValue", 2);
    p.set_int("GDRPEnable", 1);
}

TEST(Menu, CarouselStepsWrapAroundFromEachEnd) {
    struct Case {
        const char* name;
        int start_card;  // via Selected_level before entering
        // 'R' steps right; any other character steps left.
        std::vector<char> steps;
        int card_after;
    };
    // clang-format off
    const std::vector<Case> cases = {
        {"right from the first card", 0, {'R'}, 1},
        {"left from the first card wraps to the last", 0, {'L'}, kCards - 1},
        {"right from the last card wraps to the first", kCards - 1, {'R'}, 0},
        {"left from the last card", kCards - 1, {'L'}, kCards - 2},
        {"a full turn to the right comes home", 0, std::vector<char>(kCards, 'R'), 0},
        {"right then left undoes it", 3, {'R', 'L'}, 3},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MenuFixture f([&](PrefStore& p) {
            p.set_int("Selected_level", c.start_card + 1);
            // A count of 9 leaves no card locked, so these cases look at the stepping alone.
            p.set_int("unlockLevel", 9);
        });
        f.menu().playButton();
        // An assertion that ends the test, because the steps prove nothing if they begin on the
        // wrong card.
        ASSERT_EQ(f.shown_cards(), std::vector<int>{c.start_card});
        for (char s : c.steps) s == 'R' ? f.menu().rightArrow() : f.menu().leftArrow();
        // Comparing the whole list also catches a previous card that stayed visible beside the new
        // one.
        EXPECT_EQ(f.shown_cards(), std::vector<int>{c.card_after});
        EXPECT_EQ(f.menu().Levelcounter, c.card_after);
        // The step itself must write the selection: left from card 0 gives a Levelcounter of 7 and
        // a stored 8.
        EXPECT_EQ(stored_int(f.prefs(), "Selected_level"), c.card_after + 1);
    }
}

TEST(Menu, LockOverlaysFollowTheUnlockedCount) {
    // Stored count → cards that keep their lock; a count below 1 is read as 1, one above the
    // cards unlocks them all, and the store keeps what it holds either way.
    struct Case {
        int stored;
        int usable;
    };
    // The usable count runs from 1 to 9, one more than the cards, so 250 is read as 9 and -5 as 1.
    const std::vector<Case> cases = {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5},  {6, 6},
                                     {7, 7}, {8, 8}, {9, 9}, {0, 1}, {-5, 1}, {250, 9}};
    for (const Case& c : cases) {
        SCOPED_TRACE("unlockLevel " + std::to_string(c.stored));
        MenuFixture f([&](PrefStore& p) { p.set_int("unlockLevel", c.stored); });
        f.menu().playButton();
        std::vector<int> locked;
        // A usable count of 3 leaves cards 3 to 7 locked; with 8 or 9 the loop adds nothing and no
        // lock may show.
        for (int i = c.usable; i < kCards; ++i) locked.push_back(i);
        EXPECT_EQ(f.locked_cards(), locked);
        // The menu's own copy holds the limited count while the store keeps the raw one: for 250
        // these are 9 and 250.
        EXPECT_EQ(f.menu().playerPrefUnlockValue, c.usable);
        EXPECT_EQ(stored_int(f.prefs(), "unlockLevel"), c.stored);
        // Stepping onto each card: Play only where the level is unlocked.
        for (int card = 1; card <= kCards; ++card) {
            // Eight steps make one full turn, so each card is visited once, wherever the carousel
            // began. The level therefore comes from Levelcounter and not from the loop's count.
            f.menu().rightArrow();
            const int level = f.menu().Levelcounter + 1;
            EXPECT_EQ(f.play_interactable(), level <= c.usable) << "level " << level;
            EXPECT_EQ(f.watch_shown(), level > c.usable) << "level " << level;
        }
    }
}

TEST(Menu, AShorterLevelsFileNeverLowersTheStoredProgress) {
    // All eight levels won, then a start with three: every card is open, and the eight stay
    // earned for the next start with the full game, whatever the player does here.
    test::TempDir levels;
    // The folder is declared outside the loop so that the levels file outlasts each fixture that
    // reads it.
    const std::string three = test::write_first_levels(levels, 3);
    // With three levels, 4 is the smallest count above the cards. The largest int leaves no room
    // to add one, so a reward that raised the count regardless would overflow.
    for (const int stored : {9, 4, 250, std::numeric_limits<int>::max()}) {
        SCOPED_TRACE(stored);
        MenuFixture f([&](PrefStore& p) { p.set_int("unlockLevel", stored); }, three);
        f.seconds(1.5);  // a rewarded video is in stock
        f.menu().playButton();
        EXPECT_EQ(f.locked_cards(), std::vector<int>{});
        // Three cards, so three steps are a full turn.
        for (int step = 0; step < 3; ++step) {
            f.menu().rightArrow();
            EXPECT_TRUE(f.play_interactable());
            EXPECT_FALSE(f.watch_shown());
        }
        // The reward handler is called directly, with no video played. Leaving and entering the
        // selection again follows, so the check on the store covers the reward and both
        // transitions.
        f.menu().RewardedVideoComplete();  // a reward on a game with nothing left to unlock
        f.menu().backButton();
        f.menu().playButton();
        EXPECT_EQ(stored_int(f.prefs(), "unlockLevel"), stored);
    }
}

TEST(Menu, AStoredSelectionTheCarouselCannotShowBecomesTheCardOnShow) {
    // Values on both sides of the valid 1 to 8; 9 is the first one past the last card.
    const int stored[] = {0, -1, 9, 42, std::numeric_limits<int>::max()};
    for (int s : stored) {
        SCOPED_TRACE(s);
        MenuFixture f([&](PrefStore& p) { p.set_int("Selected_level", s); });
        f.menu().playButton();
        EXPECT_EQ(f.shown_cards(), std::vector<int>{0});
        // Unlike an unlocked count out of range, which stays as stored, the selection is rewritten
        // to match the card on show.
        EXPECT_EQ(stored_int(f.prefs(), "Selected_level"), 1);
        EXPECT_TRUE(f.play_interactable());
    }
    // Selection 5 is card 4, which exists, so it is shown as stored even though only four levels
    // are open. Only Play is held back.
    MenuFixture locked([](PrefStore& p) {
        p.set_int("Selected_level", 5);
        p.set_int("unlockLevel", 4);
    });
    locked.menu().playButton();
    EXPECT_EQ(locked.shown_cards(), std::vector<int>{4});
    EXPECT_FALSE(locked.play_interactable()) << "a stored choice beyond the unlocked levels cannot be played";
}

TEST(Menu, MainMenuInterstitialAlternatesItsLogLineAndShowsOncePerVisit) {
    // ChartBoastPart at 1 means an interstitial is due; showing it puts the key back to 0, which
    // is why the second call below shows nothing.
    MenuFixture f([](PrefStore& p) { p.set_int("ChartBoastPart", 1); });
    DebugLog& log = DebugLog::instance();
    f.menu().showMainMenuAds();
    EXPECT_TRUE(log.contains("Calling 1st TesselORVUtills.showAd = 1"));
    // MM_Ad_Call flips between 1 and 0 with each ad shown and selects the "1st" or "2nd" log line.
    // The ad number stays 1 in both.
    EXPECT_EQ(stored_int(f.prefs(), "MM_Ad_Call"), 1);
    EXPECT_EQ(stored_int(f.prefs(), "ChartBoastPart"), 0);
    f.menu().showMainMenuAds();  // nothing due any more
    EXPECT_EQ(f.ads().record().interstitials, std::vector<int>{1});
    // Makes an ad due again, as a further visit would.
    f.prefs().set_int("ChartBoastPart", 1);
    f.menu().showMainMenuAds();
    EXPECT_TRUE(log.contains("Calling 2nd TesselORVUtills.showAd = 1"));
    EXPECT_EQ(stored_int(f.prefs(), "MM_Ad_Call"), 0);
    EXPECT_EQ(f.ads().record().interstitials, (std::vector<int>{1, 1}));
}

TEST(Menu, ARewardedVideoUnlocksOneLevelHoweverOftenItWasAskedFor) {
    MenuFixture f(answered);
    f.seconds(1.5);  // a rewarded video is in stock
    f.menu().playButton();
    f.menu().rightArrow();
    // The second request comes while the first is still open. It must not add another subscriber,
    // or one finished video would unlock two levels.
    f.menu().watch_Video_toUnlockNextLevel();
    f.menu().watch_Video_toUnlockNextLevel();
    EXPECT_EQ(f.ads().completed_subscriber_count(), 1u);
    ASSERT_TRUE(f.ads().rewarded_showing());
    f.ads().finish_rewarded();
    f.seconds(0.1);
    // Nothing was stored before, which counts as one open level, so one reward makes it 2: cards 0
    // and 1 are open and 2 to 7 stay locked.
    EXPECT_EQ(stored_int(f.prefs(), "unlockLevel"), 2);
    EXPECT_EQ(f.locked_cards(), (std::vector<int>{2, 3, 4, 5, 6, 7}));
}

TEST(Menu, NoRewardedVideoShowsTheToastAndChangesNothing) {
    MenuFixture f;
    f.ads().set_rewarded_fill(false);
    f.menu().playButton();
    f.menu().rightArrow();
    f.menu().watch_Video_toUnlockNextLevel();
    // Compared character for character, so the text here has to match the menu's string exactly.
    EXPECT_EQ(f.game().local_services().native().last_toast(), "No Video is Availble, Please Try Later.");
    // The key must not exist at all: neither opening the selection nor the failed request may
    // store a default count.
    EXPECT_FALSE(f.prefs().has_key("unlockLevel"));
    EXPECT_TRUE(f.watch_shown());
}

TEST(Menu, QualityChoicesSetLevelSyncAntialiasingAndTheirCheckMark) {
    struct Case {
        int choice;
        int level, vsync, antialiasing;
        bool low, medium, high;
    };
    MenuFixture f;
    const int launch = QualitySettings::level();
    EXPECT_EQ(launch, 3);
    EXPECT_TRUE(f.menu().mediumCheck->active_self()) << "the launch level's mark shows first";
    // The rows share one fixture and run in order. Choices 0 and 4 expect level 3 and the medium
    // mark only because choice 2 ran just before them, so moving a row changes what is expected.
    // The last row shows that a valid choice still works after the refused ones.
    const std::vector<Case> cases = {
        {3, 5, 0, 1, false, false, true}, {1, 1, 0, 0, true, false, false},
        {2, 3, 0, 0, false, true, false}, {0, 3, 0, 0, false, true, false},  // no such choice: unchanged
        {4, 3, 0, 0, false, true, false}, {3, 5, 0, 1, false, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE("choice " + std::to_string(c.choice));
        f.menu().changeQuality_Settings(c.choice);
        EXPECT_EQ(QualitySettings::level(), c.level);
        EXPECT_EQ(QualitySettings::vsync_count(), c.vsync);
        EXPECT_EQ(QualitySettings::antialiasing(), c.antialiasing);
        EXPECT_EQ(f.menu().lowCheck->active_self(), c.low);
        EXPECT_EQ(f.menu().mediumCheck->active_self(), c.medium);
        EXPECT_EQ(f.menu().highCheck->active_self(), c.high);
    }
}

TEST(Menu, StoredVolumesOutsideTheirRangeAreClampedWhereUsedAndLeftAsStored) {
    struct Case {
        float stored;
        float used;
    };
    // The range in use is 0 to 1: 7.5 and infinity become 1, and -2 becomes 0.
    const std::vector<Case> cases = {
        {0.25f, 0.25f}, {0.0f, 0.0f}, {7.5f, 1.0f}, {-2.0f, 0.0f}, {std::numeric_limits<float>::infinity(), 1.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        std::optional<PrefValue> stored;
        MenuFixture f([&](PrefStore& p) {
            p.set_float("savedVolume", c.stored);
            p.set_float("savedMusicVolume", c.stored);
            // Taken before the menu starts, so a limited value written back, such as 1.0 over 7.5,
            // would differ. One copy serves both keys because both were given the same number.
            stored = p.get_raw("savedVolume");
        });
        SoundManager_Script* s = SoundManager_Script::_instance.get();
        ASSERT_NE(s, nullptr);
        EXPECT_FLOAT_EQ(AudioListener::volume(), c.used);
        EXPECT_FLOAT_EQ(s->channel(SoundManager_Script::kMusicChannel)->volume, c.used);
        EXPECT_FLOAT_EQ(f.menu().volumeSilder_ref->value, c.used);
        EXPECT_FLOAT_EQ(f.menu().musicSilder_ref->value, c.used);
        // Reading through GamePrefs limits the value too, while get_raw below still sees what was
        // stored.
        EXPECT_FLOAT_EQ(GamePrefs(f.prefs()).get(PrefKeys::savedVolume), c.used);
        // Starting the menu is no choice of the player's: only a slider they move writes.
        EXPECT_EQ(f.prefs().get_raw("savedVolume"), stored);
        EXPECT_EQ(f.prefs().get_raw("savedMusicVolume"), stored);
    }
}

TEST(Menu, TheSoundManagerTakesNoVolumeItCannotPlay) {
    MenuFixture f;
    SoundManager_Script& s = *SoundManager_Script::_instance.get();
    // NaN compares false with every number, so a clamp made of plain comparisons can let it
    // through.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    s.set_AudioListinerVolume(nan);
    s.set_AudioListinerMusic(nan);
    EXPECT_FLOAT_EQ(AudioListener::volume(), 1.0f);
    EXPECT_FLOAT_EQ(s.channel(SoundManager_Script::kMusicChannel)->volume, 1.0f);
    EXPECT_FLOAT_EQ(f.menu().musicSilder_ref->value, 1.0f);
    // The volume is already 1.0, so this holds whether 3.0 is ignored or cut down to the limit.
    s.set_AudioListinerMusic(3.0f);
    EXPECT_FLOAT_EQ(s.channel(SoundManager_Script::kMusicChannel)->volume, 1.0f);
}

TEST(Menu, MovingTheSlidersStoresTheVolumes) {
    MenuFixture f;
    f.menu().volumeSilder_ref->set_value(0.4f);
    f.menu().musicSilder_ref->set_value(0.0f);
    // The fallback of -1 tells a missing key from a stored 0.0, which is a valid volume and must
    // be kept.
    EXPECT_FLOAT_EQ(f.prefs().get_float("savedVolume", -1), 0.4f);
    EXPECT_FLOAT_EQ(f.prefs().get_float("savedMusicVolume", -1), 0.0f);
    EXPECT_FLOAT_EQ(AudioListener::volume(), 0.4f);
}

TEST(Menu, TheSoundManagerOutlivesThreeSceneLoadsAsOneInstance) {
    MenuFixture f;
    SoundManager_Script* first = SoundManager_Script::_instance.get();
    ASSERT_NE(first, nullptr);
    for (const char* scene : {"Level1", "Menu", "Level1", "Menu"}) {
        f.load(scene);
        // The pointer shows that the first manager is still the one in use; the count shows that
        // no second one lives on beside it.
        EXPECT_EQ(SoundManager_Script::_instance.get(), first) << scene;
        EXPECT_EQ(f.game().world().live_component_count("SoundManager_Script"), 1u) << scene;
    }
    const AudioSource* music = first->channel(SoundManager_Script::kMusicChannel);
    // The last scene loaded is the menu, so its music must be back on the channel after the level.
    EXPECT_EQ(music->clip, first->mmSound);
    EXPECT_TRUE(music->is_playing());
}

TEST(Menu, ComingBackFromTheLastLevelOpensTheLevelSelectionOnce) {
    {
        // The key is used up as the menu starts, so the next start opens normally, and an
        // interstitial becomes due. The inner block ends this fixture before the next one is
        // built.
        MenuFixture f([](PrefStore& p) { p.set_string("Coming_From_GP", "Yes"); });
        EXPECT_TRUE(f.menu().inLevelSelection);
        EXPECT_FALSE(f.prefs().has_key("Coming_From_GP"));
        EXPECT_EQ(stored_int(f.prefs(), "ChartBoastPart"), 1);
    }
    // The value is matched with its case: "yes" opens nothing and the key is left in place.
    MenuFixture lower([](PrefStore& p) { p.set_string("Coming_From_GP", "yes"); });
    EXPECT_FALSE(lower.menu().inLevelSelection);
    EXPECT_TRUE(lower.prefs().has_key("Coming_From_GP"));
}

TEST(Menu, PlayShowsTheLoadingOverlayAndOpensTheLevelScene) {
    MenuFixture f;
    // Waits out the five-second overlay of the menu's start, so the one checked below can only
    // come from PlayLevel.
    f.seconds(5.1);
    f.menu().playButton();
    f.menu().PlayLevel();
    EXPECT_TRUE(f.menu().loadingScreenObject->active_self());
    // The scene is checked after one frame at 60 per second, the overlay before any time has
    // passed.
    f.seconds(1.0 / 60.0);
    EXPECT_EQ(current_scene_name(), "Level1");
}

TEST(Menu, TheLoadingOverlayShowsForFiveSecondsWithTheBanner) {
    MenuFixture f(answered);
    EXPECT_TRUE(f.menu().loadingScreenObject->active_self());
    EXPECT_TRUE(f.ads().record().banner_shown);
    // 4.9 seconds and then 0.2 more put one check on each side of the five-second mark.
    f.seconds(4.9);
    EXPECT_TRUE(f.menu().loadingScreenObject->active_self());
    f.seconds(0.2);
    EXPECT_FALSE(f.menu().loadingScreenObject->active_self());
    EXPECT_FLOAT_EQ(Time::time_scale(), 1.0f);
}

}  // namespace
}  // namespace rh
