// A dive reaching its end: recorded once, with its tally, stars and coins; the summary and the
// reward dialog say what it did; a dive left before its end is never recorded.
#include <gtest/gtest.h>

#include "kit/CreatureDamage.hpp"
#include "kit/CreatureSwarm.hpp"
#include "level/DiveRecorder.hpp"
#include "level/TimeScript.hpp"
#include "platform/Records.hpp"
#include "platform/Scene.hpp"
#include "platform/Services.hpp"
#include "support/LevelFixture.hpp"

namespace rh {
namespace {

using test::LevelFixture;

RecordStore& records() { return *services().records; }

void kill_wanted(LevelFixture& f, int n) { f.kill_fish(n); }

std::string text_of(const char* object) {
    const GameObject* o = find_object(object);
    const Text* t = o != nullptr ? o->get_component<Text>() : nullptr;
    return t != nullptr ? t->text : "(no " + std::string(object) + ")";
}

TEST(DiveRecords, AFinishedDiveIsRecordedOnceWhateverFollowsItsDialog) {
    LevelFixture f(1);
    f.start_hunting();
    kill_wanted(f, 4);
    f.seconds(5.5);
    ASSERT_TRUE(f.controller().GoldCoinsGetDialogue->active_self());
    // The dialog's own hand-over, a pause and a resume over it, and late end requests.
    f.seconds(4.0);
    f.controller().pause_game_play();
    f.controller().resume_game_play();
    f.controller().level_fail_dailoug();
    f.controller().level_complete_dailoug();
    kill_wanted(f, 2);
    f.seconds(6.0);
    const LevelRecord r = record_of(records().levels(), 1);
    EXPECT_EQ(r.dives, 1);
    EXPECT_EQ(r.wins, 1);
    EXPECT_GE(r.stars, 1);
    EXPECT_EQ(r.coins, r.stars * f.level().coinsPerStar);
    int caught = 0;
    for (const CatchRecord& c : records().catches()) caught += c.count;
    EXPECT_EQ(caught, 4) << "the catches of the dive up to its end";
}

TEST(DiveRecords, ADiveLeftBeforeItsEndIsNeverRecorded) {
    // Home, Restart and Quit, each with fish already speared.
    for (const char* leave : {"home", "restart", "quit"}) {
        SCOPED_TRACE(leave);
        LevelFixture f(1);
        f.start_hunting();
        kill_wanted(f, 2);
        f.seconds(1.0);
        f.controller().pause_game_play();
        const std::string how = leave;
        if (how == "home") f.controller().home();
        if (how == "restart") f.controller().restart_game_play();
        if (how == "quit") f.game().quit();
        f.seconds(3.0);
        EXPECT_TRUE(records().levels().empty());
        EXPECT_TRUE(records().catches().empty());
    }
}

TEST(DiveRecords, TheSummaryGivesTheDivesTallyAccuracyAndStars) {
    LevelFixture f(1);
    f.start_hunting();
    CreatureSwarm& swarm = *CreatureSwarm::current.get();
    // Four spears straight into four wanted fish from a metre off, and one into open water.
    int aimed = 0;
    for (const FishBody& fish : swarm.sim().fish()) {
        if (!fish.alive || aimed == 4) continue;
        ASSERT_TRUE(swarm.fire_spear(fish.position - fish.forward * 1.0f, fish.forward, 30.0f, 1000.0f));
        ++aimed;
    }
    ASSERT_TRUE(swarm.fire_spear({0.0f, -3.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, 30.0f, 1000.0f));
    f.seconds(9.0);
    ASSERT_TRUE(f.controller().level_complete->active_self());
    const DiveRecorder& dive = *f.controller().get_component<DiveRecorder>();
    EXPECT_EQ(dive.shots, 5);
    EXPECT_FLOAT_EQ(dive.accuracy, 0.8f);
    const std::string summary = text_of("CompleteSummary");
    EXPECT_NE(summary.find("All 4 fish speared"), std::string::npos) << summary;
    EXPECT_NE(summary.find("4 kills, 5 shots, accuracy 80%"), std::string::npos) << summary;
    // Three stars ask for 60 % accuracy and half the time: this dive has both.
    EXPECT_NE(summary.find("\u2605\u2605\u2605  New best!"), std::string::npos) << summary;
    EXPECT_EQ(text_of("CoinsEarned"), "+" + std::to_string(3 * f.level().coinsPerStar) + " coins");
}

// Fish caught without a spear (the nets) leave the dive's accuracy out of its stars.
TEST(DiveRecords, ADiveWonWithoutASpearIsNotRatedByAccuracy) {
    LevelFixture f(1);
    f.start_hunting();
    kill_wanted(f, 4);
    f.seconds(9.0);
    ASSERT_TRUE(f.controller().level_complete->active_self());
    const DiveRecorder& dive = *f.controller().get_component<DiveRecorder>();
    EXPECT_EQ(dive.shots, 0);
    EXPECT_EQ(dive.stars, 3) << "the time is there, and no spear missed";
    const std::string summary = text_of("CompleteSummary");
    EXPECT_NE(summary.find("4 kills, 0 shots"), std::string::npos) << summary;
    EXPECT_EQ(summary.find("accuracy"), std::string::npos) << summary;
}

TEST(DiveRecords, ALostDiveSaysItsTallyAndEarnsNoCoins) {
    LevelFixture f(1);
    f.start_hunting();
    kill_wanted(f, 1);
    f.controller().level_fail_dailoug();
    const std::string summary = text_of("FailSummary");
    EXPECT_NE(summary.find("1 kill, 0 shots"), std::string::npos) << summary;
    EXPECT_EQ(summary.find("accuracy"), std::string::npos) << "no spear, nothing to aim by: " << summary;
    const LevelRecord r = record_of(records().levels(), 1);
    EXPECT_EQ(r.dives, 1);
    EXPECT_EQ(r.wins, 0);
    EXPECT_EQ(r.coins, 0);
}

}  // namespace
}  // namespace rh
