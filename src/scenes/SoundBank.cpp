#include "scenes/SoundBank.hpp"

#include "engine/World.hpp"
#include "platform/Audio.hpp"
#include "scenes/SoundSynth.hpp"
#include "shell/SoundManager_Script.hpp"

namespace rh {

void register_sound_clips(const GameSettings& settings, bool with_samples) {
    for (const auto& [name, length] : settings.sounds) {
        const AudioClip* known = AudioClips::find(name);
        if (!with_samples) {
            AudioClips::add(name, length);
        } else if (known == nullptr || known->samples.empty() || known->length != length) {
            AudioClips::add_samples(name, synthesise_clip(name, length), kSynthRate);
        }
    }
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
        source.loop = std::string_view(name) == "Music";
    }
    return manager;
}

}  // namespace rh
