/*
 * Routes ad requests and a few app services to whatever platform services are registered, and
 * skips a call whose service is null. State lives in static members shared by all callers: a
 * request counter, the id of the live big banner and the component waiting for a reward. A
 * rewarded video runs in two halves: showRewardedVideo stores the listener and subscribes, and the
 * completion handler later reads that listener back. The big banner is sized in
 * density-independent units, then created, with any earlier view destroyed first.
 */
#include "ads/AdsUtility.hpp"

#include <cstdio>
#include <string_view>

#include "state/GamePrefs.hpp"
#include "state/PrefKeys.hpp"
#include "platform/Component.hpp"
#include "platform/Log.hpp"
#include "platform/Screen.hpp"
#include "platform/Services.hpp"

namespace rh {

namespace {

constexpr std::string_view kLogTag = "[AdsUtility] ";
constexpr std::string_view kDefaultNativeClass = "com.orv.tesselorvutils.Utills";
constexpr int kInterstitialRedirect = 0;
constexpr int kRewardedPlacement = 4;
constexpr int kBannerPlacement = 0;

// Runs when the mediation reports a finished rewarded video. The cast gives null both for an empty
// reference and for a component that is no listener, so either case ends in the log line, with no
// reward and no new load.
void internalRewardedComplete() {
    AdsUtility::log("Rewarded Video Complete User Shall be rewarded");
    // A callback object destroyed since the request reads empty here, like one never given.
    auto* listener = dynamic_cast<RewardedVideoListenrer*>(AdsUtility::RewardedcallbackObj.get());
    if (listener == nullptr) {
        AdsUtility::log("Call Back Object is Null, Cant Reward Users. Needs a Fix in Code.");
        return;
    }
    listener->RewardedVideoComplete();
    // Requests the next video as soon as this one has paid out, so a later showRewardedVideo can
    // find one ready.
    if (AdMediation* ads = services().ads) ads->load_rewarded(kRewardedPlacement);
}

void HandleBannerFailedToReceiveAd(std::string_view message) {
    AdsUtility::log("HandleBannerFailedToReceiveAd event received with message: " + std::string(message));
}

int consent_value() {
    PrefStore* store = services().prefs;
    return store != nullptr ? GamePrefs(*store).get(PrefKeys::ConsentValue) : PrefKeys::ConsentValue.absent;
}

// Space lies in the accepted range and is not in the reserved list, so it would pass here;
// MyEscapeURL has to test for it first.
bool escaped_as_is(unsigned char byte) {
    if (byte < 32 || byte > 126) return false;
    constexpr std::string_view kReserved = "@&;:<>=?\"'/\\!#%+$,{}|^[]`";
    return kReserved.find(static_cast<char>(byte)) == std::string_view::npos;
}

}  // namespace

int AdsUtility::BigbannerView = 0;
BannerRequest AdsUtility::bigBannerView_request;
int AdsUtility::CPCheck = 0;
Ref<Component> AdsUtility::RewardedcallbackObj;
std::string AdsUtility::fullClassName{kDefaultNativeClass};
std::chrono::system_clock::time_point AdsUtility::Time1ForAds;

void AdsUtility::showAd(int index) {
    // The count advances even without a mediation service and is shared with showExitAd. Three
    // calls with index 5 from a fresh count show placements 5, 5 and 0, then the cycle restarts.
    CPCheck += 1;
    AdMediation* ads = services().ads;
    if (CPCheck == 3) {
        if (ads != nullptr) ads->show_interstitial(kInterstitialRedirect);
        log("Showing CP");
        CPCheck = 0;
    } else {
        if (ads != nullptr) ads->show_interstitial(index);
        log("Showing Normal Ad from Mediation.");
    }
}

void AdsUtility::showBanner() {
    if (AdMediation* ads = services().ads) ads->show_banner(kBannerPlacement);
    log("Call sent for Banner...");
}

void AdsUtility::hideBanner() {
    if (AdMediation* ads = services().ads) ads->hide_banner();
    log("Hiding Banner in Utils.");
}

void AdsUtility::showBigBanner(BigBannerPosition bigBannerPosition) {
    // A screen that reports no density is taken as one pixel per unit rather than dividing by zero.
    const float dpi = Screen::dpi();
    // For example, a 1920 by 1080 screen at 320 dpi has density 2, so W is 960 and H 540. The
    // banner is then 320 by 245, with x 48 on the left or 592 on the right, and y 270 - 122 + 15 =
    // 163.
    const float density = dpi > 0.0f ? dpi / 160.0f : 1.0f;
    const int W = static_cast<int>(static_cast<float>(Screen::width()) / density);
    const int H = static_cast<int>(static_cast<float>(Screen::height()) / density);
    const int bw = W / 3;
    const int bh = static_cast<int>(H / 2.2);
    const int x = bigBannerPosition == BigBannerPosition::Left ? W / 20 : W - W / 20 - bw;
    const int y = H / 2 - bh / 2 + 15;
    ShowLargeBanner(bw, bh, x, y);
    // Six 32-bit numbers of up to 11 characters plus 27 of fixed text and the terminator come to
    // 94, which fits.
    char numbers[96];
    std::snprintf(numbers, sizeof numbers, " W %d H %d width %d height %d x %d y %d", W, H, bw, bh, x, y);
    log(std::string("Call Sent to Show BigBanner with :") + numbers);
}

void AdsUtility::ShowLargeBanner(int width, int height, int posX, int posY) {
    BannerService* banners = services().banners;
    // Just one big banner is tracked, so the earlier view goes before its id is overwritten;
    // afterwards nothing here could destroy it. Its failure handler is detached first.
    if (BigbannerView != 0 && banners != nullptr) {
        banners->set_failure_handler(BigbannerView, nullptr);
        banners->destroy(BigbannerView);
    }
    BigbannerView = 0;
    BannerRequest request;
    // 1 is the value Consent stores for a decline; an accepted or unanswered choice adds no extra.
    if (consent_value() == 1) request.extras.emplace_back("npa", "1");
    bigBannerView_request = request;
    if (banners == nullptr) return;
    AdMediation* ads = services().ads;
    const std::string unit = ads != nullptr ? ads->banner_ad_unit_id() : std::string();
    BigbannerView = banners->create_view(unit, width, height, posX, posY);
    banners->set_failure_handler(BigbannerView, &HandleBannerFailedToReceiveAd);
    banners->load(BigbannerView, bigBannerView_request);
}

void AdsUtility::hideBigBanner() {
    if (BigbannerView == 0) return;
    if (BannerService* banners = services().banners) {
        banners->set_failure_handler(BigbannerView, nullptr);
        banners->hide(BigbannerView);
        banners->destroy(BigbannerView);
    }
    // Clearing the id makes a second hide a no-op.
    BigbannerView = 0;
}

void AdsUtility::showRewardedVideo(Component* callingScript) {
    log("Rewarded Button Clicked... showRewardedVideo");
    AdMediation* ads = services().ads;
    if (ads != nullptr && ads->is_rewarded_available(kRewardedPlacement)) {
        if (callingScript != nullptr) {
            // A caller that is not a listener clears the stored reference, so an earlier listener
            // is not rewarded for this video. A null caller leaves the stored one as it was.
            RewardedcallbackObj = dynamic_cast<RewardedVideoListenrer*>(callingScript) != nullptr
                                      ? Ref<Component>(callingScript)
                                      : Ref<Component>();
        }
        // Unsubscribing first keeps repeated shows from stacking up handlers, which would reward
        // one video several times.
        ads->unsubscribe_rewarded_completed(&internalRewardedComplete);
        ads->subscribe_rewarded_completed(&internalRewardedComplete);
        ads->show_rewarded(kRewardedPlacement);
        return;
    }
    if (ads != nullptr) ads->load_rewarded(kRewardedPlacement);
    log("Rewarded Button Clicked... NotRewardedVideoAvailable 4");
    if (NativeUtils* native = services().native)
        native->showToast(fullClassName, "No Video is Availble, Please Try Later.");
}

void AdsUtility::log(const std::string& msg) {
    std::string line(kLogTag);
    line += msg;
    log_line(line);
}

void AdsUtility::showExitAd() {
    if (NativeUtils* native = services().native) native->showExitDialog(fullClassName);
    showAd(kInterstitialRedirect);
}

void AdsUtility::openRateApp() {
    const AppInfo& app = services().app;
    // The id becomes the first query parameter or a further one, depending on whether the store
    // page already has a query.
    const char joiner = app.store_page.find('?') == std::string::npos ? '?' : '&';
    const std::string url = app.store_page + joiner + "id=" + app.identifier;
    if (UrlOpener* urls = services().urls) urls->open_url(url);
}

void AdsUtility::sendFeedbackEmail(const std::string& supportEmail) {
    const AppInfo& app = services().app;
    // Subject and body are escaped separately, before joining, so the separators of the mailto
    // link stay intact. The address goes in unescaped.
    const std::string subject = MyEscapeURL("Issues With: " + app.product_name + " Platform: " + app.platform_name);
    const std::string body = MyEscapeURL("Please Type Your Feedback Below");
    const std::string url = "mailto:" + supportEmail + "?subject=" + subject + "&body=" + body;
    if (UrlOpener* urls = services().urls) urls->open_url(url);
}

// Works in two passes: spaces become plus signs, then those become %20. A literal plus is reserved
// and already turned into %2b, so the second pass touches spaces alone. For example, "a b+c" gives
// "a%20b%2bc".
std::string AdsUtility::MyEscapeURL(const std::string& url) {
    constexpr char kHex[] = "0123456789abcdef";
    std::string escaped;
    // One byte grows to three characters at most.
    escaped.reserve(url.size() * 3);
    // std::string already holds UTF-8; reading bytes unsigned keeps non-ASCII text from going negative.
    for (const char ch : url) {
        const auto byte = static_cast<unsigned char>(ch);
        if (byte == ' ') {
            escaped += '+';
        } else if (escaped_as_is(byte)) {
            escaped += ch;
        } else {
            escaped += '%';
            escaped += kHex[byte >> 4];
            escaped += kHex[byte & 0x0f];
        }
    }
    std::string result;
    result.reserve(escaped.size());
    for (const char ch : escaped) {
        if (ch == '+') {
            result += "%20";
        } else {
            result += ch;
        }
    }
    return result;
}

bool AdsUtility::isDealayCompleteForAds() { return true; }

void AdsUtility::setTime1ForAds() { Time1ForAds = std::chrono::system_clock::now(); }

// Forgets the big banner's id without destroying the view, so call hideBigBanner first if one is
// showing.
void AdsUtility::reset_statics() {
    BigbannerView = 0;
    bigBannerView_request = BannerRequest{};
    CPCheck = 0;
    RewardedcallbackObj.reset();
    fullClassName = std::string(kDefaultNativeClass);
    Time1ForAds = {};
}

}  // namespace rh
