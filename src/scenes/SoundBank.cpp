#include "scenes/SoundBank.hpp"

#include "engine/World.hpp"
#include "platform/Audio.hpp"
#include "shell/SoundManager_Script.hpp"

namespace rh {

void register_sound_clips(const GameSettings& settings) {
    for (const auto& [name, length] : settings.sounds) AudioClips::add(name, length);
}

GameObject& build_sound_manager_template() {
    World& world = World::current();
    GameObject& manager = world.create_template("SoundManager");
    SoundManager_Script& script = manager.add_component<SoundManager_Script>();
    script.mmSound = AudioClips::find("menu_music");
    script.gpSound = AudioClips::find("level_music");
    script.buttonClick = AudioClips::find("click");
    script.levelFail = AudioClips::find("level_fail");
    script.levelComplete = AudioClips::find("level_complete");
    const char* channels[] = {"Music", "Unused", "Click", "LevelResult"};
    for (const char* name : channels) {
        GameObject& channel = world.create_template(name, &manager);
        AudioSource& source = channel.add_component<AudioSource>();
        source.loop = std::string_view(name) == "Music";
    }
    return manager;
}

}  // namespace rh
