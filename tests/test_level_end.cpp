// Races and timings at a level's end, driven by the level's own routines.
#include <gtest/gtest.h>

#include <limits>

#include "engine/DebugLog.hpp"
#include "state/MyGameConstants.hpp"
#include "level/TimeScript.hpp"
#include "platform/Audio.hpp"
#include "platform/Time.hpp"
#include "platform/Ui.hpp"
#include "kit/CreatureDamage.hpp"
#include "kit/PlayerCharacter.hpp"
#include "level/DiveSummary.hpp"
#include "presentation/ObjectiveDialougVideo.hpp"
#include "shell/SoundManager_Script.hpp"
#include "support/LevelFixture.hpp"

namespace rh {
namespace {

TEST(DiveSummary, SaysHowTheDiveGoesAndNeverPrintsNonsense) {
    // The time left can arrive as NaN, and converting NaN to an integer is undefined in C++, so
    // the summary has to catch it before splitting minutes from seconds; the table expects 00:00.
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    using M = DiveSummary::Moment;
    using C = FailCause;
    // Seconds are cut, not rounded: 119.6 gives 01:59 and not 02:00. Negative counts show as 0, so
    // -2 of -1 reads 0 of 0.
    struct Case {
        M moment;
        int speared, target;
        float seconds_left;
        C cause;
        const char* line;
    } const cases[] = {
        {M::won, 3, 3, 72.0f, C::none, "All 3 fish speared, 01:12 left."},
        {M::won, 3, 3, kNaN, C::none, "All 3 fish speared, 00:00 left."},
        {M::won, 3, 3, 119.6f, C::none, "All 3 fish speared, 01:59 left."},
        {M::lost, 1, 3, 0.0f, C::time_over, "Out of time: 1 of 3 fish speared."},
        {M::lost, 1, 3, 40.0f, C::diver_died, "A shark got you: 1 of 3 fish speared."},
        {M::lost, 0, 3, 40.0f, C::wrong_fish, "Wrong fish: 0 of 3 fish speared."},
        {M::lost, 0, 3, -1.0f, C::wrong_fish, "Wrong fish: 0 of 3 fish speared."},
        {M::lost, 0, 3, 40.0f, C::none, "Dive over: 0 of 3 fish speared."},
        {M::lost, -2, -1, -5.0f, C::time_over, "Out of time: 0 of 0 fish speared."},
        {M::paused, 1, 3, 100.0f, C::none, "1 of 3 fish speared, 01:40 left."},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DiveSummary::summary(c.moment, c.speared, c.target, c.seconds_left, c.cause), c.line);
    }
}

using test::LevelFixture;

// Looks the component up on the controller at each call and dereferences it unchecked, so the
// controller must carry a TimeScript. Writing TimerVal through the reference changes the running
// countdown.
TimeScript& timer(LevelFixture& f) { return *f.controller().get_component<TimeScript>(); }

// Kills n live fish the level counts (wanted) or does not.
void kill_fish(LevelFixture& f, int n, bool wanted) { f.kill_fish(n, wanted); }
void kill_wanted(LevelFixture& f, int n) { f.kill_fish(n, true); }

TEST(LevelEnd, TheLastKillAgainstTheClock) {
    // The countdown keeps running through the five-second completion wait; time over
    // ends three seconds after zero. With two seconds or less left the fail dialog wins.
    struct Case {
        float seconds_left;
        bool completes;
    };
    // Time over lands at the seconds left plus 3, completion at 5. For 2 that is 2 + 3 = 5, a tie
    // the fail wins; for 3 it is 6, so the completion comes first.
    for (const Case c : {Case{1, false}, Case{2, false}, Case{3, true}, Case{10, true}}) {
        LevelFixture f(1);
        f.start_hunting();
        timer(f).TimerVal = c.seconds_left;
        // Level 1 wants four fish, so the fourth kill starts the completion wait.
        kill_wanted(f, 4);
        f.seconds(6.0);
        Gameplay_Script_Handler& gp = f.controller();
        EXPECT_EQ(gp.GoldCoinsGetDialogue->active_self(), c.completes) << c.seconds_left;
        EXPECT_EQ(gp.level_fail->active_self(), !c.completes) << c.seconds_left;
        EXPECT_EQ(f.prefs().has_key("unlockLevel"), c.completes) << c.seconds_left;
    }
}

// Kills the first living, active fish the level does not count, walking the children of the
// enemies group; a child without a CreatureDamage would break the walk. On a mix level every kind
// counts, so the walk would run out and mark the test failed.
void kill_wrong(LevelFixture& f) {
    GameObject& group = *f.level().enemies.get();
    for (std::size_t i = 0; i < group.child_count(); ++i) {
        auto* fish = group.child(i)->get_component<CreatureDamage>();
        if (fish->dead() || !group.child(i)->active_self()) continue;
        if (f.level().counts(static_cast<LevelModels::killFishType>(fish->killFishType()))) continue;
        fish->die();
        return;
    }
    ADD_FAILURE() << "no wrong fish left";
}

TEST(LevelEnd, TheFailDialogNamesTheEndThatCameFirst) {
    // On the strict level 3: a wrong kill fails 5 s later, the clock 3 s after zero, the
    // diver's death 2 s after it. Whichever request comes first is the cause the dialog names.
    using C = FailCause;
    // The loop's t starts at 0 and only grows, so it cannot equal -1 and the event is left out.
    constexpr double kNever = -1.0;
    struct Case {
        const char* name;
        float clock;  // seconds on the countdown when the events start
        // Seconds after the hunt starts. Apart from kNever they must be multiples of 0.5 from 0 to
        // 8, because the loop compares them with ==; halves are exact in binary, so the comparison
        // holds.
        double wrong_at, die_at, last_kill_at;
        C cause;
    } const cases[] = {
        {"a wrong kill with 4 s left", 4, 0, kNever, kNever, C::wrong_fish},
        {"a wrong kill, the diver dead 4 s later", 60, 0, 4, kNever, C::wrong_fish},
        {"a wrong kill, the diver dead 1 s later", 60, 0, 1, kNever, C::diver_died},
        {"the last fish with 1 s left", 1, kNever, kNever, 0, C::time_over},
        {"the diver dead during the completion wait", 60, kNever, 1, 0, C::diver_died},
        {"the diver dead with 1 s left", 1, kNever, 0, kNever, C::diver_died},
        {"the diver dead 2.5 s before zero ends", 1, kNever, 2.5, kNever, C::time_over},
        {"a wrong kill after zero", 1, 1.5, kNever, kNever, C::time_over},
        {"the clock alone", 2, kNever, kNever, kNever, C::time_over},
    };
    // With 1 s left, time over is due at 1 + 3 = 4 s, before a death at 2.5 + 2 = 4.5 s. A wrong
    // kill at 0 is due at 5 s, so a death at 4 (due at 6) loses to it and one at 1 (due at 3)
    // beats it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LevelFixture f(3);
        ASSERT_TRUE(f.level().killOnly_currentLevelKillFishType_Bool);
        f.start_hunting();
        timer(f).TimerVal = c.clock;
        auto* diver = f.level().vorn_Player->get_component<PlayerCharacter>();
        double now = 0.0;
        for (double t = 0.0; t <= 8.0; t += 0.5) {
            if (t > now) f.seconds(t - now);
            now = t;
            if (t == c.wrong_at) kill_wrong(f);
            if (t == c.die_at) diver->apply_damage(1e6f);
            // total_Fish counts down with the kills, so its present value is the number still
            // needed.
            if (t == c.last_kill_at) kill_wanted(f, f.level().total_Fish);
        }
        Gameplay_Script_Handler& gp = f.controller();
        ASSERT_TRUE(gp.level_fail->active_self());
        EXPECT_EQ(gp.failCause, c.cause);
        EXPECT_FALSE(gp.GoldCoinsGetDialogue->active_self());
    }
}

