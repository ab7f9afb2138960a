// The on-screen controls of a level: the movement stick and hold buttons on the
// left, the look pad and weapon buttons on the right.
#include "presentation/FirstTouchHint.hpp"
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
ui::Place bottom_left(Vec2 size, Vec2 from_corner) {
    return ui::Place::at({0, 1}, size, {from_corner.x, -from_corner.y});
}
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

// The stick in the corner. Its table clears the sprint unless it is pushed past 0.8,
// so it has no Sprint button: the HUD says once that a full push sprints.
void stick_controls(GameObject& group, InputControl& input, TouchControls& controls) {
    const float stick_centre = kMargin + kStickSize / 2;
    GameObject& stick_object = ui::panel(
        group, "MoveStick", bottom_left({kStickSize, kStickSize}, {stick_centre, stick_centre}), {1, 1, 1, 0.15f});
    controls.stick = &stick_object.add_component<MoveStick>();
    controls.stick->movementRange = kStickRange;
    input.joystickValue = *controls.stick;
    input.usingJoyStick = true;
    // Narrow enough to end short of the crosshair on a 4:3 screen.
    constexpr Vec2 kHintSize{190, 36};
    GameObject& hint = ui::label(
        group, "SprintHint", "Push the stick all the way\nup to sprint",
        bottom_left(kHintSize, {kMargin + kHintSize.x / 2, kMargin + kStickSize + kGap + kHintSize.y / 2}), 13.0f);
    hint.get_component<Text>()->align = Text::Align::Left;
    hint.set_active(false);
    FirstTouchHint& once = group.add_component<FirstTouchHint>();
    once.line = hint;
}

// Four direction buttons in a cross in the corner, Sprint above them (it also swims forward).
void button_controls(GameObject& group, InputControl& input) {
    const float step = kButtonSize.x + kGap / 2;
    const Vec2 centre{kMargin + kButtonSize.x / 2 + step, kMargin + kButtonSize.y / 2 + step};
    struct Direction {
        const char* name;
        const char* caption;
        const char* handler;
        Vec2 at;
    };
    const Direction directions[] = {{"ForwardButton", "Up", "moveForward", {centre.x, centre.y + step}},
                                    {"BackButton", "Down", "moveBackWards", {centre.x, centre.y - step}},
                                    {"LeftButton", "Left", "moveLeft", {centre.x - step, centre.y}},
                                    {"RightButton", "Right", "moveRight", {centre.x + step, centre.y}}};
    for (const Direction& d : directions)
        hold_button(group, d.name, d.caption, bottom_left(kButtonSize, d.at), input, d.handler);
    hold_button(group, "SprintButton", "Sprint", bottom_left(kButtonSize, {centre.x - step, centre.y + step}), input,
                "sprintState");
    input.usingJoyStick = false;
}

}  // namespace

TouchControls build_touch_controls(GameObject& movement_group, GameObject& weapon_group, InputControl& input,
                                   TouchMovement movement) {
    TouchControls controls;
    // Left thumb: the stick or the direction buttons in the corner, Rise over Dive beside them.
    if (movement == TouchMovement::Stick) {
        stick_controls(movement_group, input, controls);
    } else {
        button_controls(movement_group, input);
    }
    const float column = movement == TouchMovement::Stick ? kMargin + kStickSize + kGap + kButtonSize.x / 2
                                                          : kMargin + 3 * kButtonSize.x + 2 * kGap + kButtonSize.x / 2;
    const float low = kMargin + kButtonSize.y / 2;
    const float high = low + kButtonSize.y + kGap;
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
    controls.netButton = &tap_button(weapon_group, "GrenadeButton", "Net",
                                     bottom_right(kButtonSize, {beside_fire, high}), input, "throwGernade");
    tap_button(weapon_group, "WeaponButton", "Swap", bottom_right(kButtonSize, {fire_centre, over_fire}), input,
               "changeWeapon");
    return controls;
}

}  // namespace rh
