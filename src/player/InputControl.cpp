#include "player/InputControl.hpp"

#include <charconv>
#include <cmath>

#include "level/MyGameConstants.hpp"
#include "platform/GameObject.hpp"
#include "platform/Input.hpp"
#include "platform/Log.hpp"
#include "platform/Time.hpp"

namespace rh {

namespace {

constexpr float kStickSide = 0.2f;
constexpr float kStickWalk = 0.3f;
constexpr float kStickSprint = 0.8f;
constexpr float kTriggerPressed = 0.1f;
constexpr double kPulseSeconds = 1.0;
constexpr float kLookSpeedZoom = 2.0f;
constexpr float kLookSpeedScope = 0.8f;

// "Down" sets, "Up" clears; any other word leaves the flag as it is.
void set_by_word(bool& flag, const std::string& word) {
    if (word == "Down") flag = true;
    else if (word == "Up") flag = false;
}

float finite_or_zero(float v) { return std::isfinite(v) ? v : 0.0f; }

// Radial dead zone: shorter than dz reads zero, longer keeps its direction and is rescaled.
Vec2 radial_deadzone(Vec2 in, float dz) {
    in = {finite_or_zero(in.x), finite_or_zero(in.y)};
    const float len = std::sqrt(in.x * in.x + in.y * in.y);
    if (len < dz || len <= 0.0f) return {};
    // A dead zone of 1 or more would divide by zero or flip the stick; it leaves nothing.
    if (!(dz < 1.0f)) return {};
    const float scaled = (len - dz) / (1.0f - dz);
    return in * (scaled / len);
}

// One d-pad axis: positive is the "plus" side (right or up).
void dpad_axis(float value, bool& minus_hold, bool& plus_hold, bool& minus_press, bool& plus_press,
               bool& minus_latch, bool& plus_latch) {
    if (value > 0.0f) {
        minus_latch = false;
        minus_hold = false;
        plus_hold = true;
        plus_press = !plus_latch;
        plus_latch = true;
    } else if (value < 0.0f) {
        plus_latch = false;
        plus_hold = false;
        minus_hold = true;
        minus_press = !minus_latch;
        minus_latch = true;
    } else {
        minus_hold = plus_hold = minus_press = plus_press = minus_latch = plus_latch = false;
    }
}

}  // namespace

void InputControl::moveForward(const std::string& value) { set_by_word(forwardHold, value); }
void InputControl::moveBackWards(const std::string& value) { set_by_word(backHold, value); }
void InputControl::moveLeft(const std::string& value) { set_by_word(leftHold, value); }
void InputControl::moveRight(const std::string& value) { set_by_word(rightHold, value); }
void InputControl::fireWeapon(const std::string& value) { set_by_word(fireWeapon_now, value); }

void InputControl::sprintState(const std::string& value) {
    if (value != "Down" && value != "Up") return;
    sprintHold = value == "Down";
    moveForward(value);
}

void InputControl::jumpButton_State(const std::string& temp) {
    if (temp != "Down" && temp != "Up") return;
    jumpHold = jumpPress = temp == "Down";
}

void InputControl::changeWeapon() {
    if (currentWeapon == 4) {
        selectWeapon(4);
        currentWeapon = 0;
    } else if (currentWeapon == 0) {
        selectWeapon(1);
        currentWeapon = 4;
    }
}

void InputControl::selectWeapon(int temp) {
    log_line("Temp Val:" + std::to_string(temp));
    if (temp < 0 || temp > 9) return;
    bool* const slots[10] = {&selectWeap0Press, &selectWeap1Press, &selectWeap2Press, &selectWeap3Press,
                             &selectWeap4Press, &selectWeap5Press, &selectWeap6Press, &selectWeap7Press,
                             &selectWeap8Press, &selectWeap9Press};
    for (int i = 0; i < 10; ++i) *slots[i] = i == temp;
}

void InputControl::selectWeaponText(const std::string& temp) {
    int n = -1;
    const auto [end, ec] = std::from_chars(temp.data(), temp.data() + temp.size(), n);
    if (ec != std::errc{} || end != temp.data() + temp.size()) {
        log_line("Temp Val:" + temp);
        return;
    }
    selectWeapon(n);
}

Routine InputControl::pulse(bool InputControl::*flag) {
    this->*flag = true;
    co_await wait_seconds(kPulseSeconds);
    this->*flag = false;
}

void InputControl::reloadGun() { start_routine(pulse(&InputControl::reloadPress)); }
void InputControl::throwGernade() { start_routine(pulse(&InputControl::grenadeHold)); }

void InputControl::zoomWeapon() {
    zoomWeapon_now = !zoomWeapon_now;
    RotateCamera* rotate = rc.get();
    if (rotate == nullptr) return;  // a scene without a touchpad rotator still zooms
    if (!zoomWeapon_now) {
        rotate->RotationSpeed = InputControl::kHipLookSpeed;
        return;
    }
    const GameObject* scope = sniper.get();
    rotate->RotationSpeed = scope != nullptr && scope->active_self() ? kLookSpeedScope : kLookSpeedZoom;
}

float InputControl::AccelerateInput(float input) {
    const float out = input * std::fabs(input) * Time::smooth_delta_time() * 60.0f;
    return finite_or_zero(out);
}

void InputControl::Start() { PlayerCharacterComponent = get_component<PlayerCharacter>(); }

void InputControl::map_stick() {
    const MoveStick* stick = joystickValue.get();
    // No stick wired: it reads as released, so it releases the four directions.
    const bool engaged = stick != nullptr && !stick->released;
    const float h = engaged ? stick->horizontal : 0.0f;
    const float v = engaged ? stick->vertical : 0.0f;
    leftHold = engaged && h < -kStickSide;
    rightHold = engaged && h > kStickSide;
    forwardHold = engaged && v > kStickWalk;
    backHold = engaged && v < -kStickWalk;
    if (engaged && v > kStickSprint) sprintHold = true;
    else if (leftHold || rightHold || forwardHold || backHold) sprintHold = false;
}

void InputControl::map_dpad() {
    dpad_axis(finite_or_zero(Input::get_axis("Xbox Dpad X")), xboxDpadLeftHold, xboxDpadRightHold,
              xboxDpadLeftPress, xboxDpadRightPress, xbdpLstate, xbdpRstate);
    dpad_axis(finite_or_zero(Input::get_axis("Xbox Dpad Y")), xboxDpadDownHold, xboxDpadUpHold,
              xboxDpadDownPress, xboxDpadUpPress, xbdpDstate, xbdpUstate);
}

void InputControl::read_system_buttons() {
    mouseWheel = finite_or_zero(Input::get_axis("Mouse Scroll Wheel"));
    zoomPress = Input::get_button_down("Zoom");
    reloadPress = Input::get_button_down("Reload");
    fireModePress = Input::get_button_down("Fire Mode");
    jumpHold = Input::get_button("Jump");
    jumpPress = Input::get_button_down("Jump");
    crouchHold = Input::get_button("Crouch");
    proneHold = Input::get_button("Prone");
    sprintHold = Input::get_button("Sprint");
    leanLeftHold = Input::get_button("Lean Left");
    leanRightHold = Input::get_button("Lean Right");
    useHold = Input::get_button("Use");
    usePress = Input::get_button_down("Use");
    usePressUp = Input::get_button_up("Use");
    toggleCameraHold = Input::get_button("Toggle Camera");
    toggleCameraDown = Input::get_button_down("Toggle Camera");
    grenadeHold = Input::get_button("Throw Grenade");
    meleePress = Input::get_button_down("Melee Attack");
    flashlightPress = Input::get_button_down("Toggle Flashlight");
    holsterPress = Input::get_button_down("Holster Weapon");
    dropPress = Input::get_button_down("Drop Weapon");
    bulletTimePress = Input::get_button_down("Bullet Time");
    deadzonePress = Input::get_button_down("Toggle Deadzone Aiming");
    helpPress = Input::get_button_down("Help");
    menuPress = Input::get_button_down("Main Menu");
    pausePress = Input::get_button_down("Pause");
    selectNextPress = Input::get_button_down("Select Next Weapon");
    selectPrevPress = Input::get_button_down("Select Previous Weapon");
    selectGrenPress = Input::get_button_down("Select Next Grenade");
    selectWeap1Press = Input::get_button_down("Select Weapon 1");
    selectWeap2Press = Input::get_button_down("Select Weapon 2");
    selectWeap3Press = Input::get_button_down("Select Weapon 3");
    selectWeap4Press = Input::get_button_down("Select Weapon 4");
    selectWeap5Press = Input::get_button_down("Select Weapon 5");
    selectWeap6Press = Input::get_button_down("Select Weapon 6");
    selectWeap7Press = Input::get_button_down("Select Weapon 7");
    selectWeap8Press = Input::get_button_down("Select Weapon 8");
    selectWeap9Press = Input::get_button_down("Select Weapon 9");
    selectWeap0Press = Input::get_button_down("Select Weapon 0");
}

void InputControl::FixedUpdate() {
    const PlayerCharacter* player = PlayerCharacterComponent.get();
    if (player == nullptr || player->restarting || !MyGameConstants::buttons_Visible) {
        fireHold = false;
        return;
    }
    if (usingJoyStick) map_stick();
    if (useSystem_Controls) {
        leftHold = Input::get_button("Left");
        rightHold = Input::get_button("Right");
        forwardHold = Input::get_button("Forward");
        backHold = Input::get_button("Back");
    }
    moveXButton = leftHold && !rightHold ? -1.0f : (rightHold && !leftHold ? 1.0f : 0.0f);
    moveYButton = forwardHold && !backHold ? 1.0f : (backHold && !forwardHold ? -1.0f : 0.0f);
    moveInput = radial_deadzone({Input::get_axis("Joystick Move X"), Input::get_axis("Joystick Move Y")}, deadzone);
    lookInput = radial_deadzone({Input::get_axis("Joystick Look X"), Input::get_axis("Joystick Look Y")}, deadzone);
    moveX = moveXButton + moveInput.x;
    moveY = moveYButton + moveInput.y;
    lookX = finite_or_zero(Input::get_axis("Mouse X")) + AccelerateInput(lookInput.x);
    lookY = finite_or_zero(Input::get_axis("Mouse Y")) + AccelerateInput(lookInput.y);
    fireHold = Input::get_axis("Xbox R Trigger") > kTriggerPressed || Input::get_button("Fire") || fireWeapon_now;
    zoomHold = Input::get_axis("Xbox L Trigger") > kTriggerPressed || Input::get_button("Zoom") || zoomWeapon_now;
    map_dpad();
    if (useSystem_Controls) read_system_buttons();
}

void InputControl::reflect(FieldVisitor& v) {
    RH_FIELD(v, PlayerCharacterComponent);
    RH_FIELD(v, fireHold);
    RH_FIELD(v, firePress);
    RH_FIELD(v, reloadPress);
    RH_FIELD(v, fireModePress);
    RH_FIELD(v, jumpHold);
    RH_FIELD(v, jumpPress);
    RH_FIELD(v, crouchHold);
    RH_FIELD(v, proneHold);
    RH_FIELD(v, sprintHold);
    RH_FIELD(v, zoomHold);
    RH_FIELD(v, zoomPress);
    RH_FIELD(v, leanLeftHold);
    RH_FIELD(v, leanRightHold);
    RH_FIELD(v, useHold);
    RH_FIELD(v, usePress);
    RH_FIELD(v, usePressUp);
    RH_FIELD(v, toggleCameraHold);
    RH_FIELD(v, toggleCameraDown);
    RH_FIELD(v, grenadeHold);
    RH_FIELD(v, deadzonePress);
    RH_FIELD(v, meleePress);
    RH_FIELD(v, flashlightPress);
    RH_FIELD(v, holsterPress);
    RH_FIELD(v, dropPress);
    RH_FIELD(v, bulletTimePress);
    RH_FIELD(v, moveHold);
    RH_FIELD(v, movePress);
    RH_FIELD(v, throwHold);
    RH_FIELD(v, helpPress);
    RH_FIELD(v, menuPress);
    RH_FIELD(v, pausePress);
    RH_FIELD(v, selectNextPress);
    RH_FIELD(v, selectPrevPress);
    RH_FIELD(v, selectGrenPress);
    RH_FIELD(v, selectWeap1Press);
    RH_FIELD(v, selectWeap2Press);
    RH_FIELD(v, selectWeap3Press);
    RH_FIELD(v, selectWeap4Press);
    RH_FIELD(v, selectWeap5Press);
    RH_FIELD(v, selectWeap6Press);
    RH_FIELD(v, selectWeap7Press);
    RH_FIELD(v, selectWeap8Press);
    RH_FIELD(v, selectWeap9Press);
    RH_FIELD(v, selectWeap0Press);
    RH_FIELD(v, mouseWheel);
    RH_FIELD(v, leftHold);
    RH_FIELD(v, rightHold);
    RH_FIELD(v, forwardHold);
    RH_FIELD(v, backHold);
    RH_FIELD(v, moveXButton);
    RH_FIELD(v, moveYButton);
    RH_FIELD(v, deadzone);
    RH_FIELD(v, moveInput);
    RH_FIELD(v, lookInput);
    RH_FIELD(v, moveX);
    RH_FIELD(v, moveY);
    RH_FIELD(v, lookX);
    RH_FIELD(v, lookY);
    RH_FIELD(v, xboxDpadLeftHold);
    RH_FIELD(v, xboxDpadRightHold);
    RH_FIELD(v, xboxDpadUpHold);
    RH_FIELD(v, xboxDpadDownHold);
    RH_FIELD(v, xboxDpadLeftPress);
    RH_FIELD(v, xboxDpadRightPress);
    RH_FIELD(v, xboxDpadUpPress);
    RH_FIELD(v, xboxDpadDownPress);
    RH_FIELD(v, xbdpLstate);
    RH_FIELD(v, xbdpRstate);
    RH_FIELD(v, xbdpUstate);
    RH_FIELD(v, xbdpDstate);
    RH_FIELD(v, switchCamera);
    RH_FIELD(v, fireWeapon_now);
    RH_FIELD(v, zoomWeapon_now);
    RH_FIELD(v, useSystem_Controls);
    RH_FIELD(v, usingJoyStick);
    RH_FIELD(v, isClimbing_Ladder);
    RH_FIELD(v, currentWeapon);
    RH_FIELD(v, crouchState);
    RH_FIELD(v, joystickValue);
    RH_FIELD(v, mainCamera);
    RH_FIELD(v, sniper);
    RH_FIELD(v, rc);
    RH_FIELD(v, cam_control);
    v.handler<&InputControl::moveForward>("moveForward");
    v.handler<&InputControl::moveBackWards>("moveBackWards");
    v.handler<&InputControl::moveLeft>("moveLeft");
    v.handler<&InputControl::moveRight>("moveRight");
    v.handler<&InputControl::fireWeapon>("fireWeapon");
    v.handler<&InputControl::sprintState>("sprintState");
    v.handler<&InputControl::jumpButton_State>("jumpButton_State");
    v.handler<&InputControl::jump_Button_PointerDown>("jump_Button_PointerDown");
    v.handler<&InputControl::jump_Button_PointerUp>("jump_Button_PointerUp");
    v.handler<&InputControl::crouch_Button_PointerDown>("crouch_Button_PointerDown");
    v.handler<&InputControl::crouch_Button_PointerUp>("crouch_Button_PointerUp");
    v.handler<&InputControl::changeCrouch_State>("changeCrouch_State");
    v.handler<&InputControl::changeWeapon>("changeWeapon");
    v.handler<&InputControl::selectWeaponText>("selectWeapon");
    v.handler<&InputControl::reloadGun>("reloadGun");
    v.handler<&InputControl::throwGernade>("throwGernade");
    v.handler<&InputControl::zoomWeapon>("zoomWeapon");
}

}  // namespace rh
