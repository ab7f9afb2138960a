/*
 * Exercises AdsUtility against local ad, banner, toast, dialog and link services inside a small
 * test world. Requests go in through the static AdsUtility calls; the results are read from the
 * services' records, the scene objects, the log and the AdsUtility statics. Loads, toasts and
 * object removal take simulated time, so tests advance frames or seconds before checking them. A
 * test that needs other settings or a clean slate calls start() again, after changing whatever
 * start() reads. The last two tests run without the fixture, for URL escaping and for calls made
 * while no services exist.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "state/PrefKeys.hpp"
#include "platform/Scene.hpp"
#include "support/AdWorld.hpp"

namespace rh {
namespace {

using test::AdWorld;
using test::RewardProbe;

using AdPlacement = AdWorld;

TEST_F(AdPlacement, EveryThirdInterstitialRequestIsRedirectedToPlacementZero) {
    struct Case {
        const char* name;
        std::vector<int> asked;
        std::vector<int> shown;
        // Requests that were redirected, each logged as "Showing CP". The other requests log the
        // normal line, so the two counts add up to the number asked.
        int redirect_lines;
        int counter_after;
    };
    // For {2, 2, 2, 2} the counter goes 1, 2, then back to 0 as the third request becomes
    // placement 0, and the fourth leaves it at 1. A third request that asked for 0 anyway is still
    // logged as a redirect.
    const std::vector<Case> cases = {
        {"three level ends then a fourth", {2, 2, 2, 2}, {2, 2, 0, 2}, 1, 1},
        {"placement 0 as the third request still counts as a redirect", {0, 0, 0}, {0, 0, 0}, 1, 0},
        {"the counter is shared by all placements", {1, 3, 2, 4, 1, 3}, {1, 3, 0, 4, 1, 0}, 2, 0},
        {"two requests leave the counter at two", {3, 1}, {3, 1}, 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The expected counters are counted from 0, so every case needs a new start; otherwise the
        // 1 left by the first case would move the redirect in the second.
        start(quick_settings());
        for (int placement : c.asked) AdsUtility::showAd(placement);
        EXPECT_EQ(ads().record().interstitials, c.shown);
        EXPECT_EQ(log_lines_containing("Showing CP"), c.redirect_lines);
        EXPECT_EQ(log_lines_containing("Showing Normal Ad from Mediation."),
                  static_cast<int>(c.asked.size()) - c.redirect_lines);
        EXPECT_EQ(AdsUtility::CPCheck, c.counter_after);
    }
}

TEST_F(AdPlacement, BigBannerGeometryFollowsTheScreenInDensityIndependentUnits) {
    struct Case {
        int width, height;
        float dpi;
        BigBannerPosition side;
        int bw, bh, x, y;
    };
    // At 480 dpi a unit is 480 / 160 = 3 pixels, so 1920 × 1080 is 640 × 360 units. The width is a
    // third, 213, and the left margin a twentieth, 32; on the right x is 640 - 32 - 213 = 395.
    // Fractions are dropped: 2400 pixels at 420 dpi are 914 units, giving 304 and 45, and 914 - 45
    // - 304 = 565.
    const std::vector<Case> cases = {
        {1920, 1080, 480, BigBannerPosition::Left, 213, 163, 32, 114},
        {1920, 1080, 480, BigBannerPosition::Right, 213, 163, 395, 114},
        {2400, 1080, 420, BigBannerPosition::Left, 304, 186, 45, 127},
        {2400, 1080, 420, BigBannerPosition::Right, 304, 186, 565, 127},
        {800, 480, 160, BigBannerPosition::Right, 266, 218, 494, 146},
        {800, 480, 0, BigBannerPosition::Left, 266, 218, 40, 146},  // no density reported: one pixel per unit
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + "@" + std::to_string(c.dpi));
        // The screen changes under a running world, so the size has to be read at the time of the
        // call and not kept from start-up.
        world_->screen() = {c.width, c.height, c.dpi};
        AdsUtility::showBigBanner(c.side);
        const auto view = banners().newest_view();
        // Guards the dereferences below when no view was made.
        ASSERT_TRUE(view.has_value());
        EXPECT_EQ(view->width, c.bw);
        EXPECT_EQ(view->height, c.bh);
        EXPECT_EQ(view->x, c.x);
        EXPECT_EQ(view->y, c.y);
        EXPECT_EQ(view->ad_unit_id, "unit-under-test");
    }
    EXPECT_GE(log_lines_containing("Call Sent to Show BigBanner with :"), 1);
}

TEST_F(AdPlacement, ASecondBigBannerReplacesTheFirstAndHidingTwiceIsHarmless) {
    AdsUtility::showBigBanner(BigBannerPosition::Left);
    // BigbannerView holds the id of the current view and is 0 when there is none, so the old id
    // can be compared with the one that replaces it.
    const int first = AdsUtility::BigbannerView;
    AdsUtility::showBigBanner(BigBannerPosition::Right);
    // Lets the new view's load arrive and the replaced banner's object leave the scene, which
    // happens at the end of a frame.
    frames(2);
    ASSERT_EQ(banners().live_views().size(), 1u);
    EXPECT_NE(banners().live_views()[0].id, first);
    EXPECT_EQ(banners().live_views()[0].x, 395);
    EXPECT_TRUE(banners().live_views()[0].loaded);
    ASSERT_NE(find_object("BigBanner"), nullptr);
    EXPECT_TRUE(find_object("BigBanner")->active_in_hierarchy());

    AdsUtility::hideBigBanner();
    // By now there is no view left to remove; the second call must leave the id at 0 and raise no
    // trouble.
    AdsUtility::hideBigBanner();
    frames(1);
    EXPECT_TRUE(banners().live_views().empty());
    EXPECT_EQ(AdsUtility::BigbannerView, 0);
    EXPECT_EQ(find_object("BigBanner"), nullptr);
}

TEST_F(AdPlacement, OnlyADeclinedConsentAsksForNonPersonalisedBanners) {
    using Extras = std::vector<std::pair<std::string, std::string>>;
    struct Case {
        std::optional<int> consent;  // empty: never asked
        Extras extras;
    };
    // Only the stored value 1 adds npa=1 to the request. An absent value, 0 and 2 all leave the
    // extras empty, so the test must not be turned into "anything but accepted".
    const std::vector<Case> cases = {
        {std::nullopt, {}},
        {0, {}},
        {1, {{"npa", "1"}}},
        {2, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.consent ? std::to_string(*c.consent) : "absent");
        if (c.consent) {
            prefs_->set_int(PrefKeys::ConsentValue.name, *c.consent);
        } else {
            // The preferences outlive a pass of the loop, so absence is made by deleting the key.
            // Writing 0 would repeat the next case instead.
            prefs_->delete_key(PrefKeys::ConsentValue.name);
        }
        AdsUtility::showBigBanner(BigBannerPosition::Left);
        // Compares both the request as AdsUtility built it and the extras that reached the banner
        // service, so a loss on the way between them shows.
        EXPECT_EQ(AdsUtility::bigBannerView_request.extras, c.extras);
        EXPECT_EQ(banners().newest_view()->extras, c.extras);
    }
}

// Before the player has answered the consent, every kind of ad is refused and nothing
// of an ad is on screen; the requests still count as requests that found nothing ready.
TEST_F(AdPlacement, NothingShowsOrLoadsUntilTheMediationIsInitialised) {
    // Must be set before start(), which reads it when it builds the services.
    initialize_ads_ = false;
    start(quick_settings());
    RewardProbe& listener = add_listener();
    AdsUtility::showAd(3);
    AdsUtility::showAd(1);
    AdsUtility::showAd(2);
    AdsUtility::showBanner();
    AdsUtility::showBigBanner(BigBannerPosition::Right);
    AdsUtility::showRewardedVideo(&listener);
    // Longer than the 0.6 seconds in which other tests see a load arrive, so a load that was
    // wrongly started would have shown up by now.
    seconds(1.0);
    // The third request asked for placement 2 but was the third in the count, so it is recorded as
    // 0 and the counter returns to 0 even though nothing was shown.
    EXPECT_EQ(ads().record().interstitials, (std::vector<int>{3, 1, 0})) << "asked, redirect counted";
    EXPECT_EQ(AdsUtility::CPCheck, 0);
    EXPECT_FALSE(ads().full_screen_showing());
    EXPECT_FALSE(ads().record().banner_shown);
    EXPECT_FALSE(find_object("StandardBanner")->active_in_hierarchy());
    // The refused big banner still leaves a view behind; it is not loaded and its object stays
    // inactive.
    ASSERT_EQ(banners().live_views().size(), 1u);
    EXPECT_FALSE(banners().live_views()[0].loaded);
    EXPECT_FALSE(find_object("BigBanner")->active_in_hierarchy());
    EXPECT_EQ(
        log_lines_containing("HandleBannerFailedToReceiveAd event received with message: Ads are not initialised"), 1);
    EXPECT_EQ(ads().record().rewarded_shown, 0);
    EXPECT_FALSE(ads().is_rewarded_available(4));
    EXPECT_EQ(local_->native().last_toast(), "No Video is Availble, Please Try Later.");
    // The refused third interstitial is named 0, its placement after the redirect, not the 2 that
    // was asked for.
    for (const char* what :
         {"interstitial 3", "interstitial 1", "interstitial 0", "banner", "big banner", "rewarded video load"}) {
        EXPECT_EQ(log_lines_containing(std::string("not initialised: ") + what + " refused"), 1) << what;
    }
    // Answered: the next requests show.
    ads().initialize(true);
    AdsUtility::showBanner();
    EXPECT_TRUE(ads().record().banner_shown);
    // The refused requests left the counter at 0, so this is the first of a new three and keeps
    // its placement.
    AdsUtility::showAd(2);
    EXPECT_TRUE(ads().full_screen_showing());
    // The interstitial has to go before the rewarded video below can have the screen.
    tap(*ads().close_point());
    AdsUtility::showBigBanner(BigBannerPosition::Right);
    frames(1);
    EXPECT_TRUE(banners().newest_view()->loaded);
    AdsUtility::showRewardedVideo(&listener);
    EXPECT_EQ(ads().record().rewarded_shown, 1);
}

TEST_F(AdPlacement, AFailedBigBannerLoadIsOnlyLogged) {
    banners().set_no_fill(true);
    AdsUtility::showBigBanner(BigBannerPosition::Left);
    // The outcome of a load is delivered on a later frame, not inside showBigBanner().
    frames(1);
    EXPECT_EQ(log_lines_containing("HandleBannerFailedToReceiveAd event received with message: No fill"), 1);
    // The failed view is kept, unloaded; a failure does not remove it.
    EXPECT_EQ(banners().live_views().size(), 1u);
    EXPECT_FALSE(banners().live_views()[0].loaded);
}

TEST_F(AdPlacement, TheStandardBannerIsShownAndHiddenThroughTheMediation) {
    AdsUtility::showBanner();
    EXPECT_TRUE(ads().record().banner_shown);
    EXPECT_TRUE(find_object("StandardBanner")->active_in_hierarchy());
    AdsUtility::hideBanner();
    EXPECT_FALSE(ads().record().banner_shown);
    EXPECT_FALSE(find_object("StandardBanner")->active_in_hierarchy());
    EXPECT_EQ(log_lines_containing("Call sent for Banner..."), 1);
    EXPECT_EQ(log_lines_containing("Hiding Banner in Utils."), 1);
}

TEST_F(AdPlacement, ARewardedVideoAskedForTwiceRewardsOncePerCompletedVideo) {
    RewardProbe& listener = add_listener();
    AdsUtility::showRewardedVideo(&listener);
    // Without a second video in stock the next call could be turned down for lack of stock, and
    // the test would not show that a playing video blocks it.
    ads().set_rewarded_fill(true);  // a second video in stock while the first still plays
    AdsUtility::showRewardedVideo(&listener);
    // Asking twice must not subscribe twice: two subscriptions would pay two rewards for one
    // completed video.
    EXPECT_EQ(ads().completed_subscriber_count(), 1u);
    EXPECT_EQ(ads().record().rewarded_shown, 1);

    // Just past the end of the test video, so the reward is due. The longer wait that follows
    // shows that it is paid at the end once and not again while the ad stays open.
    seconds(2.1);
    EXPECT_EQ(listener.rewards, 1);
    seconds(3);
    EXPECT_EQ(listener.rewards, 1);  // watching on past the end pays nothing more
    tap(*ads().close_point());
    EXPECT_FALSE(ads().full_screen_showing());

    // Uses the second video put in stock above. finish_rewarded() completes it without playing
    // through its length.
    AdsUtility::showRewardedVideo(&listener);
    ads().finish_rewarded();
    frames(1);
    EXPECT_EQ(listener.rewards, 2);
    EXPECT_EQ(ads().record().rewarded_shown, 2);
    // The subscription from the first video is still the only one, so two completed videos give
    // two rewards and two log lines.
    EXPECT_EQ(ads().completed_subscriber_count(), 1u);
    EXPECT_EQ(log_lines_containing("Rewarded Video Complete User Shall be rewarded"), 2);
}

TEST_F(AdPlacement, ARewardedVideoClosedEarlyPaysNothing) {
    RewardProbe& listener = add_listener();
    AdsUtility::showRewardedVideo(&listener);
    frames(10);
    tap(*ads().close_point());
    // Runs well past the video's length, so a completion left pending by the early close would be
    // caught.
    seconds(3);
    EXPECT_EQ(listener.rewards, 0);
}

TEST_F(AdPlacement, NoRewardedVideoReadyStartsALoadAndTellsTheUser) {
    AdSettings none_ready = quick_settings();
    // An empty stock that can still be filled: ready is false, but a load started by a request
    // succeeds.
    none_ready.rewarded.ready = false;
    start(none_ready);
    RewardProbe& fresh = add_listener();

    AdsUtility::showRewardedVideo(&fresh);
    EXPECT_EQ(local_->native().last_toast(), "No Video is Availble, Please Try Later.");
    EXPECT_TRUE(local_->native().toast_showing());
    EXPECT_EQ(log_lines_containing("Rewarded Button Clicked... NotRewardedVideoAvailable 4"), 1);
    EXPECT_FALSE(ads().full_screen_showing());
    // Checked before time passes, as the load that the request started needs a moment; 0.6 seconds
    // later the video is there.
    EXPECT_FALSE(ads().is_rewarded_available(4));
    seconds(0.6);
    EXPECT_TRUE(ads().is_rewarded_available(4));  // the load it started has arrived
    // The toast must have timed out by now, and the arrival of the video must neither play it nor
    // pay a reward.
    seconds(2);
    EXPECT_FALSE(local_->native().toast_showing());
    EXPECT_EQ(fresh.rewards, 0);
}

TEST_F(AdPlacement, ACompletionWithoutACallbackObjectRewardsNobodyAndLoadsNothing) {
    struct Case {
        const char* name;
        bool give_listener;
        bool destroy_before_end;
    };
    const std::vector<Case> cases = {
        {"no calling script", false, false},
        {"the calling script was destroyed while the video played", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        start(quick_settings());
        RewardProbe& listener = add_listener();
        // The first case passes no listener at all; the second passes one that is gone by the time
        // the video ends. Both must end in the same log line, so the callback may not be kept as a
        // plain pointer to the listener.
        AdsUtility::showRewardedVideo(c.give_listener ? &listener : nullptr);
        if (c.destroy_before_end) {
            destroy(listener.game_object());
            frames(1);  // objects go at the end of the frame
        }
        ads().finish_rewarded();
        frames(1);
        EXPECT_EQ(log_lines_containing("Call Back Object is Null, Cant Reward Users. Needs a Fix in Code."), 1);
        tap(*ads().close_point());
        seconds(2);
        // Two seconds are ample for a load, so no stock here means that a completion without a
        // callback object did not ask for the next video.
        EXPECT_FALSE(ads().is_rewarded_available(4));
    }
}

TEST_F(AdPlacement, ACallingScriptThatIsNoListenerLeavesTheCallbackEmpty) {
    // Canvas is a Component, so the call compiles, but it does not take rewards; the kept callback
    // must then be null and not a wrongly converted pointer.
    Component& not_a_listener = create_object("other").add_component<Canvas>();
    AdsUtility::showRewardedVideo(&not_a_listener);
    EXPECT_EQ(AdsUtility::RewardedcallbackObj.get(), nullptr);
}

TEST_F(AdPlacement, AFullScreenAdCoversTheScreenUntilItsCloseButtonIsTapped) {
    AdsUtility::showAd(3);
    ASSERT_TRUE(ads().full_screen_showing());
    // The middle of the screen is away from the close button, so a hit there tests the ad's cover
    // itself.
    const Vec2 centre = world_->ui().canvas_size(*world_) * 0.5f;
    const GameObject* cover = world_->ui().hit_test(*world_, centre);
    ASSERT_NE(cover, nullptr);
    EXPECT_EQ(cover->name(), "HouseAd");
    // Showing an ad uses up the stock; the next one is loaded only after the close.
    EXPECT_FALSE(ads().interstitial_ready());
    tap(*ads().close_point());
    EXPECT_FALSE(ads().full_screen_showing());
    EXPECT_EQ(world_->ui().hit_test(*world_, centre), nullptr);
    seconds(0.6);
    EXPECT_TRUE(ads().interstitial_ready());  // the mediation restocks after a close

    // Also takes away the interstitial that has just been restocked, so the next request finds
    // nothing. It is still recorded, as the second entry.
    ads().set_interstitial_fill(false);
    AdsUtility::showAd(2);
    seconds(2);
    EXPECT_FALSE(ads().full_screen_showing());
    EXPECT_EQ(ads().record().interstitials, (std::vector<int>{3, 2}));
}

TEST_F(AdPlacement, TheExitAdShowsTheExitDialogWhoseQuitQuits) {
    AdsUtility::showExitAd();
    EXPECT_TRUE(local_->native().exit_dialog_showing());
    EXPECT_EQ(ads().record().interstitials, std::vector<int>{0});
    // The exit ad puts up the dialog and an interstitial together, with the ad on top, so it must
    // be closed before a tap can reach Cancel or Quit.
    tap(*ads().close_point());
    const auto centre_of = [](const char* name) {
        return find_object(name)->get_component<UiRect>()->world_rect().center();
    };
    tap(centre_of("ExitDialogCancel"));
    EXPECT_FALSE(local_->native().exit_dialog_showing());
    EXPECT_EQ(quit_calls_, 0);
    // Without this wait the second exit ad would find no stock, no ad would show and there would
    // be no close button to tap.
    seconds(0.6);  // the next interstitial in stock
    AdsUtility::showExitAd();
    EXPECT_EQ(ads().record().interstitials, (std::vector<int>{0, 0}));
    tap(*ads().close_point());
    tap(centre_of("ExitDialogQuit"));
    EXPECT_EQ(quit_calls_, 1);
}

TEST_F(AdPlacement, LinksAreBuiltFromTheAppsSettings) {
    AdsUtility::openRateApp();
    // The package id is appended to the store page from the settings, so changing the page does
    // not need a change in AdsUtility.
    EXPECT_EQ(local_->urls().last_url(), "https://store.example/details?id=com.reefhunt.game");
    AdsUtility::sendFeedbackEmail(services().app.feedback_mail);
    // Subject and body are escaped, with lower-case hex and %20 for a space, while the address
    // keeps its @ so that it stays a usable mail address.
    EXPECT_EQ(local_->urls().last_url(),
              "mailto:help@reefhunt.example?subject=Issues%20With%3a%20Reef%20Hunt%20Platform%3a%20Linux"
              "&body=Please%20Type%20Your%20Feedback%20Below");
}

TEST(AdPlacementEscaping, EscapesUtf8BytesAndReservedCharacters) {
    struct Case {
        std::string in;
        std::string out;
    };
    // Escaping works on bytes, not characters: é is the two UTF-8 bytes c3 a9 and becomes %c3%a9.
    // Besides letters and digits, the characters - _ . ~ ( ) * pass through unchanged. A space
    // becomes %20 and a plus sign %2b, so the two cannot be confused when decoded.
    const std::vector<Case> cases = {
        {"a b+c", "a%20b%2bc"},
        {"", ""},
        {"Reef-Hunt_1.0~(x)*", "Reef-Hunt_1.0~(x)*"},
        {"@&;:<>=?\"'/\\!#%+$,{}|^[]`", "%40%26%3b%3a%3c%3e%3d%3f%22%27%2f%5c%21%23%25%2b%24%2c%7b%7d%7c%5e%5b%5d%60"},
        {"caf\xc3\xa9", "caf%c3%a9"},
        {"\xf0\x9f\x90\x9f shark", "%f0%9f%90%9f%20shark"},
        {"line\nbreak\ttab\x7f", "line%0abreak%09tab%7f"},
        {"  ", "%20%20"},
    };
    for (const Case& c : cases) EXPECT_EQ(AdsUtility::MyEscapeURL(c.in), c.out) << c.in;
}

TEST(AdPlacementWithoutServices, EveryCallIsSkippedButTheCounterStillCounts) {
    AdsUtility::showAd(2);
    AdsUtility::showAd(2);
    AdsUtility::showAd(2);
    AdsUtility::showBanner();
    AdsUtility::hideBanner();
    AdsUtility::ShowLargeBanner(10, 10, 0, 0);
    AdsUtility::hideBigBanner();
    AdsUtility::showRewardedVideo(nullptr);
    // Counts as an interstitial request too. The three calls above take the counter through 1 and
    // 2 back to 0, and this one makes it 1, the value checked below.
    AdsUtility::showExitAd();
    AdsUtility::openRateApp();
    AdsUtility::sendFeedbackEmail("x@y.z");
    EXPECT_EQ(AdsUtility::CPCheck, 1);
    EXPECT_EQ(AdsUtility::BigbannerView, 0);
    // Checked before setTime1ForAds() runs: with no time noted yet, the delay counts as over.
    EXPECT_TRUE(AdsUtility::isDealayCompleteForAds());
    const auto before = std::chrono::system_clock::now();
    AdsUtility::setTime1ForAds();
    EXPECT_GE(AdsUtility::Time1ForAds, before);
    // These values are static and would carry over into later tests in the same process.
    AdsUtility::reset_statics();
    EXPECT_EQ(AdsUtility::fullClassName, "com.orv.tesselorvutils.Utills");
}

}  // namespace
}  // namespace rh
