#include "scenes/SceneCatalog.hpp"

#include "engine/World.hpp"
#include "level/MyGameConstants.hpp"
#include "platform/Scene.hpp"
#include "scenes/PlayerRig.hpp"
#include "scenes/SceneFlow.hpp"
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
    ui::panel(root, "Backdrop", ui::Place::fill(), {0.0f, 0.1f, 0.2f, 1.0f});
    ui::label(root, "Title", "Reef Hunt", ui::Place::at({0.5f, 0.25f}, {400, 60}), 40.0f);
    ui::button(root, "PlayButton", "Play", ui::Place::at({0.5f, 0.6f}, {180, 48}), flow, "open_scene", "Level1");
}

void build_level() {
    GameObject& root = ui::canvas("HudCanvas");
    SceneFlow& flow = root.add_component<SceneFlow>();
    ui::label(root, "LevelTitle", "Level", ui::Place::at({0.5f, 0.08f}, {300, 30}), 22.0f);
    ui::button(root, "HomeButton", "Home", ui::Place::at({0.08f, 0.08f}, {90, 36}), flow, "open_scene", "Splash");

    // Player rig and on-screen controls, until the level's own placement takes over.
    PlayerRig rig = build_player_rig(weapon_settings());
    GameObject& controls = ui::group(root, "Controls");
    build_touch_controls(ui::group(controls, "MovementControls"), ui::group(controls, "WeaponControls"), *rig.input);
    MyGameConstants::buttons_Visible = true;
}

}  // namespace

void register_scenes(World& world) {
    world.register_scene("Splash", build_splash);
    world.register_scene("Menu", build_menu);
    world.register_scene("Level1", build_level);
}

}  // namespace rh
