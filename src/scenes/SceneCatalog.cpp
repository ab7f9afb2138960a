#include "scenes/FishShowcase.hpp"
#include "scenes/SceneCatalog.hpp"

#include "engine/World.hpp"
#include "level/LevelModels.hpp"
#include "kit/CreatureDamage.hpp"
#include "platform/Scene.hpp"
#include "scenes/GameContent.hpp"
#include "scenes/LevelScene.hpp"
#include "scenes/SceneFlow.hpp"
#include "scenes/SoundBank.hpp"
#include "scenes/UiBuilder.hpp"

namespace rh {

namespace {

void build_splash() {
    GameObject& root = ui::canvas("SplashCanvas");
    ui::panel(root, "Backdrop", ui::Place::fill(), {0.0f, 0.08f, 0.15f, 1.0f});
    ui::label(root, "Title", "Reef Hunt", ui::Place::at({0.5f, 0.45f}, {400, 60}), 40.0f);
    SceneFlow& flow = root.add_component<SceneFlow>();
    flow.advance_to = "Menu";
    flow.advance_after = 2.0f;
}

void build_menu() {
    GameObject& root = ui::canvas("MenuCanvas");
    SceneFlow& flow = root.add_component<SceneFlow>();
    GameObject& backdrop = ui::panel(root, "Backdrop", ui::Place::fill(), {0.0f, 0.1f, 0.2f, 1.0f});
    build_fish_showcase(backdrop);
    ui::label(root, "Title", "Reef Hunt", ui::Place::at({0.5f, 0.25f}, {400, 60}), 40.0f);
    ui::button(root, "PlayButton", "Play", ui::Place::at({0.5f, 0.6f}, {180, 48}), flow, "open_scene", "Level1");
}

}  // namespace

void register_scenes(World& world, const GameContent& content) {
    register_sound_clips(content.settings);
    CreatureDamage::report_death = &LevelModels::on_creature_death;
    world.register_scene("Splash", build_splash);
    world.register_scene("Menu", build_menu);
    world.register_scene("Level1", [&content] { build_level_scene(content); });
}

}  // namespace rh
