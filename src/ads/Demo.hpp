#pragma once
// A developer's ad test screen: one button per ad operation, and a burst of
// test analytics events after the interstitial request.
#include "ads/AdsUtility.hpp"
#include "platform/Component.hpp"

namespace rh {

class Demo : public Behaviour<Demo>, public RewardedVideoListenrer {
public:
    static constexpr std::string_view kTypeName = "Demo";
    static constexpr int kTestAd = 2;

    void showInter();
    void showRewarded();
    void RewardedVideoComplete() override;
    void showBanner();
    void showLargeBanner();
    void getRemoteValues();
    void reflect_handlers(FieldVisitor& v);
};

}  // namespace rh
