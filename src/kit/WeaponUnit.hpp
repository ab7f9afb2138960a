#pragma once
// One weapon of the kit: pose offsets, fields of view, kick, bob and sway
// settings, readiness timing, kind and deadzone extents, with its firing state.
#include "kit/SpearFlight.hpp"
#include "platform/Component.hpp"

namespace rh {

class WeaponUnit : public Behaviour<WeaponUnit> {
public:
    static constexpr std::string_view kTypeName = "WeaponUnit";

    Vec3 hipOffset{};
    Vec3 aimOffset{};
    Vec3 backstabOffset{};
    Vec3 sprintOffset{};
    float aimFov = 55.0f;
    float deadzoneAimFov = 65.0f;
    float aimSensitivityFactor = 0.5f;
    float kickBackHip = 0.0f;
    float kickBackAimed = 0.0f;
    float lastShotTime = -10.0f;  // game time; long before the level starts
    float drawBackAmount = 0.0f;
    float chargeFactor = 0.0f;
    bool isFiring = false;
    float rollKick = 0.0f;
    Vec2 walkBobScale{1.0f, 1.0f};
    Vec2 sprintBobScale{1.0f, 1.0f};
    float walkDepthBob = 1.0f;
    float sprintDepthBob = 1.0f;
    float idleSway = 1.0f;
    float swimIdleSway = 1.0f;
    float aimIdleSway = 1.0f;
    float hipSwayFactor = 1.0f;
    float aimSwayFactor = 1.0f;
    float strafeShiftHip = 0.0f;
    float strafeShiftAim = 0.0f;
    float strafeShiftSprint = 0.0f;
    float pivotBobAmount = 0.0f;
    float pivotBobRate = 1.0f;
    bool pistolSprintPose = false;
    float readyDuration = 0.0f;
    float fireInterval = 0.5f;
    float recoveryDuration = 0.0f;
    float recoveryStart = -10.0f;
    float reloadEndPhaseDuration = 0.0f;
    float reloadEndPhaseStart = -10.0f;
    float meleeDelay = 0.0f;  // 0 for ranged weapons
    bool aimIsBlock = false;
    bool fireWhileBlocking = false;
    bool isUnarmed = false;
    float deadzoneYawLimit = 10.0f;
    float deadzoneUpLimit = 8.0f;
    float deadzoneDownLimit = 8.0f;
    // What the weapon does in the water.
    int weaponSlot = 1;
    float damage = 50.0f;
    float projectileSpeed = 26.0f;  // metres per second at release; 0 for melee
    float spearDrag = SpearFlight{}.drag;
    float spearDrop = SpearFlight{}.drop;
    float chargeTime = 0.15f;       // draw-back before a spear leaves
    float meleeReach = 1.7f;
    float backstabFactor = 4.0f;

    // A blade: it strikes in reach (after its melee delay) instead of loosing a spear.
    bool strikes() const { return meleeDelay > 0.0f || !(projectileSpeed > 0.0f); }

    void reflect(FieldVisitor& v) override;
};

}  // namespace rh
