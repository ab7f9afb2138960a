#include "kit/PlayerMotor.hpp"

#include <algorithm>
#include <cmath>

#include "platform/GameObject.hpp"
#include "platform/Time.hpp"

namespace rh {

namespace {
constexpr float kTeleportDistance = 3.0f;  // a jump this far in one step is a placement, not a stroke
constexpr float kFloorContact = 0.15f;
constexpr float kStandOn = 0.7f;      // a rock whose surface faces this far up can be rested on
constexpr float kSinking = -0.05f;    // m/s: slower than this down is no descent
constexpr float kEyeMoveRate = 2.0f;  // m/s the eye moves between standing, crouching and prone
}  // namespace

void PlayerMotor::Start() {
    input_.bind(game_object());
    if (!LookControllerComponent) {
        if (GameObject* camera = game_object().child(0))
            LookControllerComponent = camera->get_component<LookController>();
    }
}

// One physics step of the diver's body, in this order: the controls, the stroke,
// the water's and the obstacles' limits, what he rests on, his stance, then the
// sounds. Each stage reads what the earlier ones left.
void PlayerMotor::FixedUpdate() {
    const float dt = Time::delta_time();
    if (!(dt > 0.0f)) return;
    const float t = Time::time();
    const KitInput& in = input_.current();
    Transform& body = transform();
    Vec3 pos = body.position();
    LookController* look = LookControllerComponent.get();
    notice_placement(pos, look, t);

    strafeInput = clamp(in.moveX, -1.0f, 1.0f);
    forwardInput = clamp(in.moveY, -1.0f, 1.0f);
    const float rise = in.jumpHold ? 1.0f : (in.crouchHold ? -1.0f : 0.0f);
    const bool wants_move = std::fabs(strafeInput) + std::fabs(forwardInput) > 0.05f;
    update_sprint(in.sprintHold, wants_move, dt);
    stroke(look, rise, dt);
    pos += velocity * dt;

    keep_in_water(pos);
    const bool on_rock = slide_round_rocks(pos);
    const bool on_cage_floor = keep_in_cage(pos);
    settle(pos, on_rock || on_cage_floor, in.jumpHold, t);
    track_descent(pos.y);
    update_stance(in, dt);
    isMoving = wants_move && length(velocity) > 0.2f;
    update_lean(in, dt);
    body.set_position(pos);
    last_position_ = pos;
    play_bubbles();
}

// The level placed the rig since the last step: the stroke stops and the look controller hears of it.
void PlayerMotor::notice_placement(Vec3 pos, LookController* look, float t) {
    if (placed_ && length(pos - last_position_) > kTeleportDistance) {
        velocity = {};
        if (look != nullptr) look->teleportTime = t;
    }
    placed_ = true;
}

// Sprint: forward only (when so set), never while aiming or lying flat, until stamina runs out.
void PlayerMotor::update_sprint(bool held, bool wants_move, float dt) {
    sprintEngaged = held && wants_move && (!sprintForwardOnly || forwardInput > 0.1f) && !isProne;
    if (!held) sprintCancelled = false;
    if (sprintEngaged && stamina <= 0.0f) sprintCancelled = true;
    sprintRunning = sprintEngaged && !sprintCancelled && !aimSlowdown;
    stamina = sprintRunning ? std::max(0.0f, stamina - dt) : std::min(staminaSeconds, stamina + dt * staminaRegain);
}

// Strokes follow the view: forward is where the diver looks, up and down included.
// The water's drag eases the velocity towards the stroke's.
void PlayerMotor::stroke(const LookController* look, float rise, float dt) {
    const float yaw = look != nullptr ? look->yawAngle : 0.0f;
    const float pitch = look != nullptr ? look->pitchAngle : 0.0f;
    const Quat view = quat_from_euler({-pitch, yaw, 0.0f});
    const Vec3 forward = view * kWorldForward;
    const Vec3 right = quat_from_euler({0.0f, yaw, 0.0f}) * kWorldRight;
    Vec3 wish = forward * forwardInput + right * strafeInput;
    if (length(wish) > 1.0f) wish = normalized(wish);
    float speed = swimSpeed * (sprintRunning ? sprintFactor : 1.0f) * (aimSlowdown ? aimSpeedFactor : 1.0f) *
                  (weaponHolstered ? holsteredSpeedFactor : 1.0f) * (isProne ? crawlFactor : 1.0f);
    Vec3 target = wish * speed;
    if (isProne) target.y = std::min(0.0f, target.y);  // crawling keeps to the sand
    target.y += rise * riseSpeed * (isClimbing ? climbFactor : 1.0f);
    const float follow = 1.0f - std::exp(-waterDrag * dt);
    velocity = velocity + (target - velocity) * follow;
    if (!is_finite(velocity)) velocity = {};
}

// The level's edges, and the eyes below the surface.
void PlayerMotor::keep_in_water(Vec3& pos) {
    const float top_y = bounds.surface() - currentEyeHeight;
    pos.x = std::clamp(pos.x, bounds.min.x, bounds.max.x);
    pos.z = std::clamp(pos.z, bounds.min.z, bounds.max.z);
    if (pos.y > top_y) {
        pos.y = top_y;
        velocity.y = std::min(0.0f, velocity.y);
    }
}

// Boulders push the body out and stop its push into them; true when one is rested on.
bool PlayerMotor::slide_round_rocks(Vec3& pos) {
    bool resting = false;
    for (const Sphere& rock : rocks) {
        const Vec3 d = pos - rock.center;
        const float need = rock.radius + bodyRadius + kFloorContact;
        const float l = length(d);
        if (l >= need) continue;
        const Vec3 out = l > 1e-4f ? d / l : kWorldUp;
        resting = resting || out.y > kStandOn;
        if (l >= need - kFloorContact) continue;  // touching, not inside
        pos = rock.center + out * (need - kFloorContact);
        velocity -= out * std::min(0.0f, dot(velocity, out));  // no push into the rock
    }
    return resting;
}

// Inside the bars the body's position is kept within the cage's box, in its own axes;
// true when he is on the cage's floor.
bool PlayerMotor::keep_in_cage(Vec3& pos) {
    const GameObject* cage_object = cage.get();
    caged_ = cage_object != nullptr && cage_object->active_in_hierarchy();
    if (!caged_) return false;
    const Transform& c = cage_object->transform();
    Vec3 local = inverse(c.rotation()) * (pos - c.position());
    const Vec3 room{cageHalfExtents.x - bodyRadius, cageHalfExtents.y, cageHalfExtents.z - bodyRadius};
    local.x = std::clamp(local.x, -room.x, room.x);
    local.z = std::clamp(local.z, -room.z, room.z);
    local.y = std::clamp(local.y, 0.0f, std::max(0.0f, 2.0f * room.y - currentEyeHeight));
    pos = c.position() + c.rotation() * local;
    return local.y <= kFloorContact;
}

// Resting on the sand, a rock's top or the cage floor; anything else is swimming.
void PlayerMotor::settle(Vec3& pos, bool resting, bool jump_held, float t) {
    const float floor_y = bounds.floor() + bodyRadius;
    const bool was_on_ground = onGround;
    if (pos.y <= floor_y) {
        pos.y = floor_y;
        velocity.y = std::max(0.0f, velocity.y);
    }
    onGround = pos.y <= floor_y + kFloorContact || resting;
    if (was_on_ground && !onGround) airborneSince = t;
    isSwimming = !onGround;
    isJumping = jump_held && !onGround;
}

// The water carries the diver: his only falls are his descents, measured while they last.
void PlayerMotor::track_descent(float y) {
    if (onGround || velocity.y > kSinking) {
        descent_from_ = y;
        fallHeight = 0.0f;
    } else {
        descent_from_ = std::max(descent_from_, y);
        fallHeight = descent_from_ - y;
    }
}

// Lying flat is a hold: on the floor, until let go or he rises off it. The eye eases
// to the stance's height.
void PlayerMotor::update_stance(const KitInput& in, float dt) {
    isProne = proneAllowed && onGround && in.proneHold && !in.jumpHold;
    isCrouched = onGround && in.crouchHold && !isProne;
    const float eye_target = isProne ? proneEyeHeight : (isCrouched ? crouchingEyeHeight : standingEyeHeight);
    currentEyeHeight = move_towards(currentEyeHeight, eye_target, dt * kEyeMoveRate);
    // Only lying flat clears it; a crouch does not.
    if (isProne) {
        risenFromProne = false;
    } else if (currentEyeHeight > standingEyeHeight * 0.95f) {
        risenFromProne = true;
    }
}

// Leaning round a rock: the eye slides sideways, never while sprinting.
void PlayerMotor::update_lean(const KitInput& in, float dt) {
    leanAmount = sprintRunning ? 0.0f : (in.leanRightHold ? 1.0f : 0.0f) - (in.leanLeftHold ? 1.0f : 0.0f);
    leanPosition = move_towards(leanPosition, leanAmount, dt * 4.0f);
}

// The bubbles are heard while he swims a stroke, silent at rest.
void PlayerMotor::play_bubbles() {
    AudioSource* bubbles = bubblesAudio.get();
    if (bubbles == nullptr || bubbles->clip == nullptr) return;
    const bool stroking = isMoving && isSwimming;
    if (stroking && !bubbles->is_playing()) bubbles->play();
    if (!stroking && bubbles->is_playing()) bubbles->stop();
}

}  // namespace rh
