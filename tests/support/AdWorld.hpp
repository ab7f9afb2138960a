#pragma once
// A world with the real local services installed and a fresh preference store,
// for tests that drive the ad placement service frame by frame.
#include <gtest/gtest.h>

#include <memory>
#include <string_view>

#include "ads/AdsUtility.hpp"
#include "engine/DebugLog.hpp"
#include "engine/SqlitePrefStore.hpp"
#include "engine/World.hpp"
#include "platform/Scene.hpp"
#include "platform/Services.hpp"
#include "services/LocalServices.hpp"
#include "support/StoreFiles.hpp"
#include "support/CleanStatics.hpp"
#include "support/TestSupport.hpp"

namespace rh::test {

// Rewards counted, as the menu's level unlock would count them.
class RewardProbe : public Behaviour<RewardProbe>, public RewardedVideoListenrer {
public:
    static constexpr std::string_view kTypeName = "RewardProbe";
    // Fields, each declared once: type, name, initial value.
#define REWARDPROBE_FIELDS(X) X(int, rewards, 0)
    RH_LIVE_FIELDS(REWARDPROBE_FIELDS)
#undef REWARDPROBE_FIELDS
    void RewardedVideoComplete() override { ++rewards; }
};

class AdWorld : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60.0;

    static AdSettings quick_settings() {
        AdSettings s;
        s.interstitial = {true, false, 0.5, 0.0};
        s.rewarded = {true, false, 0.5, 2.0};
        s.banner_ad_unit_id = "unit-under-test";
        s.store_page = "https://store.example/details";
        s.feedback_mail = "help@reefhunt.example";
        return s;
    }

    void SetUp() override { start(quick_settings()); }

    void start(const AdSettings& settings) {
        test::reset_process_state();
        world_.reset();
        local_.reset();
        world_ = std::make_unique<World>();
        world_->register_scene("empty", [] {});
        world_->load_now(0);
        local_ = std::make_unique<LocalServices>(
            settings, LocalServiceOptions{dir_.path(), true, [this] { quit_calls_ += 1; }, {}});
        services() = Services{};
        local_->install(services());
        services().prefs = prefs_.get();
        // As the consent screen's answer does; nothing shows before it.
        if (initialize_ads_) local_->ads().initialize(true);
    }

    void TearDown() override {
        test::reset_process_state();
        world_.reset();
        local_.reset();
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) world_->step(kFrame);
    }
    void seconds(double s) { frames(static_cast<int>(s * 60.0) + 1); }

    // A pointer tap at a canvas point, delivered in the next frame.
    void tap(Vec2 point) {
        world_->ui().queue_pointer(UiSystem::PointerAction::Down, point);
        world_->ui().queue_pointer(UiSystem::PointerAction::Up, point);
        frames(1);
    }

    static int log_lines_containing(std::string_view text) {
        const DebugLog& log = DebugLog::instance();
        int n = 0;
        for (std::size_t i = 0; i < log.size(); ++i) n += log.line(i).find(text) != std::string_view::npos ? 1 : 0;
        return n;
    }

    RewardProbe& add_listener() { return create_object("listener").add_component<RewardProbe>(); }

    SimulatedAdMediation& ads() { return local_->ads(); }
    SimulatedBannerService& banners() { return local_->banners(); }

    TempDir dir_;
    std::unique_ptr<PrefStore> prefs_ = test::open_store(dir_.path() / "prefs.sqlite3");
    std::unique_ptr<World> world_;
    std::unique_ptr<LocalServices> local_;
    int quit_calls_ = 0;
    bool initialize_ads_ = true;
};

}  // namespace rh::test
