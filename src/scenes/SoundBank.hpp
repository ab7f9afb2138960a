#pragma once
// The sound manager's template and the clips it plays.
#include "scenes/GameContent.hpp"

namespace rh {

class GameObject;

// Registers the clips of the game's settings (once per process is enough).
void register_sound_clips(const GameSettings& settings);
// A template: the manager with its four channels (music, unused, click, level result).
GameObject& build_sound_manager_template();

}  // namespace rh
