#pragma once
// One weapon of the kit: pose offsets, fields of view, kick, bob and sway
// settings, readiness timing, kind and deadzone extents, with its firing state.
#include "kit/SpearFlight.hpp"
#include "platform/Component.hpp"
#include "platform/Ref.hpp"

namespace rh {

class WeaponUnit : public Behaviour<WeaponUnit> {
public:
    static constexpr std::string_view kTypeName = "WeaponUnit";

    // Fields, each declared once: type, name, initial value.
#define WEAPONUNIT_FIELDS(X)                                                              \
    X(Vec3, hipOffset)                                                                    \
    X(Vec3, aimOffset)                                                                    \
    X(Vec3, backstabOffset)                                                               \
    X(Vec3, sprintOffset)                                                                 \
    X(float, aimFov, 55.0f)                                                               \
    X(float, deadzoneAimFov, 65.0f)                                                       \
    X(float, aimSensitivityFactor, 0.5f)                                                  \
    X(float, kickBackHip, 0.0f)                                                           \
    X(float, kickBackAimed, 0.0f)                                                         \
    X(float, lastShotTime, -10.0f) /* game time; long before the level starts */          \
    X(float, drawBackAmount, 0.0f)                                                        \
    X(float, chargeFactor, 0.0f)                                                          \
    X(bool, isFiring, false)                                                              \
    X(float, rollKick, 0.0f)                                                              \
    X(Vec2, walkBobScale, 1.0f, 1.0f)                                                     \
    X(Vec2, sprintBobScale, 1.0f, 1.0f)                                                   \
    X(float, walkDepthBob, 1.0f)                                                          \
    X(float, sprintDepthBob, 1.0f)                                                        \
    X(float, idleSway, 1.0f)                                                              \
    X(float, swimIdleSway, 1.0f)                                                          \
    X(float, aimIdleSway, 1.0f)                                                           \
    X(float, hipSwayFactor, 1.0f)                                                         \
    X(float, aimSwayFactor, 1.0f)                                                         \
    X(float, strafeShiftHip, 0.0f)                                                        \
    X(float, strafeShiftAim, 0.0f)                                                        \
    X(float, strafeShiftSprint, 0.0f)                                                     \
    X(float, pivotBobAmount, 0.0f)                                                        \
    X(float, pivotBobRate, 1.0f)                                                          \
    X(bool, pistolSprintPose, false)                                                      \
    X(float, readyDuration, 0.0f)                                                         \
    X(float, fireInterval, 0.5f)                                                          \
    X(float, recoveryDuration, 0.0f)                                                      \
    X(float, recoveryStart, -10.0f)                                                       \
    X(float, reloadEndPhaseDuration, 0.0f)                                                \
    X(float, reloadEndPhaseStart, -10.0f)                                                 \
    /* A reload after a shot takes the weapon out of the sights (a gun that must come */  \
    /* down to be loaded); a speargun is reloaded at the shoulder. */                     \
    X(bool, reloadLowersSights, false)                                                    \
    X(float, meleeDelay, 0.0f) /* 0 for ranged weapons */                                 \
    X(bool, aimIsBlock, false)                                                            \
    X(bool, fireWhileBlocking, false)                                                     \
    X(bool, isUnarmed, false)                                                             \
    X(float, deadzoneYawLimit, 10.0f)                                                     \
    X(float, deadzoneUpLimit, 8.0f)                                                       \
    X(float, deadzoneDownLimit, 8.0f)                                                     \
    /* What the weapon does in the water. */                                              \
    X(int, weaponSlot, 1)                                                                 \
    X(float, damage, 50.0f)                                                               \
    X(float, projectileSpeed, 26.0f) /* metres per second at release; 0 for melee */      \
    X(float, spearDrag, SpearFlight{}.drag)                                               \
    X(float, spearDrop, SpearFlight{}.drop)                                               \
    X(float, chargeTime, 0.15f) /* draw-back before a spear leaves */                     \
    X(float, meleeReach, 1.7f)                                                            \
    X(float, backstabFactor, 4.0f)                                                        \
    /* Where the spear leaves the gun (the model's own space), whether a line ties */     \
    /* it to the gun while it flies, and how far the crosshair marks a fish. */           \
    X(Vec3, muzzle, 0.0f, 0.03f, 0.74f)                                                   \
    X(bool, spearLine, false)                                                             \
    X(float, aimRange, 15.0f)                                                             \
    /* The spear resting on the gun, gone from the moment it is loosed until reloaded. */ \
    X(Ref<GameObject>, loadedSpear)
    RH_LIVE_FIELDS(WEAPONUNIT_FIELDS)
#undef WEAPONUNIT_FIELDS

    // A blade: it strikes in reach (after its melee delay) instead of loosing a spear.
    bool strikes() const { return meleeDelay > 0.0f || !(projectileSpeed > 0.0f); }
};

}  // namespace rh
