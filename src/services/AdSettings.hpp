#pragma once
// Settings of the simulated ad services and the app links that ride with them,
// read from data/ads.toml at start-up.
#include <string>

namespace rh {

struct FullScreenAdSettings {
    bool ready = true;          // one is loaded when the game starts
    bool no_fill = false;       // loads never succeed
    double load_delay = 1.0;    // real seconds from a load request to ready
    double video_length = 0.0;  // real seconds to watch before a reward (rewarded only)
};

struct AdSettings {
    FullScreenAdSettings interstitial;
    FullScreenAdSettings rewarded{true, false, 1.0, 5.0};
    std::string banner_ad_unit_id = "house-banner";
    bool banner_no_fill = false;
    std::string store_page;
    std::string feedback_mail;
};

}  // namespace rh
