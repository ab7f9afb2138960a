/*
 * Gathers touch handlers, a movement stick, analogue axes and, when enabled, named keyboard and
 * pad buttons into one set of flags and numbers, then copies them as a KitInput to the player.
 * Handlers change fields between steps; FixedUpdate folds those together with the devices in a
 * fixed order, where later sources overwrite earlier ones, and publishes last. Update runs per
 * rendered frame and adds only look motion to the player. Fire presses, zoom presses and latch
 * releases go out as running totals beside the plain held flags. Ids must be resolved before any
 * axis or button is read, so both update methods check that first.
 */
#include "player/InputControl.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iterator>

#include "state/ControlSettings.hpp"
#include "state/MyGameConstants.hpp"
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
    if (word == "Down")
        flag = true;
    else if (word == "Up")
        flag = false;
}

// Radial dead zone: shorter than dz reads zero, longer keeps its direction and is rescaled.
Vec2 radial_deadzone(Vec2 in, float dz) {
    in = {finite_or(in.x, 0.0f), finite_or(in.y, 0.0f)};
    // With dz 0.25 and input (0.5, 0), len is 0.5, scaled is 0.25 / 0.75 = 0.333 and the result is
    // (0.333, 0). Output therefore starts from 0 at the edge of the zone instead of jumping, and a
    // length of 1 stays 1.
    const float len = std::sqrt(in.x * in.x + in.y * in.y);
    // The second test matters when dz is 0: a centred stick passes the first one and would then
    // divide by a zero length below.
    if (len < dz || len <= 0.0f) return {};
    // A dead zone of 1 or more would divide by zero or flip the stick; it leaves nothing.
    if (!(dz < 1.0f)) return {};
    const float scaled = (len - dz) / (1.0f - dz);
    return in * (scaled / len);
}

// One d-pad axis: positive is the "plus" side (right or up).
void dpad_axis(float value, bool& minus_hold, bool& plus_hold, bool& minus_press, bool& plus_press, bool& minus_latch,
               bool& plus_latch) {
    // The latch remembers that this side was already down, so press is true only on the first step
    // of a push: held right for two steps gives press true, then false, while hold stays true.
    // Clearing the opposite latch lets a direct flip from left to right count as a new press
    // without passing through zero.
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
        // Centre drops the latches as well, so the next push in either direction is a fresh press.
        minus_hold = plus_hold = minus_press = plus_press = minus_latch = plus_latch = false;
    }
}

}  // namespace

// The four direction handlers do not publish, because KitInput carries no direction flags:
// FixedUpdate turns them into moveX and moveY on its next run. They last only while neither
// map_stick nor the system buttons rewrite the same flags in that step.
void InputControl::moveForward(const std::string& value) { set_by_word(forwardHold, value); }
void InputControl::moveBackWards(const std::string& value) { set_by_word(backHold, value); }
void InputControl::moveLeft(const std::string& value) { set_by_word(leftHold, value); }
void InputControl::moveRight(const std::string& value) { set_by_word(rightHold, value); }
// Only the change from up to down counts, so a repeated "Down" adds no second press. Release needs
// no publish of its own, since FixedUpdate works out fireHold from fireWeapon_now.
void InputControl::fireWeapon(const std::string& value) {
    const bool was = fireWeapon_now;
    set_by_word(fireWeapon_now, value);
    if (fireWeapon_now && !was) {
        // Counted at once: a tap whose release comes before the next step still fires.
        fire_tapped_ = true;
        ++fire_presses_;
        publish();
    }
}

void InputControl::sprintState(const std::string& value) {
    // Other words must stop here: the comparison below would read them as a release and clear the
    // flag.
    if (value != "Down" && value != "Up") return;
    sprintHold = value == "Down";
    // The sprint control also pushes forward, so holding it alone is enough to run, and letting go
    // stops both.
    moveForward(value);
    publish();
}

