#pragma once
// The game's scenes in build order: 0 the splash, 1 the menu, then "Level1".

namespace rh {

class World;

void register_scenes(World& world);

}  // namespace rh
