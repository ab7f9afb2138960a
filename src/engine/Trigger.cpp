/*
 * Tells the components of a box volume's object when bodies enter and leave, by comparing
 * positions each fixed step with the list of those already inside. The list of candidate bodies is
 * refreshed only every kRescanSteps steps, so a new body may be noticed late.
 */
#include "platform/Trigger.hpp"

#include <algorithm>
#include <cmath>

#include "platform/GameObject.hpp"
#include "platform/Scene.hpp"

namespace rh {

namespace {
void tell(GameObject& self, GameObject& other, bool enter) {
    for (const auto& c : self.components()) {
        if (!c->enabled()) continue;
        if (enter)
            c->OnTriggerEnter(other);
        else
            c->OnTriggerExit(other);
    }
}
}  // namespace

void TriggerVolume::OnEnable() {
    inside_.clear();
    // Makes the next step rescan at once, as the countdown drops to -1.
    until_rescan_ = 0;
}

// Bodies still inside get no exit call.
void TriggerVolume::OnDisable() { inside_.clear(); }

bool TriggerVolume::contains(Vec3 p, float radius) const {
    // Turning the offset into the box's own axes allows a plain range test. With a half extent of
    // 1 and a radius of 0.5, a local x of 1.5 is in and 1.6 is out; the transform's scale plays no
    // part.
    const Vec3 local = inverse(transform().rotation()) * (p - transform().position());
    return std::fabs(local.x) <= halfExtents.x + radius && std::fabs(local.y) <= halfExtents.y + radius &&
           std::fabs(local.z) <= halfExtents.z + radius;
}

void TriggerVolume::FixedUpdate() {
    if (--until_rescan_ <= 0) {
        until_rescan_ = kRescanSteps;
        scratch_.clear();
        find_components(TriggerBody::kTypeName, scratch_);
        bodies_.clear();
        for (Component* c : scratch_) bodies_.emplace_back(static_cast<TriggerBody*>(c));
    }
    // Leaving first, so a body that jumps from one volume to another is seen out before in.
    for (std::size_t i = 0; i < inside_.size();) {
        TriggerBody* body = inside_[i].get();
        if (body != nullptr && body->is_active_and_enabled() && contains(body->transform().position(), body->radius)) {
            ++i;
            continue;
        }
        // Removed before the call, because a callback may disable the volume and so clear inside_.
        inside_.erase(inside_.begin() + static_cast<std::ptrdiff_t>(i));
        if (body != nullptr) tell(game_object(), body->game_object(), false);
        if (!is_active_and_enabled()) return;
    }
    for (const Ref<TriggerBody>& ref : bodies_) {
        TriggerBody* body = ref.get();
        if (body == nullptr || !body->is_active_and_enabled()) continue;
        if (&body->game_object() == &game_object()) continue;
        if (std::find(inside_.begin(), inside_.end(), ref) != inside_.end()) continue;
        if (!contains(body->transform().position(), body->radius)) continue;
        inside_.push_back(ref);
        tell(game_object(), body->game_object(), true);
        // An entry may switch the volume off (a one-shot trigger); it then stops looking.
        if (!is_active_and_enabled()) return;
    }
}

}  // namespace rh