void InputControl::jumpButton_State(const std::string& temp) {
    if (temp != "Down" && temp != "Up") return;
    jumpHold = jumpPress = temp == "Down";
    publish();
}

void InputControl::set_control(bool& flag, bool value) {
    flag = value;
    publish();
}

// Switches between slots 1 and 4. currentWeapon names the state the next call acts on, not the
// slot just chosen: from 0 the first call selects slot 1 and stores 4, the second selects slot 4
// and stores 0. Any other value makes the call do nothing.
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
    // Exactly one slot flag is left up, and nothing here lowers it afterwards: it stays until
    // another selection or until read_system_buttons overwrites the slot flags.
    for (int i = 0; i < 10; ++i) *slots[i] = i == temp;
    publish();
}

void InputControl::selectWeaponText(const std::string& temp) {
    int n = -1;
    const auto [end, ec] = std::from_chars(temp.data(), temp.data() + temp.size(), n);
    // The whole text must be a number that fits an int: "3" passes, while "3a", " 3" and empty
    // text are logged and dropped. A negative such as "-1" parses and is turned away by the range
    // check in selectWeapon.
    if (ec != std::errc{} || end != temp.data() + temp.size()) {
        log_line("Temp Val:" + temp);
        return;
    }
    selectWeapon(n);
}

// Raises a flag for kPulseSeconds as a coroutine, so a single tap spans several physics steps. It
// publishes at both ends because the kit reads its own copy, not this field.
Routine InputControl::pulse(bool InputControl::*flag) {
    this->*flag = true;
    publish();
    co_await wait_seconds(kPulseSeconds);
    this->*flag = false;
    publish();
}

void InputControl::reloadGun() { start_routine(pulse(&InputControl::reloadPress)); }
void InputControl::throwGernade() { start_routine(pulse(&InputControl::grenadeHold)); }

// Each call flips the aim latch and sets the touchpad's look speed to match: kHipLookSpeed when
// leaving the sights, 0.8 when aiming with the sniper object active, otherwise 2. The latch is
// flipped before the null check, so aiming does not depend on a rotator.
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
    // Multiplying by the absolute value squares the size but keeps the sign: at a smoothed frame
    // time of 1/60 s, 0.5 gives 0.25 and -0.5 gives -0.25. The time factor makes a longer frame
    // turn further, so the turn rate does not depend on frame rate.
    const float out = input * std::fabs(input) * Time::smooth_delta_time() * 60.0f;
    return finite_or(out, 0.0f);
}

void InputControl::Start() {
    PlayerCharacterComponent = get_component<PlayerCharacter>();
    publish();
}

void InputControl::publish() {
    PlayerCharacter* player = PlayerCharacterComponent.get();
    // A handler that runs before Start (in the scene's first frame) finds the player as Start will.
    if (player == nullptr) player = get_component<PlayerCharacter>();
    if (player == nullptr) return;
    // The whole struct is replaced, so a control added to KitInput must be listed here or it falls
    // back to its default on every publish. Presses of fire and zoom travel as totals, so
    // publishing several times between steps neither loses nor repeats one.
    player->input = KitInput{
        .fireHold = fireHold,
        .firePresses = fire_presses_,
        .zoomHold = zoom_held_,
        .zoomPresses = zoom_presses_,
        .zoomToggle = zoomWeapon_now,
        .latchReleases = latch_releases_,
        .jumpHold = jumpHold,
        .crouchHold = crouchHold,
        .proneHold = proneHold,
        .sprintHold = sprintHold,
        .reloadPress = reloadPress,
        .meleePress = meleePress,
        .grenadeHold = grenadeHold,
        .leanLeftHold = leanLeftHold,
        .leanRightHold = leanRightHold,
        .flashlightPress = flashlightPress,
        .holsterPress = holsterPress,
        .bulletTimePress = bulletTimePress,
        .selectNextPress = selectNextPress,
        .selectPrevPress = selectPrevPress,
        .dpadLeftPress = xboxDpadLeftPress,
        .dpadRightPress = xboxDpadRightPress,
        .dpadDownPress = xboxDpadDownPress,
        .slotPress = {selectWeap0Press, selectWeap1Press, selectWeap2Press, selectWeap3Press, selectWeap4Press,
                      selectWeap5Press, selectWeap6Press, selectWeap7Press, selectWeap8Press, selectWeap9Press},
        .moveX = moveX,
        .moveY = moveY,
        .lookX = lookX,
        .lookY = lookY,
        .mouseWheel = mouseWheel,
    };
}

