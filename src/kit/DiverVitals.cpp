/*
 * Each physics step compares the diver's health with the step before to time its last wound, heals
 * it once that is long enough past with no shark charging, then plays a breath if one is due.
 */
#include "kit/DiverVitals.hpp"

#include <algorithm>

#include "kit/CreatureSwarm.hpp"
#include "kit/PlayerCharacter.hpp"
#include "platform/GameObject.hpp"
#include "platform/Time.hpp"

namespace rh {

bool DiverVitals::shark_charging() const {
    const CreatureSwarm* swarm = CreatureSwarm::current.get();
    if (swarm == nullptr || !swarm->sharksAttack) return false;
    for (const FishBody& f : swarm->sim().fish()) {
        if (f.alive && (f.mode == FishMode::telegraph || f.mode == FishMode::attack)) return true;
    }
    return false;
}

void DiverVitals::FixedUpdate() {
    PlayerCharacter* diver = get_component<PlayerCharacter>();
    const float dt = Time::delta_time();
    if (diver == nullptr || diver->dead() || !(dt > 0.0f)) return;
    const float t = Time::time();
    // The negative starting value keeps the first step from counting as a wound.
    if (last_health_ >= 0.0f && diver->health < last_health_) hurt_at_ = t;
    if (t - hurt_at_ >= regenDelay && diver->health < diver->maxHealth && !shark_charging()) {
        diver->heal(regenRate * dt);
    }
    // Taken after the heal, so even a smaller loss shows: healed from 50 to 50.05, then down to
    // 50.02, is a wound.
    last_health_ = diver->health;
    const bool was_hurt = hurt_;
    hurt_ = diver->health <= lowHealth;
    // Hurt, the breath catches at once.
    if (hurt_ && !was_hurt) next_breath_ = std::min(next_breath_, t + 0.3f);
    if (t < next_breath_) return;
    const AudioClip* breath = hurt_ ? hardBreathSnd : breathSnd;
    if (AudioSource* audio = breathAudio.get(); audio != nullptr && breath != nullptr) audio->play_one_shot(breath);
    // Moves on even when no clip or source was there to play.
    next_breath_ = t + (hurt_ ? hardBreathEvery : breathEvery);
}

}  // namespace rh
