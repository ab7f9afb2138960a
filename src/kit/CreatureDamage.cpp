#include "kit/CreatureDamage.hpp"

#include <algorithm>
#include <cmath>

#include "platform/GameObject.hpp"
#include "platform/Scene.hpp"

namespace rh {

void (*CreatureDamage::report_death)(CreatureDamage&) = nullptr;

void CreatureDamage::apply_damage(float amount) {
    if (dead_ || !std::isfinite(amount) || amount <= 0.0f) return;
    hitPoints = std::max(0.0f, hitPoints - amount);
    if (hitPoints > 0.0f) return;
    dead_ = true;
    if (report_death != nullptr) report_death(*this);
    if (const GameObject* model = deadBody.get()) {
        // The remains take the fish's place in the world, outside the fish group.
        GameObject& body = instantiate(*model);
        body.transform().set_position(transform().position());
        body.transform().set_rotation(transform().rotation());
        body.set_active(true);
    }
    game_object().set_active(false);
}

void CreatureDamage::reflect(FieldVisitor& v) {
    v.field("kind", kind);
    RH_FIELD(v, hitPoints);
    RH_FIELD(v, school);
    RH_FIELD(v, schoolCentre);
    RH_FIELD(v, schoolRadius);
    RH_FIELD(v, deadBody);
}

void CreatureDamage::reset_statics() { report_death = nullptr; }

}  // namespace rh
