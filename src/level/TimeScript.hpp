#pragma once
// The level's countdown: one second per second of scaled time, shown on the
// HUD; at zero it asks its controller for the time-over sequence, once.
#include <string>

#include "platform/Ui.hpp"

namespace rh {

class TimeScript : public Behaviour<TimeScript> {
public:
    static constexpr std::string_view kTypeName = "TimeScript";

    float minutes = 0.0f;
    float seconds = 0.0f;
    float temp = 0.0f;
    Ref<Text> TimerText;
    float TimerVal = 0.0f;
    bool mm_ss = false;
    bool Stop = false;
    float val = 1.0f;

    void OnEnable() override;
    void Start() override;
    void Update() override;
    void reflect(FieldVisitor& v) override;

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