// Rewrites all four directions from the stick on every call, so on-screen direction buttons have
// no lasting effect while usingJoyStick is set.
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
    // Pushing past 0.8 starts a sprint, and any lesser push that still holds a direction ends it:
    // v of 0.9 sprints, 0.5 walks. A stick at rest leaves sprintHold alone, so the sprint button
    // keeps its say.
    if (engaged && v > kStickSprint)
        sprintHold = true;
    else if (leftHold || rightHold || forwardHold || backHold)
        sprintHold = false;
}

namespace {

// Every named input the mapping reads, resolved to an id once (see resolve_ids).
enum AxisRead : std::size_t {
    kDpadX,
    kDpadY,
    kWheel,
    kMoveStickX,
    kMoveStickY,
    kLookStickX,
    kLookStickY,
    kMouseX,
    kMouseY,
    kRightTrigger,
    kLeftTrigger,
    kAxisReadCount
};
// Matched to AxisRead by position. The assertion below checks the count only, so a new entry must
// go at the same place in both lists.
constexpr std::string_view kAxisNames[] = {
    "Xbox Dpad X",     "Xbox Dpad Y",     "Mouse Scroll Wheel", "Joystick Move X",
    "Joystick Move Y", "Joystick Look X", "Joystick Look Y",    "Mouse X",
    "Mouse Y",         "Xbox R Trigger",  "Xbox L Trigger",
};
static_assert(std::size(kAxisNames) == kAxisReadCount);

// These ids fill the front of button_ids_, and the kSystemButtons rows follow from index
// kMoveButtonCount on.
enum ButtonRead : std::size_t { kLeft, kRight, kForward, kBack, kFire, kZoom, kMoveButtonCount };
constexpr std::string_view kMoveButtonNames[] = {"Left", "Right", "Forward", "Back", "Fire", "Zoom"};
static_assert(std::size(kMoveButtonNames) == kMoveButtonCount);

// Held is true for as long as the button is down, while Down and Up mark the change. One name may
// have several rows, as "Use" has for all three.
enum class Edge : std::uint8_t { Held, Down, Up };
struct SystemButton {
    std::string_view name;
    bool InputControl::*flag;
    Edge edge;
};
// In the order they are read: later ones win over the stick (sprint).
constexpr SystemButton kSystemButtons[] = {
    {"Zoom", &InputControl::zoomPress, Edge::Down},
    {"Reload", &InputControl::reloadPress, Edge::Down},
    {"Fire Mode", &InputControl::fireModePress, Edge::Down},
    {"Jump", &InputControl::jumpHold, Edge::Held},
    {"Jump", &InputControl::jumpPress, Edge::Down},
    {"Crouch", &InputControl::crouchHold, Edge::Held},
    {"Prone", &InputControl::proneHold, Edge::Held},
    {"Sprint", &InputControl::sprintHold, Edge::Held},
    {"Lean Left", &InputControl::leanLeftHold, Edge::Held},
    {"Lean Right", &InputControl::leanRightHold, Edge::Held},
    {"Use", &InputControl::useHold, Edge::Held},
    {"Use", &InputControl::usePress, Edge::Down},
    {"Use", &InputControl::usePressUp, Edge::Up},
    {"Toggle Camera", &InputControl::toggleCameraHold, Edge::Held},
    {"Toggle Camera", &InputControl::toggleCameraDown, Edge::Down},
    {"Throw Grenade", &InputControl::grenadeHold, Edge::Held},
    {"Melee Attack", &InputControl::meleePress, Edge::Down},
    {"Toggle Flashlight", &InputControl::flashlightPress, Edge::Down},
    {"Holster Weapon", &InputControl::holsterPress, Edge::Down},
    {"Drop Weapon", &InputControl::dropPress, Edge::Down},
    {"Bullet Time", &InputControl::bulletTimePress, Edge::Down},
    {"Toggle Deadzone Aiming", &InputControl::deadzonePress, Edge::Down},
    {"Help", &InputControl::helpPress, Edge::Down},
    {"Main Menu", &InputControl::menuPress, Edge::Down},
    {"Pause", &InputControl::pausePress, Edge::Down},
    {"Select Next Weapon", &InputControl::selectNextPress, Edge::Down},
    {"Select Previous Weapon", &InputControl::selectPrevPress, Edge::Down},
    {"Select Next Grenade", &InputControl::selectGrenPress, Edge::Down},
    {"Select Weapon 1", &InputControl::selectWeap1Press, Edge::Down},
    {"Select Weapon 2", &InputControl::selectWeap2Press, Edge::Down},
    {"Select Weapon 3", &InputControl::selectWeap3Press, Edge::Down},
    {"Select Weapon 4", &InputControl::selectWeap4Press, Edge::Down},
    {"Select Weapon 5", &InputControl::selectWeap5Press, Edge::Down},
    {"Select Weapon 6", &InputControl::selectWeap6Press, Edge::Down},
    {"Select Weapon 7", &InputControl::selectWeap7Press, Edge::Down},
    {"Select Weapon 8", &InputControl::selectWeap8Press, Edge::Down},
    {"Select Weapon 9", &InputControl::selectWeap9Press, Edge::Down},
    {"Select Weapon 0", &InputControl::selectWeap0Press, Edge::Down},
};
// The header sizes the id arrays with plain numbers, as it cannot see these tables. Adding a row
// breaks the build until kButtonReads follows: 6 move buttons and 38 rows make 44.
static_assert(kMoveButtonCount + std::size(kSystemButtons) == InputControl::kButtonReads);
static_assert(kAxisReadCount == InputControl::kAxisReads);

}  // namespace

