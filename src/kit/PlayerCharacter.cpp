#include "kit/PlayerCharacter.hpp"

#include <algorithm>
#include <cmath>

#include "kit/CreatureSwarm.hpp"
#include "kit/ModelShown.hpp"
#include "platform/Camera.hpp"
#include "platform/GameObject.hpp"
#include "platform/Log.hpp"
#include "platform/Random.hpp"
#include "platform/Time.hpp"

namespace rh {

void PlayerCharacter::apply_damage(float amount) {
    if (dead_ || !std::isfinite(amount) || amount <= 0.0f) return;
    health = std::max(0.0f, health - amount);
    if (health > 0.0f) return;
    dead_ = true;
    restarting = true;  // the controls let go while the fail dialog waits
    log_line("Player died");
    start_routine(report_death());
}

void PlayerCharacter::heal(float amount) {
    if (dead_ || !std::isfinite(amount) || amount <= 0.0f || health >= maxHealth) return;
    health = std::min(maxHealth, health + amount);
}

Routine PlayerCharacter::report_death() {
    co_await wait_seconds(kFailDelay);
    if (DiverDeathListener* listener = level.get()) listener->diver_died();
}

namespace {
constexpr float kFiringShow = 0.12f;     // seconds isFiring stays set after a shot
constexpr float kSpearAhead = 0.6f;      // metres in front of the eye a spear leaves
constexpr float kReloadShare = 0.7f;     // of the fire interval, the spear is being reloaded
constexpr float kReloadPull = 0.6f;      // of a full draw, how far the gun comes back while reloaded
constexpr float kZoomTapSeconds = 0.3f;  // a shorter press toggles in the "both" mode
constexpr float kDrawBack = -0.04f;      // metres the speargun draws back at full charge
// Metres the weapon drops out of the way while climbing: a gun a little, a blade right down.
constexpr float kClimbLowerRanged = -0.4f;
constexpr float kClimbLowerMelee = -1.4f;
constexpr float kMeleeWait = 1.5f;  // seconds a melee press waits for the knife to come up
}  // namespace

void PlayerCharacter::Start() { bind(); }

bool PlayerCharacter::aim_ray(Vec3& eye, Vec3& forward) const {
    const LookController* look = LookControllerComponent.get();
    if (look == nullptr) return false;
    eye = look->transform().position();
    forward = look->transform().forward();
    // While the crosshair follows the weapon (free aim, a weapon leading the look) the line
    // is the weapon's: its model's parent turns with the aim (the model also turns for a sprint).
    const WeaponUnit* w = currentWeaponUnit.get();
    if (!crosshairFollowsWeapon || w == nullptr) return true;
    const Transform* aim = w->transform().parent();
    const Vec3 along = aim != nullptr ? aim->forward() : w->transform().forward();
    if (is_finite(along) && length(along) > 0.5f) forward = normalized(along);
    return true;
}

Vec3 PlayerCharacter::muzzle_position(const WeaponUnit& weapon) const {
    const LookController* look = LookControllerComponent.get();
    const Vec3 tip = weapon.transform().transform_point(weapon.muzzle);
    if (look == nullptr) return tip;
    const Transform& eye = look->transform();
    const Camera* lens = look->get_component<Camera>();
    const Camera* weapon_lens = nullptr;
    for (std::size_t i = 0; i < look->game_object().child_count() && weapon_lens == nullptr; ++i) {
        weapon_lens = look->game_object().child(i)->get_component<Camera>();
    }
    Vec3 local = eye.inverse_transform_point(tip);
    if (lens != nullptr && weapon_lens != nullptr) {
        // The same spot on screen, at the same depth, through the main camera's lens.
        const float main_half = std::tan(std::clamp(lens->fieldOfView, 5.0f, 170.0f) * 0.5f * kDegToRad);
        const float gun_half = std::tan(std::clamp(weapon_lens->fieldOfView, 5.0f, 170.0f) * 0.5f * kDegToRad);
        const float k = main_half / gun_half;
        local.x *= k;
        local.y *= k;
    }
    return eye.transform_point(local);
}

void PlayerCharacter::bind() {
    bound_ = true;
    if (!LookControllerComponent) {
        if (GameObject* camera = game_object().child(0))
            LookControllerComponent = camera->get_component<LookController>();
    }
}

void PlayerCharacter::end_reload(WeaponUnit& w, float t) {
    reloading_ = false;
    reload_ends_ = -1.0f;
    if (AudioSource* audio = weaponAudio.get(); audio != nullptr && reloadSnd != nullptr)
        audio->play_one_shot(reloadSnd);
    if (!w.reloadLowersSights) return;
    // Its closing phase keeps the sights down a moment longer; a phase of no length is none at all.
    if (w.reloadEndPhaseDuration > 0.0f) w.reloadEndPhaseStart = t;
    if (WeaponView* view = IronsightsComponent.get()) view->reloading = false;
}

void PlayerCharacter::update_zoom(float t) {
    // Sights a device toggled are let go when the player takes up another device.
    if (input.latchReleases != latch_releases_seen_) {
        latch_releases_seen_ = input.latchReleases;
        zoom_toggled_ = false;
    }
    const bool held = input.zoomHold;
    const std::uint32_t presses = input.zoomPresses - zoom_presses_seen_;
    zoom_presses_seen_ = input.zoomPresses;
    if (presses > 0) {
        zoom_held_since_ = t;
        if (zoomMode != 0 && presses % 2 == 1) zoom_toggled_ = !zoom_toggled_;
    }
    // In the "both" mode a long press is a hold: letting go leaves the sights.
    if (!held && zoom_was_held_ && zoomMode == 2 && t - zoom_held_since_ > kZoomTapSeconds) zoom_toggled_ = false;
    zoom_was_held_ = held;
    const WeaponInventory* inventory = WeaponInventoryComponent.get();
    const bool can = !dead_ && !holstered && inventory != nullptr && inventory->currentWeaponIndex != 0;
    const bool by_device = zoomMode == 0 ? held : (zoom_toggled_ || (zoomMode == 2 && held));
    // The on-screen toggle is a state of its own: it is never read as a press or a hold.
    bool wants = by_device || input.zoomToggle;
    if (!can) zoom_toggled_ = wants = false;
    isZoomed = wants;
}

void PlayerCharacter::release(WeaponUnit& w, float t) {
    w.lastShotTime = t;
    w.recoveryStart = t;
    w.rollKick = Random::range(-1.0f, 1.0f);
    w.chargeFactor = 0.0f;
    if (w.strikes()) {
        ++strikesMade;
        melee_at_ = t + w.meleeDelay;
        return;
    }
    ++shotsFired;
    Vec3 eye, forward;
    CreatureSwarm* swarm = CreatureSwarm::current.get();
    if (!aim_ray(eye, forward) || swarm == nullptr) return;
    // The spear flies down the crosshair's line, from just ahead of the eye; it is drawn
    // leaving the gun's muzzle, and closing onto that line within its first few metres.
    swarm->fire_spear(eye + forward * kSpearAhead, forward, w.projectileSpeed, w.damage,
                      SpearFlight{w.spearDrag, w.spearDrop}, w.spearLine, muzzle_position(w));
    if (AudioSource* audio = weaponAudio.get(); audio != nullptr && fireSnd != nullptr) audio->play_one_shot(fireSnd);
    // The spear is reloaded at once; the weapon's own data says whether that lowers the sights.
    reloading_ = true;
    reload_started_ = t;
    reload_ends_ = t + w.fireInterval * kReloadShare;
    if (WeaponView* view = IronsightsComponent.get(); view != nullptr && w.reloadLowersSights) view->reloading = true;
}

// The melee key draws the knife when another weapon is in hand and strikes as soon as
// it is up, as a quick stab should be; the knife then stays in hand.
void PlayerCharacter::queue_melee(float t) {
    WeaponInventory* inventory = WeaponInventoryComponent.get();
    if (dead_ || inventory == nullptr) return;
    const int knife = inventory->melee_slot();
    if (knife < 0) return;
    if (inventory->currentWeaponIndex != knife && !inventory->select(knife)) return;
    strike_until_ = t + kMeleeWait;
    strike_slot_ = knife;
}

void PlayerCharacter::update_weapon(WeaponUnit& w, float t, float dt) {
    const WeaponInventory* inventory = WeaponInventoryComponent.get();
    w.isFiring = t < w.lastShotTime + kFiringShow;
    if (reloading_ && t >= reload_ends_) end_reload(w, t);
    const LookController* look = LookControllerComponent.get();
    CreatureSwarm* swarm = CreatureSwarm::current.get();
    const bool knife = w.strikes();
    if (melee_at_ >= 0.0f && t >= melee_at_) {
        melee_at_ = -1.0f;
        if (swarm != nullptr && look != nullptr) {
            const Transform& eye = look->transform();
            swarm->melee(eye.position(), eye.forward(), w.meleeReach, w.damage, w.backstabFactor);
        }
    }
    backstabReady = knife && swarm != nullptr && look != nullptr &&
                    swarm->backstab_possible(look->transform().position(), look->transform().forward(), w.meleeReach);
    const bool ready = !dead_ && !holstered && inventory != nullptr && !inventory->isSwitching && !w.isUnarmed &&
                       t > inventory->switchStartTime + w.readyDuration && t >= w.lastShotTime + w.fireInterval &&
                       t >= w.recoveryStart + w.recoveryDuration && !reloading_ &&
                       (!isZoomed || !w.aimIsBlock || w.fireWhileBlocking || backstabReady);
    const bool strike = knife && t <= strike_until_;
    if (drawing_) {
        // The draw, once begun, runs to the shot on its own; a switch or death puts the spear back.
        drawing_ = ready;
        if (!ready) return;
        w.chargeFactor = std::min(1.0f, w.chargeFactor + dt / w.chargeTime);
        if (w.chargeFactor >= 1.0f) {
            drawing_ = false;
            release(w, t);
        }
        return;
    }
    if (!(input.fireHold || shot_wanted_ || strike) || !ready) {
        w.drawBackAmount = knife ? 0.0f : kDrawBack;
        if (reloading_ && !knife) {
            // The bands are pulled back and the next spear goes on: the gun eases back and forward again.
            const float span = std::max(1e-3f, reload_ends_ - reload_started_);
            w.chargeFactor = kReloadPull * std::sin(kPi * std::clamp((t - reload_started_) / span, 0.0f, 1.0f));
        } else {
            w.chargeFactor = move_towards(w.chargeFactor, 0.0f, dt * 4.0f);
        }
        return;
    }
    shot_wanted_ = false;
    if (knife) {
        strike_until_ = -1.0f;
        release(w, t);
        return;
    }
    w.drawBackAmount = kDrawBack;
    if (!(w.chargeTime > 0.0f)) {
        release(w, t);
        return;
    }
    drawing_ = true;
    w.chargeFactor = std::min(1.0f, dt / w.chargeTime);
}

// The holster press lowers the weapon out of the way, or raises it again; reaching for
// it (a fire or aim press, the knife) raises it too, and a shot pressed for leaves once
// it is up. Up again, it takes its ready time as after a switch.
void PlayerCharacter::update_holster(float t) {
    const bool zoom_pressed = input.zoomPresses != zoom_presses_seen_ || input.zoomToggle;
    const bool reach = shot_wanted_ || zoom_pressed || input.meleePress;
    const bool was = holstered;
    if (input.holsterPress)
        holstered = !holstered;
    else if (holstered && reach)
        holstered = false;
    if (was && !holstered) {
        if (WeaponInventory* inventory = WeaponInventoryComponent.get()) inventory->switchStartTime = t;
    }
    if (PlayerMotor* motor = get_component<PlayerMotor>()) motor->weaponHolstered = holstered;
}

// A fire press since the last step is remembered until the weapon in hand can answer
// it, one at most; choosing another weapon forgets it.
void PlayerCharacter::note_fire_presses() {
    const WeaponUnit* w = currentWeaponUnit.get();
    if (w != shot_weapon_) {
        // The weapon chosen comes up loaded (the inventory clears the view's reload).
        shot_weapon_ = w;
        shot_wanted_ = false;
        drawing_ = false;
        reloading_ = false;
        reload_ends_ = -1.0f;
        holstered = false;  // a weapon chosen comes up in hand
    }
    if (input.firePresses == fire_presses_seen_) return;
    fire_presses_seen_ = input.firePresses;
    if (!dead_) shot_wanted_ = true;
}

void PlayerCharacter::FixedUpdate() {
    if (!bound_) bind();
    const float dt = Time::delta_time();
    if (!(dt > 0.0f)) return;
    const float t = Time::time();
    note_fire_presses();
    update_holster(t);
    update_zoom(t);
    if (input.meleePress) queue_melee(t);
    // A stab waits for its knife only while the knife stays chosen.
    if (const WeaponInventory* inventory = WeaponInventoryComponent.get();
        inventory != nullptr && inventory->currentWeaponIndex != strike_slot_) {
        strike_until_ = -1.0f;
    }
    if (WeaponUnit* w = currentWeaponUnit.get()) {
        update_weapon(*w, t, dt);
        if (GameObject* loaded = w->loadedSpear.get())
            set_model_shown(*loaded, !reloading_);  // the next spear goes on as the reload ends
    }
    WeaponView* view = IronsightsComponent.get();
    if (view == nullptr) return;
    const PlayerMotor* motor = get_component<PlayerMotor>();
    const bool climbing = motor != nullptr && motor->isClimbing;
    // The weapon view glides the model to it; a holstered weapon goes the same way down.
    const WeaponUnit* w = currentWeaponUnit.get();
    const bool melee = w != nullptr && w->strikes();
    view->climbMove = climbing || holstered ? (melee ? kClimbLowerMelee : kClimbLowerRanged) : 0.0f;
}

}  // namespace rh