TEST(LevelEnd, ATargetOfZeroNeverCompletesByKills) {
    LevelFixture f(1);
    f.start_hunting();
    // The remaining count and the stored target go to zero after the start has filled them. The
    // two kills then take total_Fish from 0 to -1 and -2; a completion test of zero or less would
    // fire here.
    f.level().total_Fish = 0;
    MyGameConstants::Total_Fish_To_Be_Killed = 0;
    kill_wanted(f, 2);
    f.seconds(6.0);
    EXPECT_EQ(f.level().total_Fish, -2);
    EXPECT_FALSE(f.controller().GoldCoinsGetDialogue->active_self());
    EXPECT_FALSE(f.controller().level_complete_or_fail_event);
}

TEST(LevelEnd, PausingAtZeroStillGivesOneTimeOver) {
    // The log is one shared object, and lines left by earlier tests would spoil the count at the
    // end.
    DebugLog::instance().clear();
    LevelFixture f(1);
    f.start_hunting();
    // The countdown moves in whole steps, so it reaches exactly 0.0 and the loop can wait for
    // equality. Going frame by frame puts the pause right after the tick to zero, with the
    // three-second wait just begun.
    timer(f).TimerVal = 1;
    while (timer(f).TimerVal != 0.0f) f.seconds(1.0 / 60.0);
    f.controller().pause_game_play();
    f.seconds(20.0);
    EXPECT_FALSE(f.controller().level_fail->active_self()) << "frozen: the three seconds have not passed";
    f.controller().resume_game_play();
    // The wait runs on game time, so just over three seconds after the resume are enough despite
    // the long pause.
    f.seconds(3.1);
    EXPECT_TRUE(f.controller().level_fail->active_self());
    std::size_t time_overs = 0;
    const DebugLog& log = DebugLog::instance();
    for (std::size_t i = 0; i < log.size(); ++i) time_overs += log.line(i) == "time is over" ? 1 : 0;
    EXPECT_EQ(time_overs, 1u);
}

