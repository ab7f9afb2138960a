/*
 * Hands the world one builder per scene name, each holding the content by reference, so a scene
 * loaded long after this function has returned still reads that same object.
 */
#include "scenes/SceneCatalog.hpp"

#include "engine/World.hpp"
#include "content/GameContent.hpp"
#include "scenes/LevelScene.hpp"
#include "scenes/ShellScenes.hpp"
#include "scenes/SoundBank.hpp"

namespace rh {

void register_scenes(World& world, const GameContent& content) {
    register_sound_clips(content.settings);
    world.register_scene("Splash", [&content] { build_splash_scene(content); });
    world.register_scene("Menu", [&content] { build_menu_scene(content); });
    world.register_scene("Level1", [&content] { build_level_scene(content); });
    world.register_scene("AdTest", [&content] { build_ad_test_scene(content); });
}

}  // namespace rh
