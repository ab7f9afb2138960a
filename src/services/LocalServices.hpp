#pragma once
// Every outside service of the game as a working local one, owned together:
// ad mediation, big-banner service, analytics sink, native utils, URL opener.
// Their on-screen parts are persistent objects of the current world, and a
// persistent driver gives them their per-frame time inside the frame.
#include <filesystem>
#include <functional>
#include <memory>

#include "platform/Component.hpp"
#include "services/AdSettings.hpp"
#include "services/JsonlAnalytics.hpp"
#include "services/LocalNativeUtils.hpp"
#include "services/LocalUrlOpener.hpp"
#include "services/SimulatedAdMediation.hpp"
#include "services/SimulatedBannerService.hpp"

namespace rh {

struct Services;
class LocalServices;

class ServiceDriver : public Behaviour<ServiceDriver> {
public:
    static constexpr std::string_view kTypeName = "ServiceDriver";
    LocalServices* owner = nullptr;
    void Update() override;
};

struct LocalServiceOptions {
    std::filesystem::path data_dir;                         // analytics.jsonl goes here
    bool scenario_mode = false;                             // links are recorded, never opened
    std::function<void()> quit;                             // the exit dialog's Quit
    std::function<void(const std::string&)> analytics_log;  // the analytics errors' log; empty: the debug log
};

class LocalServices {
public:
    // Needs a live world; the services must go before it or with it.
    LocalServices(const AdSettings& settings, LocalServiceOptions options);
    ~LocalServices();
    LocalServices(const LocalServices&) = delete;
    LocalServices& operator=(const LocalServices&) = delete;

    // Points the service slots at these and fills in the app links.
    void install(Services& slots);
    void frame(float real_seconds);

    SimulatedAdMediation& ads() { return ads_; }
    SimulatedBannerService& banners() { return banners_; }
    JsonlAnalytics& analytics() { return analytics_; }
    LocalNativeUtils& native() { return native_; }
    LocalUrlOpener& urls() { return urls_; }

private:
    AdSettings settings_;
    SimulatedAdMediation ads_;
    SimulatedBannerService banners_;
    JsonlAnalytics analytics_;
    LocalNativeUtils native_;
    LocalUrlOpener urls_;
};

}  // namespace rh
