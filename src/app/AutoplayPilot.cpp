#include "app/AutoplayPilot.hpp"

#include <algorithm>
#include <cmath>

#include "engine/World.hpp"
#include "kit/CreatureSwarm.hpp"
#include "kit/PlayerCharacter.hpp"
#include "level/LevelModels.hpp"
#include "platform/Joystick.hpp"
#include "platform/Scene.hpp"
#include "platform/Screen.hpp"
#include "platform/Time.hpp"
#include "platform/Ui.hpp"
#include "player/RotateCamera.hpp"

namespace rh {

namespace {

constexpr int kStickFinger = 11;
constexpr int kLookFinger = 12;
constexpr int kFireFinger = 13;
constexpr float kSpearDrop = 0.8f;    // what the bot expects a spear to fall (m/s²)
constexpr float kShotRange = 12.0f;   // metres: beyond this the bot closes in first
constexpr float kFleeingShot = 8.0f;  // a fleeing fish is worth a spear only this close
constexpr float kCloseRange = 6.5f;   // metres: nearer than this it backs off (and reef fish bolt)
constexpr float kSpearDrag = 0.35f;
constexpr float kMaxDragPixels = 260.0f;
constexpr float kSidestep = 0.7f;       // of the stick, to get a wrong fish out of the line
constexpr float kGiveUpBlocked = 3.0f;  // seconds blocked before the bot hunts another fish
constexpr float kShunSeconds = 12.0f;   // and leaves that one alone this long

using K = LevelModels::killFishType;

K kill_kind(const FishBody& f) { return static_cast<K>(kill_of_fish_kind(f.kind)); }

bool visible_rect(const GameObject* object, Rect& out) {
    if (object == nullptr || !object->active_in_hierarchy()) return false;
    const UiRect* rect = object->get_component<UiRect>();
    if (rect == nullptr) return false;
    out = rect->world_rect();
    return true;
}

// Yaw and pitch (positive up) of a direction, in degrees.
void angles_of(Vec3 d, float& yaw, float& pitch) {
    yaw = std::atan2(d.x, d.z) * kRadToDeg;
    pitch = std::atan2(d.y, std::sqrt(d.x * d.x + d.z * d.z)) * kRadToDeg;
}

}  // namespace

void AutoplayPilot::steer_stick(float h, float v) {
    Rect r;
    const MoveStick* stick = find_component<MoveStick>();
    if (stick == nullptr || !visible_rect(&stick->game_object(), r)) {
        stick_down_ = false;
        return;
    }
    UiSystem& ui = world_.ui();
    if (!stick_down_) {
        stick_origin_ = r.center();
        ui.queue_pointer(UiSystem::PointerAction::Down, stick_origin_, kStickFinger);
        stick_down_ = true;
    }
    const float range = stick->movementRange;
    ui.queue_pointer(UiSystem::PointerAction::Move, {stick_origin_.x + h * range, stick_origin_.y - v * range},
                     kStickFinger);
}

void AutoplayPilot::turn(float yaw_error, float pitch_error, float look_speed) {
    // The pad's drags reach the view at the next physics step; one drag per step.
    if (Time::physics_step_count() == last_look_step_) return;
    Rect r;
    const TouchPad* pad = find_component<TouchPad>();
    if (pad == nullptr || !visible_rect(&pad->game_object(), r)) return;
    // A pixel of drag turns the view by step × look speed degrees.
    const float per_pixel = Time::fixed_delta_time() * std::max(0.1f, look_speed);
    const float dx = std::clamp(yaw_error / per_pixel, -kMaxDragPixels, kMaxDragPixels);
    const float dy = std::clamp(-pitch_error / per_pixel, -kMaxDragPixels, kMaxDragPixels);
    if (std::fabs(dx) < 0.5f && std::fabs(dy) < 0.5f) return;
    const float px = Screen::density();
    const Vec2 at{r.x + r.width * 0.2f, r.y + r.height * 0.2f};
    UiSystem& ui = world_.ui();
    ui.queue_pointer(UiSystem::PointerAction::Down, at, kLookFinger);
    ui.queue_pointer(UiSystem::PointerAction::Move, at + Vec2{dx / px, dy / px}, kLookFinger);
    ui.queue_pointer(UiSystem::PointerAction::Up, at + Vec2{dx / px, dy / px}, kLookFinger);
    last_look_step_ = Time::physics_step_count();
}

void AutoplayPilot::hold_fire(bool hold) {
    if (hold == fire_down_) return;
    Rect r;
    GameObject* button = find_object("FireButton");
    if (!visible_rect(button, r)) {
        fire_down_ = false;
        return;
    }
    world_.ui().queue_pointer(hold ? UiSystem::PointerAction::Down : UiSystem::PointerAction::Up, r.center(),
                              kFireFinger);
    fire_down_ = hold;
}

void AutoplayPilot::let_go() {
    UiSystem& ui = world_.ui();
    if (stick_down_) ui.queue_pointer(UiSystem::PointerAction::Up, stick_origin_, kStickFinger);
    stick_down_ = false;
    hold_fire(false);
    fire_down_ = false;
}

AutoplayPilot::Aim AutoplayPilot::choose(const CreatureSwarm& swarm, const LevelModels& level, Vec3 eye,
                                         float spear_speed, float damage) const {
    Aim best;
    float best_score = 1e30f;
    const auto fish = swarm.sim().fish();
    const bool strict = level.killOnly_currentLevelKillFishType_Bool;
    for (std::size_t i = 0; i < fish.size(); ++i) {
        const FishBody& f = fish[i];
        if (!f.alive) continue;
        const float d = length(f.position - eye);
        const bool charging = (f.mode == FishMode::telegraph || f.mode == FishMode::attack) && d < 18.0f;
        const bool counts = level.counts(kill_kind(f));
        // A charging shark is driven off with a spear, unless that spear would be a strict level's wrong kill.
        const bool defend = charging && (counts || !strict || f.hitPoints > damage);
        if (!counts && !defend) continue;
        // Calm fish first: a bolting school is a waste of spears.
        const bool bolting = f.mode == FishMode::flee || f.mode == FishMode::disturbed;
        // One a wrong fish kept covering is left for later, as a player would try another.
        const bool shunned = static_cast<std::int32_t>(i) == shunned_ && Time::time() < shunned_until_;
        const float score = defend ? d - 100.0f : d + (bolting ? 10.0f : 0.0f) + (shunned ? 40.0f : 0.0f);
        if (score < best_score) {
            best_score = score;
            best.fish = static_cast<std::int32_t>(i);
            best.distance = d;
            best.defend = defend;
        }
    }
    if (best.fish < 0) return best;
    // Lead the target: where it will be when the spear arrives, and a little above for the drop.
    const FishBody& f = fish[static_cast<std::size_t>(best.fish)];
    best.point = f.position;
    for (int pass = 0; pass < 3; ++pass) {
        // The spear slows in the water: time to cover d is −ln(1 − d·k / v) / k.
        const float d = std::min(length(best.point - eye), spear_speed / kSpearDrag * 0.95f);
        const float flight = -std::log(1.0f - d * kSpearDrag / spear_speed) / kSpearDrag;
        best.point = f.position + f.velocity * flight + Vec3{0.0f, 0.5f * kSpearDrop * flight * flight, 0.0f};
    }
    return best;
}

float AutoplayPilot::blocker_side(const CreatureSwarm& swarm, const LevelModels& level, Vec3 eye, Vec3 dir, Vec3 right,
                                  const Aim& aim) const {
    if (!level.killOnly_currentLevelKillFishType_Bool) return 0.0f;
    // On a strict level no wrong fish may be in the spear's way.
    const auto fish = swarm.sim().fish();
    for (std::size_t i = 0; i < fish.size(); ++i) {
        const FishBody& f = fish[i];
        // The aimed fish itself may be a wrong kind: a charging shark, which a spear only drives off.
        if (!f.alive || level.counts(kill_kind(f)) || static_cast<std::int32_t>(i) == aim.fish) continue;
        const Vec3 to = f.position - eye;
        const float along = dot(to, dir);
        if (along < 0.0f || along > aim.distance + 3.0f) continue;
        const Vec3 across = to - dir * along;
        if (length(across) < swarm.sim().traits_of(f.kind).length * 0.6f + 0.5f) {
            return dot(across, right) >= 0.0f ? 1.0f : -1.0f;
        }
    }
    return 0.0f;
}

void AutoplayPilot::count_deaths(const CreatureSwarm& swarm, const LevelModels& level) {
    if (counted_swarm_ != &swarm) {
        counted_swarm_ = &swarm;
        std::fill(std::begin(dead_seen_), std::end(dead_seen_), 0ull);
    }
    const auto fish = swarm.sim().fish();
    for (std::size_t i = 0; i < fish.size() && i < 64 * 64; ++i) {
        const std::uint64_t bit = 1ull << (i % 64);
        if (fish[i].alive || (dead_seen_[i / 64] & bit) != 0) continue;
        dead_seen_[i / 64] |= bit;
        if (level.counts(kill_kind(fish[i])))
            ++kills_;
        else
            ++wrong_;
    }
}

HuntScore AutoplayPilot::score() const { return {kills_, wrong_, shots_}; }

void AutoplayPilot::frame() {
    CreatureSwarm* swarm = CreatureSwarm::current.get();
    const LevelModels* level = find_component<LevelModels>();
    const PlayerCharacter* player = find_component<PlayerCharacter>();
    const LookController* look = player != nullptr ? player->LookControllerComponent.get() : nullptr;
    if (swarm == nullptr || level == nullptr || player == nullptr || look == nullptr || player->dead()) {
        let_go();
        return;
    }
    count_deaths(*swarm, *level);
    shots_ = player->shotsFired;
    const Vec3 eye = look->transform().position();
    const WeaponUnit* weapon = player->currentWeaponUnit.get();
    const float speed = weapon != nullptr && weapon->projectileSpeed > 1.0f ? weapon->projectileSpeed : 26.0f;
    const Aim aim = choose(*swarm, *level, eye, speed, weapon != nullptr ? weapon->damage : 60.0f);
    if (aim.fish < 0) {
        // Nothing wanted in sight: swim slowly and turn to search.
        steer_stick(0.0f, 0.5f);
        turn(4.0f, -look->pitchAngle * 0.2f, 5.0f);
        hold_fire(false);
        return;
    }
    float want_yaw = 0.0f, want_pitch = 0.0f;
    angles_of(aim.point - eye, want_yaw, want_pitch);
    const float yaw_error = delta_angle(look->yawAngle, want_yaw);
    const float pitch_error = want_pitch - look->pitchAngle;
    const RotateCamera* rotate = find_component<RotateCamera>();
    turn(yaw_error, pitch_error, rotate != nullptr ? rotate->RotationSpeed : 5.0f);

    // Close in, hold off, or keep the distance; sprint when the prey is far.
    const float v = aim.distance > kShotRange * 2.0f   ? 0.9f
                    : aim.distance > kShotRange * 0.8f ? 0.5f
                    : aim.distance < kCloseRange       ? -0.5f
                                                       : 0.0f;

    // Fire when the view is on the lead point, within the fish's own size at that distance.
    const FishBody& f = swarm->sim().fish()[static_cast<std::size_t>(aim.fish)];
    const float size = swarm->sim().traits_of(f.kind).radius;
    const float tolerance = std::max(0.4f, std::atan2(size * 0.8f, aim.distance) * kRadToDeg);
    const Vec3 view = look->transform().forward();
    const bool on_target = std::fabs(yaw_error) < tolerance && std::fabs(pitch_error) < tolerance;
    const bool bolting = f.mode == FishMode::flee || f.mode == FishMode::disturbed;
    const float range = bolting && !aim.defend ? kFleeingShot : kShotRange + 2.0f;
    // A wrong fish in the way: swim sideways, away from it, for a clear line, as a player would.
    const float blocker = blocker_side(*swarm, *level, eye, view, look->transform().right(), aim);
    const bool clear = blocker == 0.0f;
    const bool blocked = on_target && aim.distance < range && !clear;
    // Time behind a wrong fish adds up while the bot keeps to the same fish.
    if (aim.fish != blocked_fish_) {
        blocked_fish_ = aim.fish;
        blocked_for_ = 0.0f;
    }
    if (blocked) blocked_for_ += std::max(0.0f, Time::time() - last_frame_at_);
    last_frame_at_ = Time::time();
    if (blocked_for_ > kGiveUpBlocked && !aim.defend) {
        shunned_ = aim.fish;
        shunned_until_ = Time::time() + kShunSeconds;
        blocked_for_ = 0.0f;
    }
    steer_stick(blocked ? -blocker * kSidestep : 0.0f, std::fabs(yaw_error) > 60.0f || blocked ? 0.0f : v);
    hold_fire(on_target && aim.distance < range && clear);
}

}  // namespace rh
