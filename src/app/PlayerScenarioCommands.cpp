// Scenario commands of the player's controls: the movement stick, the look pad, the
// mouse's motion and a controller's sticks and triggers.
#include "app/Game.hpp"
#include "app/ScenarioCommands.hpp"
#include "app/ScenarioRunner.hpp"
#include "app/ScenarioScript.hpp"
#include "engine/World.hpp"
#include "platform/Joystick.hpp"
#include "platform/Ref.hpp"
#include "platform/Scene.hpp"
#include "platform/Screen.hpp"
#include "platform/Ui.hpp"

namespace rh {

namespace {

using namespace grammar;

// Fingers of their own, so that presses elsewhere do not lift them.
constexpr int kStickFinger = 1;
constexpr int kLookFinger = 2;
constexpr Vec2 kLookTouch{0.2f, 0.2f};  // where on the pad the finger lands, clear of the weapon buttons

// The finger on the stick: it lifts by itself when the stick's scene goes, so a
// later line presses the stick that is there then.
struct StickFinger {
    Ref<MoveStick> stick;
    Vec2 origin{};
};

// A visible control of type T that really receives a pointer at point.
template <class T>
T* reachable(World& w, Vec2& point, Vec2 at) {
    T* control = find_component<T>();
    if (control == nullptr || !control->is_active_and_enabled()) return nullptr;
    const UiRect* rect = control->game_object().template get_component<UiRect>();
    if (rect == nullptr) return nullptr;
    const Rect r = rect->world_rect();
    point = {r.x + r.width * at.x, r.y + r.height * at.y};
    return w.ui().receiver_at(w, point) == control ? control : nullptr;
}

Check stick(ScenarioRunner& runner, const ScenarioCommand& c) {
    World& w = runner.game().world();
    UiSystem& ui = w.ui();
    StickFinger& finger = runner.line_state<StickFinger>();
    MoveStick* held = finger.stick.get();
    if (c.args[0] == "release") {
        if (held != nullptr) ui.queue_pointer(UiSystem::PointerAction::Up, finger.origin, kStickFinger);
        finger = {};
        runner.run_frames(1);
        return Check::ok();
    }
    if (held == nullptr) {
        Vec2 centre;
        held = reachable<MoveStick>(w, centre, {0.5f, 0.5f});
        if (held == nullptr) return Check::fail("a visible movement stick", "none");
        finger = {Ref<MoveStick>(held), centre};
        ui.queue_pointer(UiSystem::PointerAction::Down, centre, kStickFinger);
    }
    // Deflections are held to -1…1 by the grammar.
    const float h = static_cast<float>(*parse_number(c.args[0]));
    const float v = static_cast<float>(*parse_number(c.args[1]));
    // Screen y grows downwards; a positive deflection pushes the stick up.
    const Vec2 at{finger.origin.x + h * held->movementRange, finger.origin.y - v * held->movementRange};
    ui.queue_pointer(UiSystem::PointerAction::Move, at, kStickFinger);
    runner.run_frames(1);
    return Check::ok();
}

Check look(ScenarioRunner& runner, const ScenarioCommand& c) {
    World& w = runner.game().world();
    Vec2 at;
    if (reachable<TouchPad>(w, at, kLookTouch) == nullptr) return Check::fail("a visible look pad", "none");
    const float px = Screen::density();
    const Vec2 drag{static_cast<float>(*parse_number(c.args[0])) / px,
                    static_cast<float>(*parse_number(c.args[1])) / px};
    UiSystem& ui = w.ui();
    ui.queue_pointer(UiSystem::PointerAction::Down, at, kLookFinger);
    ui.queue_pointer(UiSystem::PointerAction::Move, at + drag, kLookFinger);
    ui.queue_pointer(UiSystem::PointerAction::Up, at + drag, kLookFinger);
    runner.run_frames(1);
    return Check::ok();
}

// One frame of mouse motion, in counts, as the window hands it over (y grows downwards).
Check mouse(ScenarioRunner& runner, const ScenarioCommand& c) {
    InputSystem& input = runner.game().world().input();
    input.queue_motion("mouse_x", static_cast<float>(*parse_number(c.args[0])), Input::Device::Keyboard);
    input.queue_motion("mouse_y", static_cast<float>(*parse_number(c.args[1])), Input::Device::Keyboard);
    runner.run_frames(1);
    return Check::ok();
}

// A controller's stick or trigger held at a value until the next such line.
Check analog(ScenarioRunner& runner, const ScenarioCommand& c) {
    runner.game().world().input().set_source(c.args[0], static_cast<float>(*parse_number(c.args[1])),
                                             Input::Device::Controller);
    runner.run_frames(1);
    return Check::ok();
}

}  // namespace

void add_player_scenario_lines(ScenarioVocabulary& v) {
    const Arg deflection = number("a stick deflection from -1 to 1", -1, 1);
    const Arg pixels = number("a drag in pixels", -kMaxMagnitude, kMaxMagnitude);
    v.add({"stick", {exactly({words("release")}), exactly({deflection, deflection})}, stick});
    v.add({"look", {exactly({pixels, pixels})}, look});
    const Arg counts = number("mouse counts", -kMaxMagnitude, kMaxMagnitude);
    v.add({"mouse", {exactly({counts, counts})}, mouse});
    v.add({"analog",
           {exactly({words("pad_leftx|pad_lefty|pad_rightx|pad_righty|pad_lefttrigger|pad_righttrigger",
                           "a controller stick or trigger axis"),
                     number("an axis value from -1 to 1", -1, 1)})},
           analog});
}

}  // namespace rh
