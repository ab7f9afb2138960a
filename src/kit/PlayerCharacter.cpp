#include "kit/PlayerCharacter.hpp"

#include <cmath>

#include "platform/Log.hpp"

namespace rh {

void (*PlayerCharacter::died)() = nullptr;

void PlayerCharacter::apply_damage(float amount) {
    if (dead_ || !std::isfinite(amount) || amount <= 0.0f) return;
    health = std::max(0.0f, health - amount);
    if (health > 0.0f) return;
    dead_ = true;
    log_line("Player died");
    start_routine(report_death());
}

Routine PlayerCharacter::report_death() {
    co_await wait_seconds(kFailDelay);
    if (died != nullptr) died();
}

void PlayerCharacter::reflect(FieldVisitor& v) {
    RH_FIELD(v, health);
    RH_FIELD(v, maxHealth);
    RH_FIELD(v, isZoomed);
    RH_FIELD(v, backstabReady);
    RH_FIELD(v, restarting);
    RH_FIELD(v, deadzoneAimActive);
    RH_FIELD(v, crosshairFollowsWeapon);
    RH_FIELD(v, currentWeaponUnit);
    RH_FIELD(v, WeaponInventoryComponent);
    RH_FIELD(v, IronsightsComponent);
    RH_FIELD(v, WeaponPivotComponent);
    RH_FIELD(v, crosshairImage);
    RH_FIELD(v, zoomMode);
}

void PlayerCharacter::reset_statics() { died = nullptr; }

}  // namespace rh
