/*
 * Checks how a level starts from its data, counts kills and reaches a single end. Most tests build
 * a LevelFixture for a stored level number, let simulated seconds pass, kill fish through
 * CreatureDamage or call the controller's dialog and button methods, then read the dialogs, texts
 * and stored preferences. A death travels from the fish to the level's count, the on-screen
 * counter and the preview's marker. MyGameConstants, DebugLog and the preview's _instance are
 * shared state, so the log is cleared before it is searched. The time formatting and the fish
 * numbering rules are called directly, without a level.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <vector>

#include "engine/DebugLog.hpp"
#include "state/MyGameConstants.hpp"
#include "level/TimeScript.hpp"
#include "platform/Time.hpp"
#include "platform/Ui.hpp"
#include "kit/CreatureDamage.hpp"
#include "presentation/DialogueFalseScript.hpp"
#include "presentation/ObjectiveDialougVideo.hpp"
#include "app/DataDir.hpp"
#include "content/GameContent.hpp"
#include "support/LevelFixture.hpp"

namespace rh {
namespace {

using test::LevelFixture;

// Reads the on-screen counter, written as killed/target such as 0/4, from the Text on the second
// child of fish_Killed; that child has to exist and carry one.
std::string counter(Gameplay_Script_Handler& gp) { return gp.fish_Killed->child(1)->get_component<Text>()->text; }

TEST(LevelFlow, EachOfTheEightLevelsStartsFromItsData) {
    // Loaded apart from the fixture, so the running level is held against the data and not against
    // numbers copied into the test.
    const GameContent content = load_game_content(find_data_dir(), "");
    using CS = MyGameConstants::ControlState;
    for (int n = 1; n <= 8; ++n) {
        LevelFixture f(n);
        f.seconds(1.0 / 60.0);
        // Levels count from 1 and the vector from 0: level 8 reads index 7.
        const LevelData& data = content.levels[static_cast<std::size_t>(n - 1)];
        LevelModels& level = f.level();
        EXPECT_EQ(level.game_object().name(), "Level" + std::to_string(n));
        EXPECT_EQ(counter(f.controller()), "0/" + std::to_string(data.total_Fish)) << n;
        EXPECT_EQ(f.controller().get_component<TimeScript>()->TimerVal, static_cast<float>(data.total_Time)) << n;
        EXPECT_EQ(MyGameConstants::Total_Fish_To_Be_Killed, data.total_Fish) << n;
        // Mix and Island have controls of their own; every other level type gets the shark
        // controls.
        const CS want = data.currentLevelType == LevelModels::levelType::Mix      ? CS::MixhuntingControls
                        : data.currentLevelType == LevelModels::levelType::Island ? CS::IslandControls
                                                                                  : CS::sharkControls;
        EXPECT_EQ(MyGameConstants::currentControls, want) << n;
        EXPECT_EQ(static_cast<int>(ObjectiveDialougVideo::_instance->currentfish),
                  LevelModels::preview_kind(data.currentLevelKillFishType))
            << n;
        EXPECT_EQ(level.vorn_Player->transform().position(), data.player.position) << n;
        EXPECT_EQ(level.vorn_Cage->active_self(), data.inCage) << n;
        EXPECT_EQ(f.controller().selectedLevel_Prefs, n);
    }
}

TEST(LevelFlow, StoredLevelsWithNoLevelPlayLevelOne) {
    // Just below and just past the eight levels (0 and 9), far outside on both sides, and nothing
    // stored.
    const std::optional<int> stored[] = {0, 99, -3, 9, std::nullopt};
    for (const auto& s : stored) {
        DebugLog::instance().clear();
        LevelFixture f(s);
        EXPECT_EQ(f.level().game_object().name(), "Level1");
        EXPECT_EQ(f.controller().selectedLevel_Prefs, 1);
        if (s) {
            // The bad number is replaced in the store as well, so the next start does not meet it
            // again.
            EXPECT_EQ(f.prefs().get_int("Selected_level"), 1);
            EXPECT_TRUE(DebugLog::instance().contains("is not a level; playing level 1"));
        } else {
            EXPECT_FALSE(f.prefs().has_key("Selected_level")) << "a fresh install writes nothing";
        }
    }
}

TEST(LevelFlow, FishNumberingsAgreeForEveryKind) {
    // kit kind → level kind (plus one) → preview kind → the marker the death lights.
    struct Case {
        CreatureDamage::Kind kit;
        LevelModels::killFishType level;
        ObjectiveDialougVideo::fishes preview;
        // A pointer to member: the row names the marker before a preview is at hand, and ->*
        // applies it to the live one after the kill.
        Ref<GameObject> ObjectiveDialougVideo::*marker;
    };
    using K = CreatureDamage::Kind;
    using L = LevelModels::killFishType;
    using P = ObjectiveDialougVideo::fishes;
    using V = ObjectiveDialougVideo;
    const Case cases[] = {
        {K::shark, L::shark, P::Shark, &V::Shark_UI2},
        {K::baracuda, L::baracuda, P::Baracuda, &V::Baracuda_UI2},
        {K::mantaray, L::mantaray, P::Mantaray, &V::Mantaray_UI2},
        {K::sunfish, L::sunfish, P::Sunfish, &V::Sunfish_UI2},
        {K::tunafish, L::tunafish, P::Tuna, &V::Tuna_UI2},
        {K::stonefish, L::stonefish, P::Stonefish, &V::Stonefish_UI2},
        {K::napolean, L::napolean, P::Napolean, &V::Napolean_UI2},
        {K::bluetang, L::bluetang, P::Bluetang, &V::Bluetang_UI2},
        {K::eel, L::eel, P::Eel, &V::Eel_UI2},
    };
    EXPECT_EQ(LevelModels::preview_kind(L::mix), static_cast<int>(P::allfishes));
    // Level 1 takes any kind, so each of the nine deaths is counted.
    LevelFixture f(1);
    GameObject& group = *f.level().enemies.get();
    // A fish of each kind joins the level's group before the hunt, when its swarm takes them in.
    std::vector<CreatureDamage*> added;
    for (const Case& c : cases) {
        CreatureDamage& damage = create_object("TestFish", &group).add_component<CreatureDamage>();
        damage.kind = c.kit;
        added.push_back(&damage);
    }
    f.start_hunting();
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        CreatureDamage& damage = *added[i];
        EXPECT_EQ(LevelModels::preview_kind(c.level), static_cast<int>(c.preview));
        EXPECT_EQ(damage.killFishType(), static_cast<int>(c.level));
        damage.die();
        EXPECT_EQ(f.level().currentFish, c.level);
        EXPECT_TRUE((ObjectiveDialougVideo::_instance.get()->*c.marker)->active_self());
        // A second report would push the counter checked at the end above 9.
        damage.apply_damage(50);  // a dead fish reports nothing more
    }
    EXPECT_EQ(counter(f.controller()), "9/4") << "a mix level counts every kind, past its target";
}

TEST(LevelFlow, CountdownTexts) {
    struct Case {
        float value;
        const char* mm_ss;
        const char* plain;
    };
    // clang-format off
    const Case cases[] = {
        {125, "02:05", "125"}, {60, "01:00", "60"}, {59, "00:59", "59"}, {10, "00:10", "10"},
        {9, "00:09", "9"},     {0, "00:00", "0"},   {-1, "-01:-01", "-1"}, {-61, "-02:-01", "-61"},
    };
    // clang-format on
    std::string text;
    for (const Case& c : cases) {
        // Floor and fmod part ways below zero: for -61, floor(-61 / 60) is -2 while fmod keeps the
        // sign and gives -1, hence -02:-01.
        TimeScript::format_mm_ss(std::floor(c.value / 60.0f), std::fmod(c.value, 60.0f), text);
        EXPECT_EQ(text, c.mm_ss) << c.value;
        TimeScript::format_plain(c.value, text);
        EXPECT_EQ(text, c.plain) << c.value;
    }
}

TEST(LevelFlow, OnlyTheFirstLevelEndInASecondWins) {
    struct Case {
        const char* name;
        bool complete_first;
    };
    for (const Case c : {Case{"complete then fail", true}, Case{"fail then complete", false}}) {
        LevelFixture f(1);
        f.start_hunting();
        Gameplay_Script_Handler& gp = f.controller();
        if (c.complete_first) {
            gp.level_complete_dailoug();
            gp.level_fail_dailoug();
        } else {
            gp.level_fail_dailoug();
            gp.level_complete_dailoug();
        }
        f.seconds(0.5);
        EXPECT_EQ(gp.GoldCoinsGetDialogue->active_self(), c.complete_first) << c.name;
        EXPECT_EQ(gp.level_fail->active_self(), !c.complete_first) << c.name;
        // Completing level 1 unlocks level 2; after a fail nothing is stored and the default of 1
        // comes back.
        EXPECT_EQ(f.prefs().get_int("unlockLevel", 1), c.complete_first ? 2 : 1) << c.name;
        EXPECT_TRUE(DialogueFalseScript::AllEnemiesDie) << "set by a completion request even when turned away";
        EXPECT_EQ(Time::time_scale(), Time::kFrozen);
    }
}

TEST(LevelFlow, NextAfterTheLastLevelReturnsToTheLevelSelection) {
    LevelFixture f(8);
    f.start_hunting();
    Gameplay_Script_Handler& gp = f.controller();
    gp.level_complete_dailoug();
    // Home takes the place of Next on the last level; next_button_pressed is still called, to show
    // that it leads back to the selection and leaves Selected_level at 8, not 9.
    EXPECT_TRUE(gp.HomeBtn->active_self());
    EXPECT_FALSE(gp.NextBtn->active_self());
    gp.next_button_pressed();
    f.seconds(1.0 / 60.0);
    EXPECT_EQ(f.prefs().get_string("Coming_From_GP"), "Yes");
    EXPECT_EQ(f.prefs().get_int("ChartBoastPart"), 0);
    EXPECT_EQ(f.prefs().get_int("Selected_level"), 8);
    EXPECT_EQ(current_scene_index(), 0);
}

TEST(LevelFlow, CompletionWaitEdges) {
    // The last counted kill at t; the reward dialog must not show before t + 5 and must by t + 5.1.
    LevelFixture f(1);
    f.start_hunting();
    // Level 1 is a mix level with a target of four, so the first four children count whatever
    // their kind, and the fourth starts the wait.
    for (int i = 0; i < 4; ++i)
        f.level().enemies->child(static_cast<std::size_t>(i))->get_component<CreatureDamage>()->die();
    f.seconds(4.9);
    EXPECT_FALSE(f.controller().GoldCoinsGetDialogue->active_self());
    f.seconds(0.2);
    EXPECT_TRUE(f.controller().GoldCoinsGetDialogue->active_self());
}

TEST(LevelFlow, OneRuleDecidesWhichFishCount) {
    using L = LevelModels::killFishType;
    struct Case {
        // mix is a wish, not a kind of fish: as wanted it accepts any kind, but as kind it does
        // not satisfy a level that wants bluetang.
        L wanted, kind;
        bool counts;
        // clang-format off
    } const cases[] = {
        {L::mix, L::shark, true}, {L::mix, L::eel, true},      {L::eel, L::eel, true},
        // clang-format on
        {L::eel, L::shark, false},
        {L::bluetang, L::mix, false},
        {L::tunafish, L::tunafish, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LevelModels::counts_for(c.wanted, c.kind), c.counts)
            << static_cast<int>(c.wanted) << " / " << static_cast<int>(c.kind);
    }
    // Every kind of the table reads back through each numbering.
    for (int kind = 0; kind < static_cast<int>(kFishKindCount); ++kind) {
        const FishKind& k = kFishKinds[static_cast<std::size_t>(kind)];
        EXPECT_EQ(fish_kind_of_kill(k.killFishType), kind);
        EXPECT_EQ(fish_kind_of_preview(k.preview), kind);
        EXPECT_EQ(fish_kind_named(k.name), kind);
    }
    EXPECT_EQ(fish_kind_of_kill(kMixKillFishType), std::nullopt);
    // An unknown number gives -1 here, while fish_kind_of_kill answers with an empty optional.
    EXPECT_EQ(preview_of_kill(42), -1);
}

}  // namespace
}  // namespace rh