// Returns each name once, although the tables repeat some: "Zoom" is in both, and "Jump", "Use"
// and "Toggle Camera" have several rows. The views point at string literals, so they outlive the
// call.
std::vector<std::string_view> InputControl::button_names() {
    std::vector<std::string_view> names(std::begin(kMoveButtonNames), std::end(kMoveButtonNames));
    for (const SystemButton& b : kSystemButtons) {
        if (std::find(names.begin(), names.end(), b.name) == names.end()) names.push_back(b.name);
    }
    return names;
}

// What a diver has no use for: one kind of spear (no fire modes), one kind of net,
// nothing to pick up or drop, one view. The names stay read, as the design reads them.
constexpr std::string_view kIdleButtons[] = {"Fire Mode",           "Use",   "Toggle Camera", "Drop Weapon",
                                             "Select Next Grenade", "Reload"};

std::vector<std::string_view> InputControl::idle_button_names() {
    return {std::begin(kIdleButtons), std::end(kIdleButtons)};
}

std::vector<std::string_view> InputControl::axis_names() { return {std::begin(kAxisNames), std::end(kAxisNames)}; }

void InputControl::resolve_ids() {
    for (std::size_t i = 0; i < kAxisReadCount; ++i) axis_ids_[i] = Input::axis_id(kAxisNames[i]);
    for (std::size_t i = 0; i < kMoveButtonCount; ++i) button_ids_[i] = Input::button_id(kMoveButtonNames[i]);
    for (std::size_t i = 0; i < std::size(kSystemButtons); ++i) {
        // Ids are stored per row, not per name, so read_system_buttons can use the same offset
        // without a lookup.
        button_ids_[kMoveButtonCount + i] = Input::button_id(kSystemButtons[i].name);
    }
    ids_resolved_ = true;
}

