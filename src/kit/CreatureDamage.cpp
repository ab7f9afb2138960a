/*
 * Sends hits and kills to the fish's swarm while it has one, and turns a death into a report, a
 * body and a switched-off fish.
 */
#include "kit/CreatureDamage.hpp"

#include "kit/CreatureSwarm.hpp"
#include "platform/GameObject.hpp"
#include "platform/Log.hpp"
#include "platform/Scene.hpp"

namespace rh {

void CreatureDamage::apply_damage(float amount) {
    if (CreatureSwarm* swarm = place_.swarm.get(); swarm != nullptr && !dead_) swarm->damage_fish(place_.body, amount);
}

void CreatureDamage::die() {
    if (dead_) return;
    if (CreatureSwarm* swarm = place_.swarm.get()) {
        swarm->kill_fish(place_.body);
    } else {
        // Without a swarm there is no listener to pass, so the death is logged, but the body still
        // appears.
        death_step(nullptr);
    }
}

void CreatureDamage::death_step(FishDeathListener* level) {
    if (dead_) return;
    // Set before the listener is called, so a die() or death_step() made during the report returns
    // at once.
    dead_ = true;
    if (level != nullptr) {
        level->fish_died(*this);
    } else {
        log_line("a fish died outside a level's fish group; nothing counted");
    }
    if (const GameObject* model = deadBody.get()) {
        // The remains take the fish's place in the world, outside the fish group.
        GameObject& body = instantiate(*model);
        body.transform().set_position(transform().position());
        body.transform().set_rotation(transform().rotation());
        body.transform().set_local_scale(body.transform().local_scale() * size);  // a big fish leaves a big body
        body.set_active(true);
        remains = &body;
    }
    game_object().set_active(false);
}

}  // namespace rh
