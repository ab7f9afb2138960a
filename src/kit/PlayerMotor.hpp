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
    // Lying flat on the sand (the prone hold while resting on the floor): the eye this low,
    // strokes this much slower.
    float proneEyeHeight = 0.35f;
    float crawlFactor = 0.5f;
    // Inside a climbing volume (an anchor line, a reef wall) the diver hauls himself up and down faster.
    float climbFactor = 1.6f;
    float fallHeight = 0.0f;  // metres sunk in the current descent; 0 once he stops going down
    float airborneSince = 0.0f;  // game time
    float leanAmount = 0.0f;
    float leanPosition = 0.0f;
    bool reloadWhileSprinting = false;
    bool sprintForwardOnly = true;
    bool proneAllowed = true;
    bool aimSlowdown = false;

    // Swimming: speeds in metres per second, drag per second, stamina in seconds of sprint.
    float swimSpeed = 2.6f;
    float sprintFactor = 1.8f;
    float aimSpeedFactor = 0.55f;
    float riseSpeed = 1.8f;
    float waterDrag = 3.0f;
    float staminaSeconds = 6.0f;
    float stamina = 6.0f;
    float staminaRegain = 0.6f;  // seconds regained per second when not sprinting
    ReefBounds bounds;  // the level's water: the diver's body stays above its floor, the eyes below its surface
    float bodyRadius = 0.4f;
    Vec3 velocity{};
    Ref<LookController> LookControllerComponent;
    // While this object is active the diver stays inside its box (the shark cage).
    Ref<GameObject> cage;
    Vec3 cageHalfExtents{1.1f, 1.3f, 1.1f};
    // Boulders: centre and radius; the diver slides round them.
    std::vector<Sphere> rocks;
    // A looping source of the diver's bubbles: heard while swimming, silent at rest. Optional.
    Ref<AudioSource> bubblesAudio;
    bool caged() const { return caged_; }

    void Start() override;
    void FixedUpdate() override;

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
        RH_FIELD(v, proneEyeHeight);
        RH_FIELD(v, crawlFactor);
        RH_FIELD(v, climbFactor);
        RH_FIELD(v, fallHeight);
        RH_FIELD(v, airborneSince);
        RH_FIELD(v, leanAmount);
        RH_FIELD(v, leanPosition);
        RH_FIELD(v, reloadWhileSprinting);
        RH_FIELD(v, sprintForwardOnly);
        RH_FIELD(v, proneAllowed);
        RH_FIELD(v, aimSlowdown);
        RH_FIELD(v, swimSpeed);
        RH_FIELD(v, sprintFactor);
        RH_FIELD(v, aimSpeedFactor);
        RH_FIELD(v, riseSpeed);
        RH_FIELD(v, waterDrag);
        RH_FIELD(v, staminaSeconds);
        RH_FIELD(v, stamina);
        RH_FIELD(v, staminaRegain);
        v.field("boundsMin", bounds.min);
        v.field("boundsMax", bounds.max);
        RH_FIELD(v, bodyRadius);
        RH_FIELD(v, velocity);
        RH_FIELD(v, LookControllerComponent);
        RH_FIELD(v, cage);
        RH_FIELD(v, cageHalfExtents);
        RH_FIELD(v, bubblesAudio);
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