float InputControl::axis(std::size_t read) const { return finite_or(Input::get_axis(axis_ids_[read]), 0.0f); }

bool InputControl::held(std::size_t read) const { return Input::get_button(button_ids_[read]); }

void InputControl::map_dpad() {
    dpad_axis(axis(kDpadX), xboxDpadLeftHold, xboxDpadRightHold, xboxDpadLeftPress, xboxDpadRightPress, xbdpLstate,
              xbdpRstate);
    dpad_axis(axis(kDpadY), xboxDpadDownHold, xboxDpadUpHold, xboxDpadDownPress, xboxDpadUpPress, xbdpDstate,
              xbdpUstate);
}

// Overwrites every flag in the table, including those set by on-screen handlers, such as
// crouchHold or a running reload pulse. FixedUpdate calls it only with useSystem_Controls on,
// which leaves touch input intact otherwise.
void InputControl::read_system_buttons() {
    mouseWheel = axis(kWheel);
    for (std::size_t i = 0; i < std::size(kSystemButtons); ++i) {
        const ButtonId id = button_ids_[kMoveButtonCount + i];
        const SystemButton& b = kSystemButtons[i];
        this->*b.flag = b.edge == Edge::Held   ? Input::get_button(id)
                        : b.edge == Edge::Down ? Input::get_button_down(id)
                                               : Input::get_button_up(id);
    }
}

void InputControl::count_fire_presses(bool trigger_pulled) {
    // The tap becomes this step's firePress and is used up. Its count was already raised in
    // fireWeapon, so it must not go through press(), which would count it twice.
    firePress = fire_tapped_;
    fire_tapped_ = false;
    auto press = [this] {
        firePress = true;
        ++fire_presses_;
    };
    if (Input::get_button_down(button_ids_[kFire])) press();
    // The trigger is an axis without a down event, so the press is found by comparing with the
    // last step. Holding it for ten steps counts once.
    if (trigger_pulled && !trigger_was_pulled_) press();
    trigger_was_pulled_ = trigger_pulled;
}

// Update relies on the null check here when it dereferences the player without one of its own.
bool InputControl::acting() const {
    const PlayerCharacter* player = PlayerCharacterComponent.get();
    return player != nullptr && !player->restarting && MyGameConstants::buttons_Visible;
}

Vec2 InputControl::look_of(Vec2 mouse, Vec2 stick) const {
    const LookSettings& s = ControlSettings::look;
    // The mouse value is already a distance moved, so it is only scaled, while the stick is a
    // position and needs AccelerateInput to become motion over time.
    const float x = mouse.x * s.mouse + AccelerateInput(stick.x) * s.stick;
    const float y = mouse.y * s.mouse + AccelerateInput(stick.y) * s.stick;
    return {x, s.invert ? -y : y};
}

void InputControl::Update() {
    if (!acting()) return;
    if (!ids_resolved_) resolve_ids();
    // Outside a step the mouse's axes read this frame's motion, so each count is added once.
    const Vec2 stick = radial_deadzone({axis(kLookStickX), axis(kLookStickY)}, deadzone);
    PlayerCharacterComponent.get()->lookMotion.add(look_of({axis(kMouseX), axis(kMouseY)}, stick));
}

// Counts only the button and the trigger. The on-screen toggle is left out, since it reaches the
// kit as its own state, zoomToggle.
void InputControl::count_zoom_presses(bool trigger_pulled) {
    if (Input::get_button_down(button_ids_[kZoom])) ++zoom_presses_;
    if (trigger_pulled && !zoom_trigger_was_pulled_) ++zoom_presses_;
    zoom_trigger_was_pulled_ = trigger_pulled;
}

