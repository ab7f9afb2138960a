#include "scenes/DeadBodies.hpp"

#include <string>

#include "engine/World.hpp"
#include "platform/Animation.hpp"
#include "platform/Audio.hpp"
#include "platform/ClipPlayer.hpp"
#include "platform/Rigidbody.hpp"
#include "presentation/RemoveFishBody.hpp"
#include "scenes/SceneModels.hpp"
#include "scenes/SoundBank.hpp"

namespace rh {

namespace {
constexpr float kDeathClipLength = 1.5f;

// The body rolls onto its back, nose dipping, as a dead fish does; the rigid body
// carries it down, so the clip keys only the turn, on top of the fish's own heading.
void add_death_clip(GameObject& body) {
    ClipPlayer& clip = body.add_component<ClipPlayer>();
    clip.stateName = "Death";
    clip.keysPosition = false;
    clip.additive = true;
    clip.keys = {{0.0f, {}, {0.0f, 0.0f, 0.0f}},
                 {kDeathClipLength * 0.4f, {}, {8.0f, 0.0f, 70.0f}},
                 {kDeathClipLength, {}, {15.0f, 0.0f, 170.0f}}};
}
}  // namespace

DeadBodies build_dead_bodies(const FishTraitTable& traits, const SpatialSoundSettings& sound) {
    const AudioClip* death = AudioClips::find("fish_death");
    DeadBodies bodies;
    World& world = World::current();
    for (std::size_t i = 0; i < kFishKindCount; ++i) {
        GameObject& body = world.create_template("DeadBody_" + std::string(kFishKinds[i].icon));
        body.add_component<Animation>().add_clip("Death", kDeathClipLength);
        add_death_clip(body);
        body.add_component<Rigidbody>();
        add_dead_body_model(body, static_cast<int>(i), traits);
        // Only a shark's body slows its death clip.
        body.add_component<RemoveFishBody>().isNotShark = kFishKinds[i].behaviour != FishBehaviour::hunter;
        add_spatial_source(body, sound, death).play_on_awake = true;
        bodies.byKind[i] = &body;
    }
    return bodies;
}

}  // namespace rh
