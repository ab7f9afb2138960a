/*
 * Keeps a set of named clip states and moves their time and weight on with each Update. States are
 * added first; cross_fade() then enables one and sets the fade length that Update turns into a
 * weight step. Time runs only for enabled states, and one that does not loop switches itself off
 * at its end.
 */
#include "platform/Animation.hpp"

#include <algorithm>

#include "platform/Time.hpp"

namespace rh {

AnimationState& Animation::add_clip(std::string_view name, float length, bool loop) {
    // A name already added keeps its length and loop flag; the new values are ignored.
    if (AnimationState* s = state(name)) return *s;
    AnimationState& s = states_.emplace_back();
    s.name = std::string(name);
    s.length = length;
    s.loop = loop;
    return s;
}

AnimationState* Animation::state(std::string_view name) {
    for (AnimationState& s : states_) {
        if (s.name == name) return &s;
    }
    return nullptr;
}

void Animation::rewind(std::string_view name) {
    if (AnimationState* s = state(name)) s->time = 0.0f;
}

// Leaves the target's time alone: a finished clip is parked at its length and needs rewind() to
// run again.
void Animation::cross_fade(std::string_view name, float fade) {
    AnimationState* target = state(name);
    if (target == nullptr) return;
    fade_ = std::max(fade, 0.0f);
    for (AnimationState& s : states_) {
        if (&s != target && fade_ == 0.0f) {
            s.enabled = false;
            s.weight = 0.0f;
        }
    }
    target->enabled = true;
    if (fade_ == 0.0f) target->weight = 1.0f;
}

bool Animation::is_playing(std::string_view name) const {
    for (const AnimationState& s : states_) {
        if (s.name == name) return s.enabled;
    }
    return false;
}

void Animation::Update() {
    const float dt = Time::delta_time();
    // A fade of 0.25 s with 0.05 s frames gives a step of 0.2, so about five frames to full
    // weight.
    const float fade_step = fade_ > 0.0f ? dt / fade_ : 1.0f;
    for (AnimationState& s : states_) {
        if (!s.enabled && s.weight <= 0.0f) continue;
        // The state fading in is the one enabled last; the others fade out and stop.
        const bool fading_in = s.enabled;
        s.weight = std::clamp(s.weight + (fading_in ? fade_step : -fade_step), 0.0f, 1.0f);
        if (!fading_in) continue;
        s.time += dt * s.speed;
        if (s.length <= 0.0f) continue;
        if (s.loop) {
            s.time = repeat(s.time, s.length);
        } else if (s.time >= s.length) {
            s.time = s.length;
            s.enabled = false;
            s.weight = 0.0f;
        }
    }
}

}  // namespace rh
