/*
 * Pairs the swarm's net slots with this object's children by index and poses their models from the
 * simulation's state, which it only reads. LateUpdate runs the pairing each frame and hands
 * leftover children to hide_from. The same helper clears the whole pool when no swarm is current
 * or the component is disabled.
 */
#include "kit/NetModels.hpp"

#include <algorithm>

#include "kit/CreatureSwarm.hpp"
#include "kit/ModelShown.hpp"
#include "platform/GameObject.hpp"

namespace rh {

namespace {
constexpr float kOpening = 0.25f;    // seconds a net takes to spread fully
constexpr float kDomeCentre = 0.3f;  // of the radius: the spread net's rim sits this far below its catch
}  // namespace

void NetModels::LateUpdate() {
    CreatureSwarm* swarm = CreatureSwarm::current.get();
    if (swarm == nullptr) {
        hide_from(0);
        return;
    }
    const auto nets = swarm->sim().nets();
    GameObject& pool = game_object();
    // The smaller count bounds both lists: nets beyond the pool go undrawn.
    const std::size_t n = std::min(pool.child_count(), nets.size());
    for (std::size_t i = 0; i < n; ++i) {
        GameObject& slot = *pool.child(i);
        GameObject* bundle = slot.child(0);
        GameObject* spread = slot.child(1);
        if (bundle == nullptr || spread == nullptr) continue;
        const Net& net = nets[i];
        set_model_shown(*bundle, net.live && !net.spread());
        set_model_shown(*spread, net.live && net.spread());
        if (!net.live) continue;
        if (!net.spread()) {
            bundle->transform().set_position(net.position);
            // A nearly still bundle keeps its last rotation, as so small a velocity gives no
            // dependable direction.
            if (dot(net.velocity, net.velocity) > 1e-6f) bundle->transform().set_rotation(look_rotation(net.velocity));
            continue;
        }
        // Starts at a fifth of the radius and grows linearly: with radius 2.2, halfway through
        // kOpening gives 0.6 × 2.2 = 1.32 metres.
        const float grown = net.rules.radius * std::min(1.0f, 0.2f + 0.8f * net.spread_for / kOpening);
        // On the sand the rim rests on it rather than sinking in.
        Vec3 rim = net.position - Vec3{0.0f, grown * kDomeCentre, 0.0f};
        rim.y = std::max(rim.y, swarm->sim().arena.bounds.floor());
        spread->transform().set_position(rim);
        spread->transform().set_local_scale(Vec3(grown));
    }
    hide_from(n);
}

void NetModels::OnDisable() { hide_from(0); }

void NetModels::hide_from(std::size_t first) {
    GameObject& pool = game_object();
    for (std::size_t i = first; i < pool.child_count(); ++i) {
        for (std::size_t j = 0; j < pool.child(i)->child_count(); ++j) set_model_shown(*pool.child(i)->child(j), false);
    }
}

}  // namespace rh
