/*
 * Handlers that pass ad requests from a test screen on to AdsUtility. The rewarded request hands
 * over this object as its listener, which is how RewardedVideoComplete comes to be called.
 */
#include "ads/Demo.hpp"

#include "platform/Analytics.hpp"
#include "platform/Log.hpp"
#include "platform/Services.hpp"

namespace rh {

void Demo::showInter() {
    AdsUtility::showAd(kTestAd);
    // Analytics may be absent, and then the whole burst is skipped while the ad request above
    // still stands. The events don't depend on how that request went.
    if (Analytics* a = services().analytics) {
        a->log_design_event("AdShown");
        a->log_level_started("1");
        a->log_level_failed("1");
        a->log_level_completed("1");
        a->log_design_event("TestEvent");
    }
}

void Demo::showRewarded() { AdsUtility::showRewardedVideo(this); }

void Demo::RewardedVideoComplete() { log_line("Demo: the user has been rewarded"); }

void Demo::showBanner() { AdsUtility::showBanner(); }

void Demo::showLargeBanner() { AdsUtility::showBigBanner(BigBannerPosition::Right); }

void Demo::getRemoteValues() {}

void Demo::reflect_handlers(FieldVisitor& v) {
    v.handler<&Demo::showInter>("showInter");
    v.handler<&Demo::showRewarded>("showRewarded");
    v.handler<&Demo::showBanner>("showBanner");
    v.handler<&Demo::showLargeBanner>("showLargeBanner");
    v.handler<&Demo::getRemoteValues>("getRemoteValues");
}

}  // namespace rh
