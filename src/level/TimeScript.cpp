/*
 * Counts TimerVal down through a chain of one-second routines and writes it to the HUD text, while
 * Update watches separately for zero and tells the controller on the same object. Stop freezes the
 * value and the display but not the chain, so clearing it resumes the count at the next tick.
 */
#include "level/TimeScript.hpp"

#include <charconv>
#include <cmath>

#include "level/Gameplay_Script_Handler.hpp"
#include "platform/GameObject.hpp"

namespace rh {

namespace {

// Writes the sign apart from the digits, so the padding counts digits alone: 5 gives "05", -5
// gives "-05" and 120 stays "120".
void append_padded(long value, std::string& out) {
    if (value < 0) out.push_back('-');
    const unsigned long magnitude = static_cast<unsigned long>(value < 0 ? -value : value);
    if (magnitude < 10) out.push_back('0');
    char buf[24];
    const auto end = std::to_chars(buf, buf + sizeof buf, magnitude).ptr;
    out.append(buf, end);
}

}  // namespace

void TimeScript::format_mm_ss(float m, float s, std::string& out) {
    out.clear();
    append_padded(std::lround(m), out);
    out.push_back(':');
    append_padded(std::lround(s), out);
}

void TimeScript::format_plain(float value, std::string& out) {
    out.clear();
    char buf[32];
    // Whole seconds print without a fraction; anything else keeps what it has.
    const double v = static_cast<double>(value);
    // The integer path also keeps 100000 from printing as "1e+05", and the 1e15 bound keeps the
    // cast within long long's range.
    const auto end = std::floor(v) == v && std::fabs(v) < 1e15
                         ? std::to_chars(buf, buf + sizeof buf, static_cast<long long>(v)).ptr
                         : std::to_chars(buf, buf + sizeof buf, value).ptr;
    out.append(buf, end);
}

void TimeScript::show(const std::string& text) {
    if (Text* t = TimerText.get()) t->set_text(text);
}

void TimeScript::OnEnable() { start_routine(TimeCounter()); }

void TimeScript::Start() {
    val = TimerVal != 0.0f ? 1.0f / TimerVal : 0.0f;  // a zero length must not divide
    format_plain(TimerVal, text_);
    show(text_);
}

// Each tick starts the next as a new routine and returns; clang reads that call
// as unbounded recursion.
#if defined(__clang__)
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Winfinite-recursion"
#endif
Routine TimeScript::TimeCounter() {
    co_await wait_seconds(1.0);
    if (!Stop) TimerVal -= 1.0f;
    if (mm_ss) {
        minutes = std::floor(TimerVal / 60.0f);
        // The remainder after whole minutes: 125 gives minutes 2 and seconds 5, shown as "02:05".
        seconds = std::fmod(TimerVal, 60.0f);
        if (!Stop) {
            format_mm_ss(minutes, seconds, text_);
            show(text_);
        }
    } else if (!Stop) {
        format_plain(TimerVal, text_);
        show(text_);
    }
    // Started even while stopped; without it the countdown could not pick up again when Stop
    // clears.
    start_routine(TimeCounter());
}
#if defined(__clang__)
#pragma clang diagnostic pop
#endif

Routine TimeScript::TimerStart() {
    co_await wait_seconds(3.0);
    start_routine(TimeCounter());
}

void TimeScript::Update() {
    // An exact comparison works for whole starting values, since steps of 1.0f land on zero
    // precisely. The flag is never reset here, so later frames at zero don't repeat the request.
    if (TimerVal != 0.0f || time_over_requested_) return;
    time_over_requested_ = true;
    if (auto* controller = get_component<Gameplay_Script_Handler>()) controller->time_Over();
}

}  // namespace rh
