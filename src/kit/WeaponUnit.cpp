/*
 * Lists a weapon's fields for a FieldVisitor, so code that works through a visitor can reach them
 * without knowing the type.
 */
#include "kit/WeaponUnit.hpp"

namespace rh {

// Tuning values and running state such as lastShotTime and isFiring go through the same list. A
// field left out here is not offered to the visitor by this method.
void WeaponUnit::reflect(FieldVisitor& v) {
    RH_FIELD(v, hipOffset);
    RH_FIELD(v, aimOffset);
    RH_FIELD(v, backstabOffset);
    RH_FIELD(v, sprintOffset);
    RH_FIELD(v, aimFov);
    RH_FIELD(v, deadzoneAimFov);
    RH_FIELD(v, aimSensitivityFactor);
    RH_FIELD(v, kickBackHip);
    RH_FIELD(v, kickBackAimed);
    RH_FIELD(v, lastShotTime);
    RH_FIELD(v, drawBackAmount);
    // WeaponInventory::select sets this to 0 and isFiring to false whenever it puts the weapon in
    // hand.
    RH_FIELD(v, chargeFactor);
    RH_FIELD(v, isFiring);
    RH_FIELD(v, rollKick);
    RH_FIELD(v, walkBobScale);
    RH_FIELD(v, sprintBobScale);
    RH_FIELD(v, walkDepthBob);
    RH_FIELD(v, sprintDepthBob);
    RH_FIELD(v, idleSway);
    RH_FIELD(v, swimIdleSway);
    RH_FIELD(v, aimIdleSway);
    RH_FIELD(v, hipSwayFactor);
    RH_FIELD(v, aimSwayFactor);
    RH_FIELD(v, strafeShiftHip);
    RH_FIELD(v, strafeShiftAim);
    RH_FIELD(v, strafeShiftSprint);
    RH_FIELD(v, pivotBobAmount);
    RH_FIELD(v, pivotBobRate);
    // Picks which sprint state WeaponInventory plays: PistolSprinting when true, RifleSprinting
    // otherwise.
    RH_FIELD(v, pistolSprintPose);
    // Lengthens a switch only when it exceeds the inventory's switchDuration.
    RH_FIELD(v, readyDuration);
    RH_FIELD(v, fireInterval);
    RH_FIELD(v, recoveryDuration);
    RH_FIELD(v, recoveryStart);
    RH_FIELD(v, reloadEndPhaseDuration);
    RH_FIELD(v, reloadEndPhaseStart);
    RH_FIELD(v, meleeDelay);
    RH_FIELD(v, aimIsBlock);
    RH_FIELD(v, fireWhileBlocking);
    RH_FIELD(v, isUnarmed);
    RH_FIELD(v, deadzoneYawLimit);
    RH_FIELD(v, deadzoneUpLimit);
    RH_FIELD(v, deadzoneDownLimit);
    // Slot 0 ranks after 9 when stepping through weapons.
    RH_FIELD(v, weaponSlot);
    RH_FIELD(v, damage);
    RH_FIELD(v, projectileSpeed);
    RH_FIELD(v, spearDrag);
    RH_FIELD(v, spearDrop);
    RH_FIELD(v, chargeTime);
    RH_FIELD(v, meleeReach);
    RH_FIELD(v, backstabFactor);
}

}  // namespace rh