void InputControl::release_latches(bool system) {
    if (system) {
        // Keys and pads cannot reach the on-screen Fire, Aim and hold buttons.
        fireWeapon_now = false;
        // Goes through zoomWeapon rather than clearing the flag, so the touchpad's look speed
        // returns to its hip value too. The test is needed because the call is a toggle.
        if (zoomWeapon_now) zoomWeapon();
        sprintHold = jumpHold = jumpPress = crouchHold = false;
        forwardHold = backHold = leftHold = rightHold = false;
    } else {
        // A finger cannot let go of what the keys held when they stopped being read.
        for (const SystemButton& b : kSystemButtons) {
            if (b.edge == Edge::Held) this->*b.flag = false;
        }
        forwardHold = backHold = leftHold = rightHold = false;
    }
    // Raised on every device change, in both directions, so a reader of KitInput can tell that a
    // release took place even if the flags look the same.
    ++latch_releases_;
    publish();
}

void InputControl::FixedUpdate() {
    if (!acting()) {
        // While the mapping is idle, firing stops but the other controls keep their last values.
        // Publishing still happens, so the player does not go on with an old fireHold.
        fireHold = false;
        publish();
        return;
    }
    if (!ids_resolved_) resolve_ids();
    if (usingJoyStick) map_stick();
    // Runs after map_stick, so with both enabled the keys decide the directions and the stick's
    // are lost.
    if (useSystem_Controls) {
        leftHold = held(kLeft);
        rightHold = held(kRight);
        forwardHold = held(kForward);
        backHold = held(kBack);
    }
    // Opposite directions cancel out: left and right together give 0, not whichever was read
    // first.
    moveXButton = leftHold && !rightHold ? -1.0f : (rightHold && !leftHold ? 1.0f : 0.0f);
    moveYButton = forwardHold && !backHold ? 1.0f : (backHold && !forwardHold ? -1.0f : 0.0f);
    moveInput =
        radial_deadzone({Input::get_axis(axis_ids_[kMoveStickX]), Input::get_axis(axis_ids_[kMoveStickY])}, deadzone);
    lookInput =
        radial_deadzone({Input::get_axis(axis_ids_[kLookStickX]), Input::get_axis(axis_ids_[kLookStickY])}, deadzone);
    // Buttons and analogue stick add up without a clamp, so forward held with the stick fully up
    // gives a moveY of 2.
    moveX = moveXButton + moveInput.x;
    moveY = moveYButton + moveInput.y;
    // The mouse's part is its motion since the last step, read once by the step.
    const Vec2 look = look_of({axis(kMouseX), axis(kMouseY)}, lookInput);
    lookX = look.x;
    lookY = look.y;
    const bool trigger_pulled = Input::get_axis(axis_ids_[kRightTrigger]) > kTriggerPressed;
    fireHold = trigger_pulled || held(kFire) || fireWeapon_now;
    count_fire_presses(trigger_pulled);
    const bool zoom_trigger = Input::get_axis(axis_ids_[kLeftTrigger]) > kTriggerPressed;
    zoom_held_ = zoom_trigger || held(kZoom);
    // Combines every aim source for readers of this component. The kit gets the two parts apart,
    // as zoomHold from zoom_held_ and as zoomToggle.
    zoomHold = zoom_held_ || zoomWeapon_now;
    count_zoom_presses(zoom_trigger);
    map_dpad();
    // Comes after map_stick so that the "Sprint" button has the last word on sprintHold, and
    // before publish so the kit receives this step's values.
    if (useSystem_Controls) read_system_buttons();
    publish();
}

void InputControl::reflect_handlers(FieldVisitor& v) {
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
    // The registered name differs from the method: a text argument goes to selectWeaponText, which
    // parses it and calls selectWeapon.
    v.handler<&InputControl::selectWeaponText>("selectWeapon");
    v.handler<&InputControl::reloadGun>("reloadGun");
    v.handler<&InputControl::throwGernade>("throwGernade");
    v.handler<&InputControl::zoomWeapon>("zoomWeapon");
}

}  // namespace rh
