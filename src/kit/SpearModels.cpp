#include "kit/SpearModels.hpp"

#include <algorithm>

#include "kit/CreatureSwarm.hpp"
#include "kit/ModelShown.hpp"
#include "platform/GameObject.hpp"

namespace rh {

void SpearModels::LateUpdate() {
    CreatureSwarm* swarm = CreatureSwarm::current.get();
    if (swarm == nullptr) {
        hide_from(0);
        return;
    }
    const auto spears = swarm->sim().spears();
    GameObject& pool = game_object();
    const std::size_t n = std::min(pool.child_count(), spears.size());
    for (std::size_t i = 0; i < n; ++i) {
        GameObject& model = *pool.child(i);
        const Spear& s = spears[i];
        set_model_shown(model, s.live);
        if (!s.live) continue;
        model.transform().set_position(s.position);
        // A spear that has all but stopped keeps the heading it had.
        if (dot(s.velocity, s.velocity) > 1e-6f) model.transform().set_rotation(look_rotation(s.velocity));
    }
    hide_from(n);
}

void SpearModels::OnDisable() { hide_from(0); }

void SpearModels::hide_from(std::size_t first) {
    GameObject& pool = game_object();
    for (std::size_t i = first; i < pool.child_count(); ++i) set_model_shown(*pool.child(i), false);
}

}  // namespace rh
