/*
 * Drives the ad code from C++ the way the game's screens do, then reads back through scenario
 * lines what the ad, banner, analytics, link and dialog services recorded. A table-driven test
 * plays optional lines before an action, runs the action, and plays the checking lines, comparing
 * the exit status of that last script with the expected one. The fixture gives the ads their
 * consent answer on every set-up, because the services refuse ads until then. A second test
 * follows the exit dialog through to the game's quit flag.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ads/AdsUtility.hpp"
#include "app/Game.hpp"
#include "app/ScenarioRunner.hpp"
#include "app/ScenarioScript.hpp"
#include "platform/Analytics.hpp"
#include "platform/Scene.hpp"
#include "platform/Services.hpp"
#include "support/AdWorld.hpp"
#include "services/LocalServices.hpp"
#include "support/ScenarioGame.hpp"

namespace rh {
namespace {

// The game as a scenario plays it; each case acts the way the game's screens
// would (through the ad placement service) and then checks with scenario lines.
class AdScenarioLines : public test::ScenarioGame {
protected:
    void SetUp() override {
        ScenarioGame::SetUp();
        // As the consent screen's answer does; nothing shows before it.
        game_->local_services().ads().initialize(true);
    }
};

TEST_F(AdScenarioLines, ReadWhatTheServicesRecorded) {
    struct Case {
        const char* name;
        std::string before;  // lines played before the game acts
        std::function<void()> act;
        std::string after;
        // The status expected from playing `after`: 0 when its lines hold, 1 when one of them is
        // meant to fail, so the table also proves that the checks can fail.
        int exit;
    };
    const auto nothing = [] {};
    const auto level_end = [] {
        // The third request in a row is redirected to placement 0, so the record reads 2 2 0. Only
        // the first ad reaches the screen; the later two are recorded while it is up, which is why
        // a second "ad close" fails.
        for (int i = 0; i < 3; ++i) AdsUtility::showAd(2);
        AdsUtility::showBanner();
        AdsUtility::showBigBanner(BigBannerPosition::Left);
    };
    const auto rewarded = [] {
        // The probe sits on a live object, so the scenario line can read RewardProbe.rewards after
        // the video ends.
        AdsUtility::showRewardedVideo(&create_object("menu").add_component<test::RewardProbe>());
    };
    const auto events = [] {
        services().analytics->log_design_event("levelstarted1");
        services().analytics->log_design_event("levelstarted1");
    };
    // The two big banner cases mirror each other: on a screen 640 units wide, 32 units of margin
    // and a width of 213 put the right-hand one at 640 - 32 - 213 = 395. Stock lines such as
    // "nofill" stand in `before`, since they must take effect before the action asks for an ad.
    const std::vector<Case> cases = {
        {"nothing asked yet", "", nothing,
         "expect interstitials none\nexpect interstitial-count 0\nexpect rewarded 0\nexpect banner hidden\n"
         "expect bigbanner none\nexpect exit-dialog hidden\nexpect no-event levelstarted1\n",
         0},
        {"closing without an ad fails", "", nothing, "ad close\n", 1},
        {"level-end ads: one shows, the others are still recorded", "", level_end,
         "expect interstitials 2 2 0\nexpect interstitial-count 3\nexpect banner shown\nwait-frames 1\n"
         "expect bigbanner 213 163 32 114\nad close\nexpect interstitials 2 2 0\n",
         0},
        {"a closed ad is gone", "", level_end, "ad close\nad close\n", 1},
        {"a big banner on the right", "", [] { AdsUtility::showBigBanner(BigBannerPosition::Right); },
         "expect bigbanner 213 163 395 114\n", 0},
        {"the wrong big banner", "", [] { AdsUtility::showBigBanner(BigBannerPosition::Right); },
         "expect bigbanner 213 163 32 114\n", 1},
        {"no interstitial in stock: recorded, nothing to close", "ad interstitial nofill\n",
         [] { AdsUtility::showAd(3); }, "expect interstitials 3\nad close\n", 1},
        {"stock again after no fill", "ad interstitial nofill\nad interstitial ready\n", [] { AdsUtility::showAd(3); },
         "ad close\n", 0},
        {"a rewarded video watched to its end", "", rewarded,
         "expect rewarded 1\nad rewarded finish\nexpect value RewardProbe.rewards 1\n", 0},
        {"no rewarded video left to finish", "", rewarded, "ad rewarded finish\nad rewarded finish\n", 1},
        {"a rewarded video closed early", "", rewarded, "ad close\nexpect value RewardProbe.rewards 0\n", 0},
        {"no rewarded video in stock: the toast", "ad rewarded nofill\n", rewarded,
         "expect rewarded 0\nexpect toast \"No Video is Availble, Please Try Later.\"\n", 0},
        {"design events counted", "", events,
         "expect event levelstarted1\nexpect event levelstarted1 2\nexpect no-event levelfailed1\n", 0},
        {"a wrong event count", "", events, "expect event levelstarted1 3\n", 1},
        {"the store page", "", [] { AdsUtility::openRateApp(); },
         "expect url \"https://play.google.com/store/apps/details?id=com.reefhunt.game\"\n", 0},
        {"the exit ad, then Cancel", "", [] { AdsUtility::showExitAd(); },
         "expect exit-dialog shown\nexpect interstitials 0\nad close\npress ExitDialogView.Cancel\n"
         "expect exit-dialog hidden\n",
         0},
        {"the exit dialog sits under the ad", "", [] { AdsUtility::showExitAd(); }, "press ExitDialogView.Quit\n", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The framework has already run SetUp() for this test, so that game is taken down first.
        // Every case then starts with fresh records and stock, and the framework's own TearDown()
        // ends the last one.
        TearDown();
        SetUp();
        EXPECT_EQ(play(c.before), 0);
        c.act();
        EXPECT_EQ(play(c.after), c.exit);
    }
}

TEST_F(AdScenarioLines, TheExitDialogsQuitEndsTheGame) {
    AdsUtility::showExitAd();
    // The ad has to be closed first: it lies over the dialog, and a press on Quit beneath it would
    // fail.
    EXPECT_EQ(play("ad close\npress ExitDialogView.Quit\n"), 0);
    EXPECT_TRUE(game_->quit_requested());
}

}  // namespace
}  // namespace rh
