#include "scenes/DeadBodies.hpp"

#include <string>

#include "engine/World.hpp"
#include "platform/Animation.hpp"
#include "platform/Rigidbody.hpp"
#include "presentation/RemoveFishBody.hpp"

namespace rh {

namespace {
constexpr float kDeathClipLength = 1.5f;
}

DeadBodies build_dead_bodies() {
    DeadBodies bodies;
    World& world = World::current();
    for (std::size_t i = 0; i < kFishKindCount; ++i) {
        GameObject& body = world.create_template("DeadBody_" + std::string(kFishKinds[i].icon));
        body.add_component<Animation>().add_clip("Death", kDeathClipLength);
        body.add_component<Rigidbody>();
        // Only a shark's body slows its death clip.
        body.add_component<RemoveFishBody>().isNotShark = kFishKinds[i].behaviour != FishBehaviour::hunter;
        bodies.byKind[i] = &body;
    }
    return bodies;
}

}  // namespace rh
