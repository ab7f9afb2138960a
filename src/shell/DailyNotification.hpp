#pragma once
// Keeps the app's one return reminder: withdrawn when its scene starts, placed
// `Hours` ahead by ScheduleCustom (bound in the scene).
#include <string>

#include "platform/Component.hpp"
#include "platform/Notifications.hpp"

namespace rh {

class DailyNotification : public Behaviour<DailyNotification> {
public:
    static constexpr std::string_view kTypeName = "DailyNotification";
    static constexpr int kReminderId = 1234;

    int Hours = 24;
    std::string MessageText;

    void Start() override;
    void ScheduleCustom();
    // The request ScheduleCustom submits, made at the given local time text.
    NotificationRequest reminder(const std::string& scheduled_at) const;
    void reflect(FieldVisitor& v) override;
};

}  // namespace rh
