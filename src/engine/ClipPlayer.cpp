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
    return false;
}

void ClipPlayer::OnEnable() {
    if (playOnEnable) play();
}

void ClipPlayer::play() {
    time = 0.0f;
    playing = true;
    for (ClipEvent& e : events) e.fired = false;
    // An additive clip takes its base at its first frame: a copy is often placed just after it wakes.
    base_pending_ = additive;
    if (!stateName.empty()) {
        Animation* anim = animation ? animation.get() : get_component<Animation>();
        if (anim != nullptr) {
            anim->rewind(stateName);
            anim->play(stateName);
        }
    }
    if (!additive) apply();
}

void ClipPlayer::capture_base() {
    base_position_ = transform().local_position();
    base_rotation_ = transform().local_rotation();
}

AnimationState* ClipPlayer::followed_state() {
    Animation* anim = animation ? animation.get() : get_component<Animation>();
    return anim != nullptr ? anim->state(stateName) : nullptr;
}

void ClipPlayer::follow_state() {
    const AnimationState* s = followed_state();
    if (s == nullptr) return;
    // A state at rest leaves the transform to others; one that plays or was moved poses it.
    if (!s->enabled && sampled_ && s->time == time) return;
    time = s->time;
    sampled_ = true;
    apply();
}

float ClipPlayer::length() const {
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
    Vec3 position = keys.back().position;
    Quat rotation = quat_from_euler(keys.back().euler);
    if (time <= keys.front().time) {
        position = keys.front().position;
        rotation = quat_from_euler(keys.front().euler);
    } else {
        for (std::size_t i = 1; i < keys.size(); ++i) {
            if (time > keys[i].time) continue;
            const ClipKey& a = keys[i - 1];
            const ClipKey& b = keys[i];
            const float span = b.time - a.time;
            const float u = span > 0.0f ? (time - a.time) / span : 1.0f;
            // Eased in and out, as a crane lowers a load.
            const float s = u * u * (3.0f - 2.0f * u);
            position = lerp(a.position, b.position, s);
            rotation = slerp(quat_from_euler(a.euler), quat_from_euler(b.euler), s);
            break;
        }
    }
    if (additive) {
        if (base_pending_) capture_base();
        base_pending_ = false;
        position = base_position_ + base_rotation_ * position;
        rotation = base_rotation_ * rotation;
    }
    Transform& t = transform();
    if (keysPosition) t.set_local_position(position);
    if (keysRotation) t.set_local_rotation(rotation);
}

void ClipPlayer::Update() {
    if (!stateName.empty()) {
        follow_state();
        return;
    }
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
        e.fired = true;
        e.call.invoke();
        // A call may switch the clip's object off or stop it.
        if (!playing || !is_active_and_enabled()) return;
    }
    if (time >= length()) playing = false;
}

}  // namespace rh
