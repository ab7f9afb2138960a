// The on-screen controls of a level: the movement stick and hold buttons on the
// left, the look pad and weapon buttons on the right.
#include "scenes/PlayerRig.hpp"
#include "scenes/UiBuilder.hpp"

namespace rh {

namespace {

constexpr Vec2 kButtonSize{60, 60};
constexpr Vec2 kFireSize{76, 76};
constexpr float kStickSize = 130.0f;
constexpr float kStickRange = 50.0f;
constexpr float kMargin = 16.0f;
constexpr float kGap = 10.0f;

// Every control hangs from a bottom corner by fixed canvas units, so the thumbs find
// them in the same place on any screen shape and the two sides never meet in the
// middle, where the crosshair is. `from_corner` is the centre's distance from the
// corner: x inwards, y upwards.
ui::Place bottom_left(Vec2 size, Vec2 from_corner) { return ui::Place::at({0, 1}, size, {from_corner.x, -from_corner.y}); }
ui::Place bottom_right(Vec2 size, Vec2 from_corner) {
    return ui::Place::at({1, 1}, size, {-from_corner.x, -from_corner.y});
}

GameObject& control(GameObject& parent, std::string_view name, std::string_view caption, ui::Place place) {
    GameObject& o = ui::panel(parent, name, place, ui::kButton);
    ui::label(o, "Label", caption, ui::Place::fill(), 14.0f);
    return o;
}

// A button whose handler takes "Down" on press and "Up" on release.
GameObject& hold_button(GameObject& parent, std::string_view name, std::string_view caption, ui::Place place,
                        InputControl& input, std::string_view handler) {
    GameObject& o = control(parent, name, caption, place);
    ui::bind_down_up(o, input, handler);
    return o;
}

GameObject& tap_button(GameObject& parent, std::string_view name, std::string_view caption, ui::Place place,
                       InputControl& input, std::string_view handler) {
    GameObject& o = control(parent, name, caption, place);
    ui::bind_click(o, input, handler);
    return o;
}

}  // namespace

TouchControls build_touch_controls(GameObject& movement_group, GameObject& weapon_group, InputControl& input) {
    TouchControls controls;
    // Left thumb: the stick in the corner, Rise over Dive beside it, Sprint above it.
    const float stick_centre = kMargin + kStickSize / 2;
    GameObject& stick_object = ui::panel(movement_group, "MoveStick",
                                         bottom_left({kStickSize, kStickSize}, {stick_centre, stick_centre}),
                                         {1, 1, 1, 0.15f});
    controls.stick = &stick_object.add_component<MoveStick>();
    controls.stick->movementRange = kStickRange;
    input.joystickValue = *controls.stick;
    input.usingJoyStick = true;
    const float column = kMargin + kStickSize + kGap + kButtonSize.x / 2;
    const float low = kMargin + kButtonSize.y / 2;
    const float high = low + kButtonSize.y + kGap;
    hold_button(movement_group, "SprintButton", "Sprint",
                bottom_left(kButtonSize, {kMargin + kButtonSize.x / 2, kMargin + kStickSize + kGap + kButtonSize.y / 2}),
                input, "sprintState");
    hold_button(movement_group, "JumpButton", "Rise", bottom_left(kButtonSize, {column, high}), input,
                "jumpButton_State");
    tap_button(movement_group, "CrouchButton", "Dive", bottom_left(kButtonSize, {column, low}), input,
               "changeCrouch_State");

    // Right thumb: the look pad under everything, Fire in the corner, Aim beside it,
    // Net over Aim and Swap over Fire. The pad stays below the pause button. No Reload:
    // the speargun reloads itself after each shot.
    GameObject& pad = ui::panel(weapon_group, "LookPad", ui::Place{{0, 0}, {1, 1}, {0, 60}, {0, 0}}, {1, 1, 1, 0.0f});
    controls.lookPad = &pad.add_component<TouchPad>();
    const float fire_centre = kMargin + kFireSize.x / 2;
    const float beside_fire = kMargin + kFireSize.x + kGap + kButtonSize.x / 2;
    const float over_fire = kMargin + kFireSize.y + kGap + kButtonSize.y / 2;
    hold_button(weapon_group, "FireButton", "Fire", bottom_right(kFireSize, {fire_centre, fire_centre}), input,
                "fireWeapon");
    tap_button(weapon_group, "ZoomButton", "Aim", bottom_right(kButtonSize, {beside_fire, low}), input, "zoomWeapon");
    controls.netButton = &tap_button(weapon_group, "GrenadeButton", "Net", bottom_right(kButtonSize, {beside_fire, high}), input,
               "throwGernade");
    tap_button(weapon_group, "WeaponButton", "Swap", bottom_right(kButtonSize, {fire_centre, over_fire}), input,
               "changeWeapon");
    return controls;
}

}  // namespace rh
