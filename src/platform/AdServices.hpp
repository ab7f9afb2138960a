#pragma once
// The ad mediation service (interstitials, rewarded videos, the standard banner)
// and the banner ad service (the big banner). Both deliver their events on the
// main thread, during a frame.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace rh {

using AdEvent = void (*)();

class AdMediation {
public:
    virtual ~AdMediation() = default;
    virtual void initialize(bool user_consent) = 0;  // repeated calls are harmless
    virtual void on_initialized(AdEvent callback) = 0;
    virtual void show_interstitial(int placement) = 0;  // nothing visible when none is ready
    virtual void show_banner(int placement) = 0;
    virtual void hide_banner() = 0;
    virtual bool is_rewarded_available(int placement) = 0;
    virtual void load_rewarded(int placement) = 0;
    virtual void show_rewarded(int placement) = 0;
    // Called once each time the user has watched a rewarded video to its end.
    virtual void subscribe_rewarded_completed(AdEvent callback) = 0;
    virtual void unsubscribe_rewarded_completed(AdEvent callback) = 0;
    virtual std::string banner_ad_unit_id() = 0;
};

struct BannerRequest {
    std::vector<std::pair<std::string, std::string>> extras;
};

using BannerFailureHandler = void (*)(std::string_view message);

// Sizes and positions in density-independent units, from the screen's top-left corner.
class BannerService {
public:
    virtual ~BannerService() = default;
    virtual int create_view(std::string_view ad_unit_id, int width, int height, int x, int y) = 0;  // > 0
    virtual void set_failure_handler(int view, BannerFailureHandler handler) = 0;                   // nullptr detaches
    virtual void load(int view, const BannerRequest& request) = 0;
    virtual void hide(int view) = 0;
    virtual void destroy(int view) = 0;
};

}  // namespace rh
