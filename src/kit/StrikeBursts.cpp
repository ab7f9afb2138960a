/*
 * Turns strikes on fish into short-lived particle effects, using this object's children as a fixed
 * pool. LateUpdate first hands strikes from the hunted swarm's events to burst, which fills two
 * slots per strike and switches them on. It then sweeps the pool and switches off the slots whose
 * time is up. The next_ index carries over between strikes, so the children are taken in a ring.
 */
#include "kit/StrikeBursts.hpp"

#include <array>

#include "kit/CreatureSwarm.hpp"
#include "platform/GameObject.hpp"
#include "platform/Render.hpp"
#include "platform/Time.hpp"

namespace rh {

namespace {
// Each kind's scales as they catch the light, by the kit's numbering.
constexpr std::array<Color, kFishKindCount> kScaleColors = {{
    {0.62f, 0.68f, 0.74f, 1.0f},  // shark
    {0.86f, 0.9f, 0.94f, 1.0f},   // barracuda
    {0.42f, 0.48f, 0.6f, 1.0f},   // manta ray
    {0.82f, 0.82f, 0.76f, 1.0f},  // sunfish
    {0.62f, 0.76f, 0.98f, 1.0f},  // tuna
    {0.62f, 0.46f, 0.3f, 1.0f},   // stonefish
    {0.38f, 0.82f, 0.66f, 1.0f},  // napoleon fish
    {0.28f, 0.52f, 1.0f, 1.0f},   // blue tang
    {0.52f, 0.66f, 0.3f, 1.0f},   // eel
}};
constexpr Color kCloud{0.2f, 0.02f, 0.03f, 0.75f};
}  // namespace

// A slot still playing is simply overwritten when the ring comes round to it, so the child count
// limits how many bursts show at once. A child without a ParticleBurst is passed over, though
// next_ has already moved on.
void StrikeBursts::burst(const Strike& s) {
    GameObject& pool = game_object();
    if (pool.child_count() < 2) return;
    for (int part = 0; part < 2; ++part) {
        GameObject* slot = pool.child(next_);
        next_ = (next_ + 1) % pool.child_count();
        ParticleBurst* b = slot != nullptr ? slot->get_component<ParticleBurst>() : nullptr;
        if (b == nullptr) continue;
        const bool cloud = part == 1;
        b->kind = cloud ? ParticleBurst::Kind::cloud : ParticleBurst::Kind::scales;
        // A kind outside the table falls back to entry 0, so a bad number cannot index past the
        // colours.
        const std::size_t kind =
            s.kind >= 0 && s.kind < static_cast<int>(kFishKindCount) ? static_cast<std::size_t>(s.kind) : 0;
        b->color = cloud ? kCloud : kScaleColors[kind];
        // Age counts from the blow itself, not from the frame that draws it.
        b->started = s.time;
        b->lifetime = cloud ? (s.killed ? kKillCloudSeconds : kCloudSeconds) : kScaleSeconds;
        // A spear's blow flings more than the knife's; a kill most of all.
        b->size = (cloud ? (s.killed ? 1.3f : 0.8f) : (s.killed ? 1.0f : 0.7f)) * (s.spear ? 1.0f : 0.7f);
        b->drift = s.direction;
        // The two parts of a strike get different seeds: serial 7 gives 14 for the scales and 15
        // for the cloud.
        b->seed = static_cast<int>(s.serial * 2u + static_cast<unsigned>(part));
        slot->transform().set_position(s.at);
        slot->set_active(true);
    }
}

void StrikeBursts::LateUpdate() {
    const CreatureSwarm* swarm = CreatureSwarm::current.get();
    strikes_.read(swarm, swarm != nullptr ? &swarm->events().strikes : nullptr, [&](const Strike& s) { burst(s); });
    const float now = Time::time();
    GameObject& pool = game_object();
    for (std::size_t i = 0; i < pool.child_count(); ++i) {
        GameObject& slot = *pool.child(i);
        const ParticleBurst* b = slot.get_component<ParticleBurst>();
        // A start time later than now means the clock has gone back; without that test the burst
        // would stay up until the clock caught up and its lifetime ran out.
        if (slot.active_self() && (b == nullptr || now - b->started >= b->lifetime || now < b->started)) {
            slot.set_active(false);
        }
    }
}

void StrikeBursts::OnDisable() {
    for (std::size_t i = 0; i < game_object().child_count(); ++i) game_object().child(i)->set_active(false);
}

}  // namespace rh
