#pragma once
// Movement state of the first-person kit: what the body does, its input and eye
// heights. The kit's swimming fills it; the weapon view reads it.
#include "platform/Component.hpp"

namespace rh {

class PlayerMotor : public Behaviour<PlayerMotor> {
public:
    static constexpr std::string_view kTypeName = "PlayerMotor";

    bool isMoving = false;
    bool sprintEngaged = false;
    bool sprintRunning = false;
    bool sprintCancelled = false;
    bool isCrouched = false;
    bool isProne = false;
    bool risenFromProne = true;  // false while prone and until the eye is back above 95 % of standing
    bool isJumping = false;
    bool onGround = true;
    bool isSwimming = false;
    bool isClimbing = false;
    float strafeInput = 0.0f;   // −1…1
    float forwardInput = 0.0f;  // −1…1
    float currentEyeHeight = 1.6f;
    float standingEyeHeight = 1.6f;
    float crouchingEyeHeight = 0.9f;
    float fallHeight = 0.0f;
    float airborneSince = 0.0f;  // game time
    float leanAmount = 0.0f;
    float leanPosition = 0.0f;
    bool reloadWhileSprinting = false;
    bool sprintForwardOnly = true;
    bool proneAllowed = true;
    bool aimSlowdown = false;

    void reflect(FieldVisitor& v) override {
        RH_FIELD(v, isMoving);
        RH_FIELD(v, sprintEngaged);
        RH_FIELD(v, sprintRunning);
        RH_FIELD(v, sprintCancelled);
        RH_FIELD(v, isCrouched);
        RH_FIELD(v, isProne);
        RH_FIELD(v, risenFromProne);
        RH_FIELD(v, isJumping);
        RH_FIELD(v, onGround);
        RH_FIELD(v, isSwimming);
        RH_FIELD(v, isClimbing);
        RH_FIELD(v, strafeInput);
        RH_FIELD(v, forwardInput);
        RH_FIELD(v, currentEyeHeight);
        RH_FIELD(v, standingEyeHeight);
        RH_FIELD(v, crouchingEyeHeight);
        RH_FIELD(v, fallHeight);
        RH_FIELD(v, airborneSince);
        RH_FIELD(v, leanAmount);
        RH_FIELD(v, leanPosition);
        RH_FIELD(v, reloadWhileSprinting);
        RH_FIELD(v, sprintForwardOnly);
        RH_FIELD(v, proneAllowed);
        RH_FIELD(v, aimSlowdown);
    }
};

}  // namespace rh
