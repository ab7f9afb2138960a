#pragma once
// The device's local notifications: a request is placed under an identifier
// (a new one replaces the old) and can be withdrawn by it. Both calls may throw.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace rh {

struct NotificationRequest {
    enum class Importance { Default, High, Max };
    int id = 0;
    std::int64_t delay_seconds = 0;
    std::string title;
    std::string message;
    std::string ticker;
    bool sound = true;
    bool vibrate = false;
    std::vector<int> vibration_pattern;  // milliseconds
    bool light = false;
    int light_on_ms = 0;
    int light_off_ms = 0;
    std::string light_color;
    std::string small_icon;
    std::array<float, 4> small_icon_color{1, 1, 1, 1};
    std::string large_icon;
    bool exact = true;
    Importance importance = Importance::Default;
    std::string callback_data;
};

class LocalNotifications {
public:
    virtual ~LocalNotifications() = default;
    virtual void cancel(int id) = 0;
    virtual void submit(const NotificationRequest& request) = 0;
};

}  // namespace rh
