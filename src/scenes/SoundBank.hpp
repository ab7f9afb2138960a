#pragma once
// The sound manager and the clips it plays.
#include "scenes/GameContent.hpp"

namespace rh {

class GameObject;

// Registers the clips of the game's settings; with_samples synthesises their sound
// too (once per process: a clip that has its samples keeps them).
void register_sound_clips(const GameSettings& settings, bool with_samples);
// The manager with its four channels (music, unused, click, level result), as a
// template to copy from or as a live object of the scene being built.
GameObject& build_sound_manager(bool as_template);
inline GameObject& build_sound_manager_template() { return build_sound_manager(true); }

}  // namespace rh
