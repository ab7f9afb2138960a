#pragma once
// Keeps the app's one return reminder: withdrawn when its scene starts (where the
// scene says so), placed `Hours` ahead by ScheduleCustom (bound in the scene) and
// whenever the app quits, however the player leaves.
#include <string>

#include "platform/Component.hpp"
#include "platform/Notifications.hpp"

namespace rh {

class DailyNotification : public Behaviour<DailyNotification> {
public:
    static constexpr std::string_view kTypeName = "DailyNotification";
    static constexpr int kReminderId = 1234;

    // Fields, each declared once: type, name, initial value.
#define DAILYNOTIFICATION_FIELDS(X)                                                          \
    X(int, Hours, 24)                                                                        \
    X(std::string, MessageText)                                                              \
    /* The menu's copy withdraws the reminder when it opens; the other scenes' leave the  */ \
    /* one a Dive placed, so a dive the app never returns from still reminds.             */ \
    X(bool, withdrawAtStart, true)
    RH_LIVE_FIELDS(DAILYNOTIFICATION_FIELDS)
#undef DAILYNOTIFICATION_FIELDS

    void Start() override;
    void OnApplicationQuit() override;
    void ScheduleCustom();
    // The request ScheduleCustom submits, made at the given local time text.
    NotificationRequest reminder(const std::string& scheduled_at) const;
    void reflect_handlers(FieldVisitor& v);
};

}  // namespace rh
