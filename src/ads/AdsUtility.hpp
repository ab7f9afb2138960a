#pragma once
// The game's single entry to advertising: interstitials at numbered placements
// (every third request redirected to placement 0), the standard banner, the big
// banner beside the level-end dialogs, rewarded videos, and a few app services.
#include <chrono>
#include <string>

#include "platform/AdServices.hpp"
#include "platform/Ref.hpp"

namespace rh {

class Component;

enum class BigBannerPosition : int { Left = 0, Right = 1 };

class RewardedVideoListenrer {
public:
    virtual ~RewardedVideoListenrer() = default;
    virtual void RewardedVideoComplete() = 0;
};

class AdsUtility {
public:
    AdsUtility() = delete;

    static int BigbannerView;  // id of the big banner's view, 0 when none
    static BannerRequest bigBannerView_request;
    static int CPCheck;
    static Ref<Component> RewardedcallbackObj;  // must implement RewardedVideoListenrer
    static std::string fullClassName;
    static std::chrono::system_clock::time_point Time1ForAds;

    static void showAd(int index);
    static void showBanner();
    static void hideBanner();
    static void showBigBanner(BigBannerPosition bigBannerPosition);
    static void ShowLargeBanner(int width, int height, int posX, int posY);
    static void hideBigBanner();
    static void showRewardedVideo(Component* callingScript);
    static void log(const std::string& msg);

    static void showExitAd();
    static void openRateApp();
    static void sendFeedbackEmail(const std::string& supportEmail);
    static std::string MyEscapeURL(const std::string& url);
    static bool isDealayCompleteForAds();
    static void setTime1ForAds();

    static void reset_statics();
};

}  // namespace rh
