#pragma once
// The sound manager and the clips it plays.
#include <future>
#include <string>
#include <utility>
#include <vector>

#include "content/GameContent.hpp"

namespace rh {

class GameObject;
class AudioListener;
class AudioSource;
struct AudioClip;

// Registers the clips of the game's settings (names and lengths).
void register_sound_clips(const GameSettings& settings);

// The clips' sound, made on a worker so start-up does not wait for it (once per process: a
// clip that has its samples keeps them). The samples reach the clips on the main thread, in
// install_when_ready() between frames, so the mixer never sees a clip being filled.
class SoundSynthesis {
public:
    void start(const GameSettings& settings);
    // True once everything started has been installed.
    bool install_when_ready();
    // Blocks until the worker is done and installs what it made.
    void finish();

private:
    std::future<std::vector<std::pair<std::string, std::vector<float>>>> pending_;
};
// The manager with its four channels (music, unused, click, level result), as a
// template to copy from or as a live object of the scene being built.
GameObject& build_sound_manager(bool as_template);
// A source heard from where its object is, fading with distance as the data says.
AudioSource& add_spatial_source(GameObject& at, const SpatialSoundSettings& settings, const AudioClip* clip = nullptr);
// The scene's ears, on its main camera, in the settings' water under a surface at that height.
AudioListener& add_listener(GameObject& camera, const SpatialSoundSettings& settings, float surface);
inline GameObject& build_sound_manager_template() { return build_sound_manager(true); }

}  // namespace rh
