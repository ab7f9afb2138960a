/*
 * Plays a clip of position and rotation keys on its object's transform and fires events at their
 * times. play() rewinds and re-arms the events; Update then advances the time, poses the object
 * and invokes what is due. An Animator bool on the same object can gate the advance.
 */
#include "platform/ClipPlayer.hpp"

#include <algorithm>

#include "platform/GameObject.hpp"
#include "platform/Time.hpp"

namespace rh {

void Animator::SetBool(std::string_view name, bool value) {
    for (auto& [n, v] : bools_) {
        if (n == name) {
            v = value;
            return;
        }
    }
    bools_.emplace_back(std::string(name), value);
}

bool Animator::GetBool(std::string_view name) const {
    for (const auto& [n, v] : bools_) {
        if (n == name) return v;
    }
    // A bool never set reads as false, so a gate on it stays shut.
    return false;
}

void ClipPlayer::OnEnable() {
    if (playOnEnable) play();
}

void ClipPlayer::play() {
    time = 0.0f;
    playing = true;
    for (ClipEvent& e : events) e.fired = false;
    apply();
}

float ClipPlayer::length() const {
    // Takes the last key as the latest, so keys must be in ascending time; an event after it
    // prolongs the clip while the last pose holds.
    float end = keys.empty() ? 0.0f : keys.back().time;
    for (const ClipEvent& e : events) end = std::max(end, e.time);
    return end;
}

bool ClipPlayer::add_event(float t, Component& target, std::string_view handler) {
    std::optional<UiBinding> b = make_binding(target, handler);
    if (!b) return false;
    events.push_back(ClipEvent{t, *b, false});
    return true;
}

void ClipPlayer::apply() {
    if (keys.empty()) return;
    Transform& t = transform();
    if (time <= keys.front().time) {
        t.set_local_position(keys.front().position);
        t.set_local_euler_angles(keys.front().euler);
        return;
    }
    for (std::size_t i = 1; i < keys.size(); ++i) {
        if (time > keys[i].time) continue;
        const ClipKey& a = keys[i - 1];
        const ClipKey& b = keys[i];
        const float span = b.time - a.time;
        // With keys at 1 s and 3 s, a time of 1.5 s gives u = 0.25 and an eased s of about 0.156.
        const float u = span > 0.0f ? (time - a.time) / span : 1.0f;
        // Eased in and out, as a crane lowers a load.
        const float s = u * u * (3.0f - 2.0f * u);
        t.set_local_position(lerp(a.position, b.position, s));
        t.set_local_rotation(slerp(quat_from_euler(a.euler), quat_from_euler(b.euler), s));
        return;
    }
    t.set_local_position(keys.back().position);
    t.set_local_euler_angles(keys.back().euler);
}

void ClipPlayer::Update() {
    if (!playing) return;
    if (!gateParameter.empty()) {
        const Animator* animator = get_component<Animator>();
        if (animator == nullptr || !animator->GetBool(gateParameter)) {
            apply();  // held at its first key until the gate opens
            return;
        }
    }
    time += Time::delta_time() * speed;
    apply();
    for (ClipEvent& e : events) {
        if (e.fired || time < e.time) continue;
        // Marked before the call, so a handler that calls play() re-arms this event too.
        e.fired = true;
        e.call.invoke();
        // A call may switch the clip's object off or stop it.
        if (!playing || !is_active_and_enabled()) return;
    }
    if (time >= length()) playing = false;
}

}  // namespace rh
