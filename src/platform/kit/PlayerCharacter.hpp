#pragma once
// The player of the first-person kit: aiming and backstab state, hit points,
// the restart flag and the deadzone-aim flags the weapon view writes.
#include "platform/Component.hpp"

namespace rh {

class PlayerCharacter : public Behaviour<PlayerCharacter> {
public:
    static constexpr std::string_view kTypeName = "PlayerCharacter";
    static constexpr double kFailDelay = 2.0;  // scaled seconds from death to the fail dialog

    // Called once the player has died and the fail delay has passed (the level wires it).
    static void (*died)();

    float health = 100.0f;
    float maxHealth = 100.0f;
    bool isZoomed = false;
    bool backstabReady = false;
    bool restarting = false;
    bool deadzoneAimActive = false;
    bool crosshairFollowsWeapon = false;

    // The kit's damage step: hit points never go below 0; the first drop to 0 is death.
    void apply_damage(float amount);
    bool dead() const { return dead_; }

    void reflect(FieldVisitor& v) override;
    static void reset_statics();

private:
    Routine report_death();
    bool dead_ = false;
};

}  // namespace rh
