#pragma once
// The level's countdown: one second per second of scaled time, shown on the
// HUD; at zero it asks its controller for the time-over sequence, once.
#include <string>

#include "platform/Ui.hpp"

namespace rh {

class TimeScript : public Behaviour<TimeScript> {
public:
    static constexpr std::string_view kTypeName = "TimeScript";

    // Fields, each declared once: type, name, initial value.
#define TIMESCRIPT_FIELDS(X) \
    X(float, minutes, 0.0f)  \
    X(float, seconds, 0.0f)  \
    X(Ref<Text>, TimerText)  \
    X(float, TimerVal, 0.0f) \
    X(bool, mm_ss, false)    \
    X(bool, Stop, false)
    // Named by the design; nothing reads them yet.
#define TIMESCRIPT_NAMED_FIELDS(X) \
    X(float, temp, 0.0f)           \
    X(float, val, 1.0f)
    RH_FIELDS(TIMESCRIPT_FIELDS, TIMESCRIPT_NAMED_FIELDS)
#undef TIMESCRIPT_FIELDS
#undef TIMESCRIPT_NAMED_FIELDS

    void OnEnable() override;
    void Start() override;
    void Update() override;

    Routine TimeCounter();
    Routine TimerStart();

    // "{0:00}:{1:00}": each rounded, at least two digits, a minus before a negative one.
    static void format_mm_ss(float minutes, float seconds, std::string& out);
    static void format_plain(float value, std::string& out);

private:
    void show(const std::string& text);
    bool time_over_requested_ = false;
    std::string text_;  // reused, so a running countdown does not allocate
};

}  // namespace rh
