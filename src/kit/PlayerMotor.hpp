#pragma once
// Movement state of the first-person kit: what the body does, its input and eye
// heights. The kit's swimming fills it; the weapon view reads it.
#include "platform/Audio.hpp"
#include "platform/Component.hpp"
#include "platform/GameObject.hpp"
#include "platform/ReefBounds.hpp"
#include <vector>

#include "kit/KitInput.hpp"
#include "kit/Sphere.hpp"
#include "kit/LookController.hpp"

namespace rh {

class PlayerMotor : public Behaviour<PlayerMotor> {
public:
    static constexpr std::string_view kTypeName = "PlayerMotor";

    // Fields, each declared once: type, name, initial value.
#define PLAYERMOTOR_FIELDS(X)                                                                                \
    X(bool, isMoving, false)                                                                                 \
    X(bool, sprintEngaged, false)                                                                            \
    X(bool, sprintRunning, false)                                                                            \
    X(bool, sprintCancelled, false)                                                                          \
    X(bool, isCrouched, false)                                                                               \
    X(bool, isProne, false)                                                                                  \
    X(bool, risenFromProne, true) /* false while prone and until the eye is back above 95 % of standing */   \
    X(bool, isJumping, false)                                                                                \
    X(bool, onGround, true)                                                                                  \
    X(bool, isSwimming, false)                                                                               \
    X(bool, isClimbing, false)                                                                               \
    X(float, strafeInput, 0.0f)  /* −1…1 */                                                              \
    X(float, forwardInput, 0.0f) /* −1…1 */                                                              \
    X(float, currentEyeHeight, 1.6f)                                                                         \
    X(float, standingEyeHeight, 1.6f)                                                                        \
    X(float, crouchingEyeHeight, 0.9f)                                                                       \
    /* Lying flat on the sand (the prone hold while resting on the floor): the eye this low, */              \
    /* strokes this much slower. */                                                                          \
    X(float, proneEyeHeight, 0.35f)                                                                          \
    X(float, crawlFactor, 0.5f)                                                                              \
    /* Inside a climbing volume (an anchor line, a reef wall) the diver hauls himself up and down faster. */ \
    X(float, climbFactor, 1.6f)                                                                              \
    X(float, fallHeight, 0.0f)    /* metres sunk in the current descent; 0 once he stops going down */       \
    X(float, airborneSince, 0.0f) /* game time */                                                            \
    X(float, leanAmount, 0.0f)                                                                               \
    X(float, leanPosition, 0.0f)                                                                             \
    X(bool, reloadWhileSprinting, false)                                                                     \
    X(bool, sprintForwardOnly, true)                                                                         \
    X(bool, proneAllowed, true)                                                                              \
    X(bool, aimSlowdown, false)                                                                              \
    /* The weapon is holstered (written by the player): both hands free, he swims faster. */                 \
    X(bool, weaponHolstered, false)                                                                          \
    X(float, holsteredSpeedFactor, 1.25f)                                                                    \
    /* Swimming: speeds in metres per second, drag per second, stamina in seconds of sprint. */              \
    X(float, swimSpeed, 2.6f)                                                                                \
    X(float, sprintFactor, 1.8f)                                                                             \
    X(float, aimSpeedFactor, 0.55f)                                                                          \
    X(float, riseSpeed, 1.8f)                                                                                \
    X(float, waterDrag, 3.0f)                                                                                \
    X(float, staminaSeconds, 6.0f)                                                                           \
    X(float, stamina, 6.0f)                                                                                  \
    X(float, staminaRegain, 0.6f) /* seconds regained per second when not sprinting */                       \
    X(float, bodyRadius, 0.4f)                                                                               \
    X(Vec3, velocity)                                                                                        \
    X(Ref<LookController>, LookControllerComponent)                                                          \
    /* While this object is active the diver stays inside its box (the shark cage). */                       \
    X(Ref<GameObject>, cage)                                                                                 \
    X(Vec3, cageHalfExtents, 1.25f, 1.3f, 1.25f) /* as the cage model is built */                            \
    /* A looping source of the diver's bubbles: heard while swimming, silent at rest. Optional. */           \
    X(Ref<AudioSource>, bubblesAudio)
    RH_LIVE_FIELDS(PLAYERMOTOR_FIELDS)
#undef PLAYERMOTOR_FIELDS

    ReefBounds bounds;  // the level's water: the diver's body stays above its floor, the eyes below its surface
    // Boulders: centre and radius; the diver slides round them.
    std::vector<Sphere> rocks;
    bool caged() const { return caged_; }

    void Start() override;
    void FixedUpdate() override;

    // The water's box, listed by its two corners.
    void reflect(FieldVisitor& v) override {
        reflect_fields(v);
        v.field("boundsMin", bounds.min);
        v.field("boundsMax", bounds.max);
    }

private:
    // The stages of a step.
    void notice_placement(Vec3 pos, LookController* look, float t);
    void update_sprint(bool held, bool wants_move, float dt);
    void stroke(const LookController* look, float rise, float dt);
    void keep_in_water(Vec3& pos);
    bool slide_round_rocks(Vec3& pos);
    bool keep_in_cage(Vec3& pos);
    void settle(Vec3& pos, bool resting, bool jump_held, float t);
    void track_descent(float y);
    void update_stance(const KitInput& in, float dt);
    void update_lean(const KitInput& in, float dt);
    void play_bubbles();

    InputReader input_;
    Vec3 last_position_{};
    bool placed_ = false;
    bool caged_ = false;
    float descent_from_ = 0.0f;  // body height where the current descent began
};

}  // namespace rh
