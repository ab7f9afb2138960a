#include "kit/CreatureDamage.hpp"

#include <algorithm>
#include <cmath>

#include "platform/GameObject.hpp"

namespace rh {

void (*CreatureDamage::report_death)(CreatureDamage&) = nullptr;

void CreatureDamage::apply_damage(float amount) {
    if (dead_ || !std::isfinite(amount) || amount <= 0.0f) return;
    hitPoints = std::max(0.0f, hitPoints - amount);
    if (hitPoints > 0.0f) return;
    dead_ = true;
    if (report_death != nullptr) report_death(*this);
    // The body leaves the hunt; its remains are the presentation's business.
    game_object().set_active(false);
}

void CreatureDamage::reflect(FieldVisitor& v) {
    v.field("kind", kind);
    RH_FIELD(v, hitPoints);
}

void CreatureDamage::reset_statics() { report_death = nullptr; }

}  // namespace rh
