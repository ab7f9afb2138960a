#pragma once
// The app's own platform part: a toast, the exit dialog, opening links, and
// what the app knows about itself.
#include <string>
#include <string_view>

namespace rh {

class NativeUtils {
public:
    virtual ~NativeUtils() = default;
    // Static methods of the native class named class_name ("…Utills"); returns at once.
    virtual void showToast(std::string_view class_name, std::string_view message) = 0;
    virtual void showExitDialog(std::string_view class_name) = 0;
};

class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    // http, https and mailto only; anything else is refused with a log line.
    virtual void open_url(std::string_view url) = 0;
};

struct AppInfo {
    std::string identifier = "com.reefhunt.game";
    std::string product_name = "Reef Hunt";
    std::string platform_name = "Linux";
    std::string store_page;     // the store's details page; the app's identifier goes in its "id" query
    std::string feedback_mail;  // where players' feedback e-mails go
};

}  // namespace rh
