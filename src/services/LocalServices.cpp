#include "services/LocalServices.hpp"

#include "platform/Input.hpp"
#include "platform/Scene.hpp"
#include "platform/Services.hpp"
#include "platform/Time.hpp"

namespace rh {

void ServiceDriver::Update() {
    // Real time: ads and toasts run on while the level is frozen behind them.
    if (owner != nullptr) owner->frame(Time::unscaled_delta_time());
}

LocalServices::LocalServices(const AdSettings& settings, LocalServiceOptions options)
    : settings_(settings),
      ads_(settings),
      banners_(settings.banner_no_fill, [this] { return ads_.initialized(); }),
      analytics_(options.data_dir / "analytics.jsonl", {}, {std::move(options.analytics_log), {}}),
      native_(std::move(options.quit)),
      urls_(!options.scenario_mode) {
    GameObject& driver = create_object("LocalServices");
    keep_across_scenes(driver);
    driver.add_component<ServiceDriver>().owner = this;
    // Their screens stand over the game's: the topmost one takes the back key (the ad
    // covers the exit dialog it may come with).
    Input::set_back_key_taker([this] { return ads_.back_key() || native_.back_key(); });
}

LocalServices::~LocalServices() { Input::set_back_key_taker({}); }

void LocalServices::install(Services& slots) {
    slots.ads = &ads_;
    slots.banners = &banners_;
    slots.analytics = &analytics_;
    slots.native = &native_;
    slots.urls = &urls_;
    slots.app.store_page = settings_.store_page;
    slots.app.feedback_mail = settings_.feedback_mail;
}

void LocalServices::frame(float real_seconds) {
    ads_.frame(real_seconds);
    banners_.frame();
    native_.frame(real_seconds);
    urls_.reap();
}

}  // namespace rh
