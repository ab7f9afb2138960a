/*
 * Each frame Update first hands new strikes to show(), which sets the marker's sprite, colour and
 * size and stamps the time, then ages the marker by that stamp until it fades and hides. kill_
 * chooses which of the two durations applies.
 */
#include "presentation/HitMarker.hpp"

#include <algorithm>

#include "kit/CreatureSwarm.hpp"
#include "platform/GameObject.hpp"
#include "platform/Time.hpp"

namespace rh {

void HitMarker::show(bool kill, float now) {
    // A kill's marker is not cut short by a lesser hit that follows it.
    if (!kill && kill_ && now - shown_at_ < killSeconds) return;
    kill_ = kill;
    shown_at_ = now;
    GameObject* m = marker.get();
    if (m == nullptr) return;
    if (Image* image = m->get_component<Image>()) {
        image->sprite = kill ? "hit_kill" : "hit_marker";
        // Also restores the alpha that the last marker's fade had lowered.
        image->color = kill ? killColor : hitColor;
    }
    if (UiRect* rect = m->get_component<UiRect>()) {
        // Half the size to each side of the anchor: 44 across runs from -22 to 22.
        const float half = (kill ? killSize : hitSize) * 0.5f;
        rect->offset_min = {-half, -half};
        rect->offset_max = {half, half};
    }
    m->set_active(true);
}

void HitMarker::Update() {
    const CreatureSwarm* swarm = CreatureSwarm::current.get();
    const float now = Time::time();
    strikes_.read(swarm, swarm != nullptr ? &swarm->events().strikes : nullptr,
                  [&](const Strike& s) { show(s.killed, now); });
    GameObject* m = marker.get();
    if (m == nullptr || !m->active_self()) return;
    const float length = kill_ ? killSeconds : hitSeconds;
    const float age = now - shown_at_;
    // A negative age means the clock now stands before the strike, so the marker is hidden too.
    if (age >= length || age < 0.0f) {
        m->set_active(false);
        return;
    }
    // Full for the first half, then fading out.
    if (Image* image = m->get_component<Image>()) {
        // With a length of 0.3, age 0.15 gives 1 and age 0.225 gives 0.5.
        image->color.a = std::clamp(2.0f * (1.0f - age / length), 0.0f, 1.0f);
    }
}

}  // namespace rh
