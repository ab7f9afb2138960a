#pragma once
// The outside services the game reaches, wired by the app. A missing service
// is a null pointer, and its calls are skipped.
#include "platform/NativeUtils.hpp"

namespace rh {

class PrefStore;
class AdMediation;
class BannerService;
class Analytics;
class LocalNotifications;
class WebFetch;
class RecordStore;

struct Services {
    PrefStore* prefs = nullptr;
    AdMediation* ads = nullptr;
    BannerService* banners = nullptr;
    Analytics* analytics = nullptr;
    NativeUtils* native = nullptr;
    UrlOpener* urls = nullptr;
    LocalNotifications* notifications = nullptr;
    WebFetch* web = nullptr;
    RecordStore* records = nullptr;  // the player's records and catch log
    AppInfo app;
};

Services& services();

}  // namespace rh
