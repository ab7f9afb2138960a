#pragma once
// The game's scenes in build order: 0 the splash, 1 the menu, then "Level1" and
// the developer's "AdTest".

namespace rh {

class World;
struct GameContent;

// The content must outlive the world: the scenes are rebuilt from it on every load.
// The clips are registered without their sound (see SoundSynthesis).
void register_scenes(World& world, const GameContent& content);

}  // namespace rh
