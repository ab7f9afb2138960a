// The on-screen controls of a level: the movement stick and hold buttons on the
// left, the look pad and weapon buttons on the right.
#include "scenes/PlayerRig.hpp"
#include "scenes/UiBuilder.hpp"

namespace rh {

namespace {

constexpr Vec2 kButtonSize{64, 64};
constexpr float kStickRange = 50.0f;

// A button whose handler takes "Down" on press and "Up" on release.
GameObject& hold_button(GameObject& parent, std::string_view name, std::string_view caption, Vec2 anchor,
                        InputControl& input, std::string_view handler) {
    GameObject& o = ui::panel(parent, name, ui::Place::at(anchor, kButtonSize), ui::kButton);
    ui::label(o, "Label", caption, ui::Place::fill(), 14.0f);
    ui::bind_down_up(o, input, handler);
    return o;
}

GameObject& tap_button(GameObject& parent, std::string_view name, std::string_view caption, Vec2 anchor,
                       InputControl& input, std::string_view handler) {
    return ui::button(parent, name, caption, ui::Place::at(anchor, kButtonSize), input, handler);
}

}  // namespace

TouchControls build_touch_controls(GameObject& movement_group, GameObject& weapon_group, InputControl& input) {
    TouchControls controls;
    GameObject& stick_object =
        ui::panel(movement_group, "MoveStick", ui::Place::at({0.14f, 0.75f}, {140, 140}), {1, 1, 1, 0.15f});
    controls.stick = &stick_object.add_component<MoveStick>();
    controls.stick->movementRange = kStickRange;
    input.joystickValue = *controls.stick;
    input.usingJoyStick = true;
    hold_button(movement_group, "SprintButton", "Sprint", {0.06f, 0.45f}, input, "sprintState");
    hold_button(movement_group, "JumpButton", "Rise", {0.28f, 0.85f}, input, "jumpButton_State");
    tap_button(movement_group, "CrouchButton", "Dive", {0.28f, 0.65f}, input, "changeCrouch_State");

    // The pad comes first so that the weapon buttons lie over it.
    GameObject& pad = ui::panel(weapon_group, "LookPad", ui::Place{{0.5f, 0.0f}, {1.0f, 1.0f}, {0, 60}, {0, 0}},
                                {1, 1, 1, 0.0f});
    controls.lookPad = &pad.add_component<TouchPad>();
    hold_button(weapon_group, "FireButton", "Fire", {0.9f, 0.72f}, input, "fireWeapon");
    tap_button(weapon_group, "ZoomButton", "Aim", {0.78f, 0.82f}, input, "zoomWeapon");
    tap_button(weapon_group, "ReloadButton", "Reload", {0.9f, 0.5f}, input, "reloadGun");
    tap_button(weapon_group, "GrenadeButton", "Net", {0.78f, 0.6f}, input, "throwGernade");
    tap_button(weapon_group, "WeaponButton", "Swap", {0.66f, 0.88f}, input, "changeWeapon");
    return controls;
}

}  // namespace rh
