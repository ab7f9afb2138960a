#include "kit/BreathHold.hpp"

#include <algorithm>

#include "platform/GameObject.hpp"
#include "platform/Time.hpp"

namespace rh {

void BreathHold::Start() { input_.bind(game_object()); }

void BreathHold::FixedUpdate() {
    if (!input_.current().bulletTimePress) return;
    if (focusing) {
        end();
    } else if (ready() && Time::time_scale() == 1.0f) {
        begin();  // never over a pause or a frozen level end
    }
}

void BreathHold::begin() {
    focusing = true;
    Time::set_time_scale(slowScale);
}

void BreathHold::end() {
    focusing = false;
    // Only the slowing this focus set is undone; a pause or the level's end keeps its own.
    if (Time::time_scale() == slowScale) Time::set_time_scale(1.0f);
}

void BreathHold::Update() {
    const float dt = Time::unscaled_delta_time();
    if (!(dt > 0.0f)) return;
    if (focusing && Time::time_scale() != slowScale) focusing = false;  // someone else set the clock
    if (focusing) {
        breath = std::max(0.0f, breath - dt / std::max(0.1f, seconds));
        if (breath <= 0.0f) end();
    } else if (Time::time_scale() >= 1.0f) {
        // The breath comes back while the reef runs at its own pace, not under a pause.
        breath = std::min(1.0f, breath + dt / std::max(0.1f, recharge));
    }
}

}  // namespace rh
