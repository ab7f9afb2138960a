// The back key pauses in every state of a level; Resume is always on top and
// reachable, and the level still runs to its end afterwards. Played through the
// scenario lines, so every press goes through hit-testing as a player's would.
#include <gtest/gtest.h>

#include <string>

#include "support/ScenarioGame.hpp"

namespace rh {
namespace {

class PauseEverywhere : public test::ScenarioGame {};

const std::string kHunt =
    "wait-until inactive Gameplay_Script_Handler.loadingScreenObject max 3\n"
    "expect active Gameplay_Script_Handler.objective_dailoug\n"
    "press Gameplay_Script_Handler.Ok_dailoug_pressed\n";
const std::string kControls = "wait 2.1\nexpect value MyGameConstants.buttons_Visible true\n";
const std::string kKillAll = "kill target 4\n";
const std::string kCoins = "wait-until active Gameplay_Script_Handler.GoldCoinsGetDialogue max 6\n";
const std::string kComplete = "wait-until active Gameplay_Script_Handler.level_complete max 12\n";
const std::string kNext =
    "press Gameplay_Script_Handler.next_button_pressed\n"
    "expect scene Level1\n"
    "expect pref Selected_level 2\n"
    "expect pref unlockLevel 2\n";
const std::string kFail =
    "player-die\n"
    "wait-until active Gameplay_Script_Handler.level_fail max 4\n";
const std::string kRetry =
    "press Gameplay_Script_Handler.restart_game_play\n"
    "expect scene Level1\n"
    "wait-until active Gameplay_Script_Handler.objective_dailoug max 3\n";

TEST_F(PauseEverywhere, BackResumeAndTheLevelStillEnds) {
    struct Case {
        const char* state;
        std::string reach;   // from the level scene's creation to the state
        std::string finish;  // from Resume to the level's end
        int level = 1;
    };
    const Case cases[] = {
        {"loading", "wait 0.5\nexpect active Gameplay_Script_Handler.loadingScreenObject\n",
         kHunt + kKillAll + kComplete + kNext},
        {"objective", "wait 2.1\nexpect active Gameplay_Script_Handler.objective_dailoug\n",
         "press Gameplay_Script_Handler.Ok_dailoug_pressed\n" + kKillAll + kComplete + kNext},
        {"warm-up", kHunt + "wait 0.5\n", kKillAll + kComplete + kNext},
        {"play", kHunt + kControls, kKillAll + kComplete + kNext},
        {"completion wait", kHunt + kControls + kKillAll + "wait 2\n", kComplete + kNext},
        {"coins", kHunt + kControls + kKillAll + kCoins, kComplete + kNext},
        {"complete", kHunt + kControls + kKillAll + kComplete, kNext},
        {"fail", kHunt + kControls + kFail, kRetry},
        {"rate prompt",
         kHunt + kControls + "kill target 5\n" + "wait-until active Gameplay_Script_Handler.rate_us_dialoug max 6\n",
         "press Gameplay_Script_Handler.not_now_rate\n" + kComplete +
             "press Gameplay_Script_Handler.next_button_pressed\nexpect scene Level1\nexpect pref Selected_level 4\n",
         3},
        // The cage is lowered while the pause waits, and goes on being lowered after Resume.
        {"cut scene", "wait 2.5\nexpect active #CutSceneObjects\n",
         "wait-until active Gameplay_Script_Handler.objective_dailoug max 9\nexpect position #SharkCage 0 -21.5 0\n"
         "press Gameplay_Script_Handler.Ok_dailoug_pressed\nkill target 12\n" +
             kComplete + "expect active Gameplay_Script_Handler.HomeBtn\n",
         8},
    };
    const std::string pause_and_resume =
        "key back\n"
        "expect active Gameplay_Script_Handler.pause_dailoug\n"
        "expect timescale 1e-7\n"
        "press Gameplay_Script_Handler.resume_game_play\n"
        "expect inactive Gameplay_Script_Handler.pause_dailoug\n"
        "expect timescale 1\n";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        TearDown();
        SetUp();
        // No interstitial in stock: nothing but the level's own dialogs covers the screen.
        const std::string level = std::to_string(c.level);
        EXPECT_EQ(play("ad interstitial nofill\npref set Selected_level int " + level + "\npref set unlockLevel int " +
                       level + "\nscene Level1\n" + c.reach),
                  0);
        EXPECT_EQ(play(pause_and_resume), 0);
        EXPECT_EQ(play(c.finish), 0);
    }
}

TEST_F(PauseEverywhere, EveryPauseButtonIsReachableInEveryState) {
    // Restart and Home of the pause dialog leave the level from any state.
    struct Case {
        const char* state;
        std::string reach;
    };
    const Case cases[] = {
        {"loading", "wait 0.5\n"},
        {"objective", "wait 2.1\n"},
        {"complete", kHunt + kControls + kKillAll + kComplete},
        {"fail", kHunt + kControls + kFail},
    };
    for (const Case& c : cases) {
        for (const char* leave : {"restart_game_play\nexpect scene Level1\n", "home\nexpect scene Splash\n"}) {
            SCOPED_TRACE(std::string(c.state) + " " + leave);
            TearDown();
            SetUp();
            EXPECT_EQ(play("ad interstitial nofill\nscene Level1\n" + c.reach +
                           "key back\nexpect active Gameplay_Script_Handler.pause_dailoug\n"
                           "press Gameplay_Script_Handler." +
                           leave + "expect timescale 1\n"),
                      0);
        }
    }
}

}  // namespace
}  // namespace rh
