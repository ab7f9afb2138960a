// Placeholder until the ad placement service lands: every call does nothing.
#include "ads/AdsUtility.hpp"

namespace rh {
void AdsUtility::showAd(int) {}
void AdsUtility::hideBanner() {}
void AdsUtility::showBigBanner(BigBannerPosition) {}
void AdsUtility::hideBigBanner() {}
void AdsUtility::reset_statics() {}
}  // namespace rh
