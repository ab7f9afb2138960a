/*
 * Sets up the game's sound in two stages: clips are registered by name and length, and their
 * samples follow from a worker thread. Registration has to come before build_sound_manager, which
 * looks clips up by name and gets null for one not yet added. start() launches the worker, and
 * install_when_ready() or finish() moves its results into AudioClips on the calling thread.
 */
#include "scenes/SoundBank.hpp"

#include <chrono>

#include "engine/World.hpp"
#include "platform/Audio.hpp"
#include "audio/SoundSynth.hpp"
#include "shell/SoundManager_Script.hpp"

namespace rh {

void register_sound_clips(const GameSettings& settings) {
    for (const auto& [name, length] : settings.sounds) {
        // A clip that already has its sound keeps it (and the length that sound has).
        const AudioClip* known = AudioClips::find(name);
        if (known == nullptr || known->samples.empty()) AudioClips::add(name, length);
    }
}

void SoundSynthesis::start(const GameSettings& settings) {
    if (pending_.valid()) return;  // one worker at a time; a later start finds the clips made
    std::vector<std::pair<std::string, float>> wanted;
    for (const auto& [name, length] : settings.sounds) {
        if (const AudioClip* known = AudioClips::find(name); known == nullptr || known->samples.empty()) {
            wanted.emplace_back(name, length);
        }
    }
    if (wanted.empty()) return;
    // The worker owns its list of names and lengths and returns its result through the future, so
    // this lambda touches neither settings nor AudioClips. Destroying a future made by std::async
    // waits for the worker to end.
    pending_ = std::async(std::launch::async, [wanted = std::move(wanted)] {
        std::vector<std::pair<std::string, std::vector<float>>> made;
        made.reserve(wanted.size());
        for (const auto& [name, length] : wanted) made.emplace_back(name, synthesise_clip(name, length));
        return made;
    });
}

bool SoundSynthesis::install_when_ready() {
    if (!pending_.valid()) return true;
    // A zero wait just polls, so a frame is not held up.
    if (pending_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return false;
    // get() empties pending_, after which this returns true at once and start() may launch again.
    for (const auto& [name, samples] : pending_.get()) AudioClips::add_samples(name, samples, kSynthRate);
    return true;
}

void SoundSynthesis::finish() {
    if (!pending_.valid()) return;
    // After this wait the poll in install_when_ready() finds the result ready.
    pending_.wait();
    install_when_ready();
}

GameObject& build_sound_manager(bool as_template) {
    World& world = World::current();
    auto make = [&](std::string_view name, GameObject* parent) -> GameObject& {
        return as_template ? world.create_template(name, parent) : world.create(name, parent);
    };
    GameObject& manager = make("SoundManager", nullptr);
    SoundManager_Script& script = manager.add_component<SoundManager_Script>();
    script.mmSound = AudioClips::find("menu_music");
    script.gpSound = AudioClips::find("level_music");
    script.buttonClick = AudioClips::find("click");
    script.levelFail = AudioClips::find("level_fail");
    script.levelComplete = AudioClips::find("level_complete");
    const char* channels[] = {"Music", "Unused", "Click", "LevelResult"};
    for (const char* name : channels) {
        GameObject& channel = make(name, &manager);
        AudioSource& source = channel.add_component<AudioSource>();
        // The names are C strings, so == on them would compare addresses; string_view compares the
        // text.
        source.loop = std::string_view(name) == "Music";
    }
    return manager;
}

AudioSource& add_spatial_source(GameObject& at, const SpatialSoundSettings& settings, const AudioClip* clip) {
    AudioSource& source = at.add_component<AudioSource>();
    source.clip = clip;
    source.spatial = true;
    source.min_distance = settings.min_distance;
    source.max_distance = settings.max_distance;
    source.rolloff = settings.rolloff;
    return source;
}

AudioListener& add_listener(GameObject& camera, const SpatialSoundSettings& settings, float surface) {
    AudioListener& ears = camera.add_component<AudioListener>();
    ears.water = settings.water;
    // Set after the line above, which would otherwise overwrite it with the settings' own surface.
    ears.water.surface = surface;
    return ears;
}

}  // namespace rh