TEST(LevelEnd, AHeldCountdownResumesWhereItStood) {
    LevelFixture f(1);
    f.start_hunting();
    timer(f).TimerVal = 10;
    f.controller().pause_game_play();
    f.seconds(30.0);
    EXPECT_EQ(timer(f).TimerVal, 10.0f);
    f.controller().resume_game_play();
    f.seconds(1.0);
    EXPECT_EQ(timer(f).TimerVal, 9.0f) << "the first tick after resuming comes within a second";
    EXPECT_EQ(timer(f).TimerText->text, "00:09");
}

TEST(LevelEnd, ARestartedLevelKeepsItsControlsInertUntilAfterTheObjective) {
    LevelFixture f(1);
    f.start_hunting();
    EXPECT_TRUE(MyGameConstants::buttons_Visible);
    f.controller().level_fail_dailoug();
    EXPECT_FALSE(MyGameConstants::buttons_Visible);
    f.controller().restart_game_play();
    // Time alone must not bring the controls back: the objective is still waiting for its OK.
    f.seconds(2.0);
    EXPECT_FALSE(MyGameConstants::buttons_Visible);
    f.controller().Ok_dailoug_pressed();
    // The two waits bracket the delay after the OK: still inert at 1.9 s, live by 2.1 s.
    f.seconds(1.9);
    EXPECT_FALSE(MyGameConstants::buttons_Visible);
    f.seconds(0.2);
    EXPECT_TRUE(MyGameConstants::buttons_Visible);
}

TEST(LevelEnd, RestartDuringTheResultJinglePlaysTheFailClipAgain) {
    LevelFixture f(1);
    f.start_hunting();
    f.controller().level_complete_dailoug();
    SoundManager_Script* sound = SoundManager_Script::_instance.get();
    ASSERT_NE(sound, nullptr);
    AudioSource* result = sound->channel(SoundManager_Script::kResultChannel);
    EXPECT_EQ(result->clip, sound->levelComplete);
    f.controller().restart_game_play();
    // Checked before another frame runs: the restart itself swaps the clip, cutting off the
    // completion jingle.
    EXPECT_EQ(result->clip, sound->levelFail);
    EXPECT_TRUE(result->is_playing());
    f.seconds(1.0 / 60.0);
    EXPECT_EQ(SoundManager_Script::_instance.get(), sound) << "the manager outlives the reload";
}

// The second kill's words replace the first's at once and keep their full 2 seconds;
// at no frame do two kills' words share the screen.
TEST(LevelEnd, KillFeedbackOfKillsInQuickSuccessionNeverOverlaps) {
    LevelFixture f(2);  // wants blue tang, forgives the rest
    f.start_hunting();
    ObjectiveDialougVideo& preview = *ObjectiveDialougVideo::_instance.get();
    const Ref<GameObject>* words[] = {&preview.kill_Text, &preview.niceshot_Text, &preview.perfect_Text,
                                      &preview.wrong_Text};
    auto showing = [&] {
        int n = 0;
        for (const Ref<GameObject>* w : words) n += (*w)->active_self() ? 1 : 0;
        return n;
    };
    struct Step {
        double at;  // seconds into the test
        bool wrong;
    };
    // A right kill, a wrong one half a second later, a right one a second after that.
    const Step kills[] = {{0.0, false}, {0.5, true}, {1.5, false}};
    double t = 0.0;
    for (const Step& k : kills) {
        for (; t < k.at; t += 1.0 / 60.0) {
            f.seconds(1.0 / 60.0);
            ASSERT_LE(showing(), 1) << "at " << t << " s";
        }
        kill_fish(f, 1, !k.wrong);
        ASSERT_EQ(showing(), 1) << "the newest kill's words, at once";
        EXPECT_EQ(preview.wrong_Text->active_self(), k.wrong);
    }
    // The last kill is at 1.5 s, so its words end at 3.5 s and the loop stops just short. The
    // earlier kills' two seconds run out at 2.0 and 2.5 s, inside the loop; a timer left over from
    // them would hide the newest words too soon.
    for (; t < 3.45; t += 1.0 / 60.0) {
        f.seconds(1.0 / 60.0);
        ASSERT_EQ(showing(), 1) << "the last kill's words stay 2 s, at " << t << " s";
    }
    EXPECT_TRUE(preview.Bluetang_UI2->active_self());
    f.seconds(0.1);
    EXPECT_EQ(showing(), 0) << "gone 2 s after the last kill";
    EXPECT_FALSE(preview.Bluetang_UI2->active_self());
}

TEST(LevelEnd, ReopeningTheObjectiveShowsTheCameraWithoutModels) {
    LevelFixture f(1);
    f.start_hunting();
    ObjectiveDialougVideo& preview = *ObjectiveDialougVideo::_instance.get();
    // Off during the hunt, so the true below can only come from reopening.
    EXPECT_FALSE(preview.objectiveCamera->active_self());
    f.controller().show_ObjectiveDialoug();
    EXPECT_TRUE(f.controller().objective_dailoug->active_self());
    EXPECT_TRUE(preview.objectiveCamera->active_self());
    EXPECT_FALSE(preview.allFishes->active_self());
    EXPECT_FALSE(timer(f).Stop) << "the countdown keeps running";
}

}  // namespace
}  // namespace rh
