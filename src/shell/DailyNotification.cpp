/*
 * Schedules a reminder when the game is left and, if withdrawAtStart is set, withdraws it at the
 * next start. Both sides use kReminderId, which ties the withdrawal to the reminder placed
 * earlier. Without a notification service neither does anything, and a std::exception from it is
 * logged, so starting and quitting go on.
 */
#include "shell/DailyNotification.hpp"

#include <ctime>
#include <exception>

#include "platform/Log.hpp"
#include "platform/Services.hpp"

namespace rh {

namespace {

std::string local_time_text() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char buf[64];
    std::strftime(buf, sizeof buf, "%m/%d/%Y %H:%M:%S", &local);
    return buf;
}

}  // namespace

void DailyNotification::Start() {
    if (!withdrawAtStart) return;
    LocalNotifications* notifications = services().notifications;
    if (notifications == nullptr) return;
    // cancel throws when the store refuses the change, as a read-only one does; caught here, that
    // costs only a log line.
    try {
        notifications->cancel(kReminderId);
        log_line("Notification: Daily Notification Canceled.");
    } catch (const std::exception& e) {
        log_line(std::string("Notification: Exception in Scheduling...") + e.what());
    }
}

NotificationRequest DailyNotification::reminder(const std::string& scheduled_at) const {
    NotificationRequest r;
    r.id = kReminderId;
    // Widened before multiplying, so the product is worked out in 64 bits: 24 hours give 86400
    // seconds.
    r.delay_seconds = static_cast<std::int64_t>(Hours) * 3600;
    r.title = services().app.product_name;
    r.message = MessageText;
    r.ticker = MessageText;
    r.sound = true;
    r.vibrate = true;
    r.vibration_pattern = {500, 500, 500, 500, 500, 500};
    r.light = true;
    r.light_on_ms = 1000;
    r.light_off_ms = 1000;
    r.light_color = "red";
    r.small_icon = "star";
    r.small_icon_color = {0.0f, 0.5f, 0.0f, 1.0f};
    r.large_icon = "app_icon";
    r.exact = false;
    r.importance = NotificationRequest::Importance::Max;
    r.callback_data = "notification created at " + scheduled_at;
    return r;
}

void DailyNotification::ScheduleCustom() {
    LocalNotifications* notifications = services().notifications;
    if (notifications == nullptr) return;
    try {
        // The time text goes only into callback_data; when the reminder is due comes from
        // delay_seconds.
        notifications->submit(reminder(local_time_text()));
        log_line("Notification: Scheduled Success.");
    } catch (const std::exception& e) {
        log_line(std::string("Notification: Exception in Creating...") + e.what());
    }
}

// Leaving the game, by the exit dialog's Quit, the window's close or a quit in a dive.
void DailyNotification::OnApplicationQuit() { ScheduleCustom(); }

void DailyNotification::reflect_handlers(FieldVisitor& v) {
    v.handler<&DailyNotification::ScheduleCustom>("ScheduleCustom");
}

}  // namespace rh
