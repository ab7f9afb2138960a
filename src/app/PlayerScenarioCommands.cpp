#include "app/PlayerScenarioCommands.hpp"

#include "app/Game.hpp"
#include "app/ScenarioExtensions.hpp"
#include "app/ScenarioRunner.hpp"
#include "app/ScenarioScript.hpp"
#include "engine/World.hpp"
#include "platform/Joystick.hpp"
#include "platform/Scene.hpp"
#include "platform/Screen.hpp"
#include "platform/Ui.hpp"

namespace rh {

namespace {

// Fingers of their own, so that presses elsewhere do not lift them.
constexpr int kStickFinger = 1;
constexpr int kLookFinger = 2;
constexpr Vec2 kLookTouch{0.2f, 0.2f};  // where on the pad the finger lands, clear of the weapon buttons

struct StickFinger {
    bool down = false;
    Vec2 origin{};
};
StickFinger g_stick;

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
    if (c.args[0] == "release") {
        if (g_stick.down) ui.queue_pointer(UiSystem::PointerAction::Up, g_stick.origin, kStickFinger);
        g_stick.down = false;
        runner.run_frames(1);
        return Check::ok();
    }
    if (!g_stick.down) {
        Vec2 centre;
        if (reachable<MoveStick>(w, centre, {0.5f, 0.5f}) == nullptr) {
            return Check::fail("a visible movement stick", "none");
        }
        g_stick = {true, centre};
        ui.queue_pointer(UiSystem::PointerAction::Down, centre, kStickFinger);
    }
    const MoveStick* s = find_component<MoveStick>();
    const float h = static_cast<float>(*parse_number(c.args[0]));
    const float v = static_cast<float>(*parse_number(c.args[1]));
    // Screen y grows downwards; a positive deflection pushes the stick up.
    const Vec2 at{g_stick.origin.x + h * s->movementRange, g_stick.origin.y - v * s->movementRange};
    ui.queue_pointer(UiSystem::PointerAction::Move, at, kStickFinger);
    runner.run_frames(1);
    return Check::ok();
}

Check look(ScenarioRunner& runner, const ScenarioCommand& c) {
    World& w = runner.game().world();
    Vec2 at;
    if (reachable<TouchPad>(w, at, kLookTouch) == nullptr) return Check::fail("a visible look pad", "none");
    const float px = Screen::density();
    const Vec2 drag{static_cast<float>(*parse_number(c.args[0])) / px, static_cast<float>(*parse_number(c.args[1])) / px};
    UiSystem& ui = w.ui();
    ui.queue_pointer(UiSystem::PointerAction::Down, at, kLookFinger);
    ui.queue_pointer(UiSystem::PointerAction::Move, at + drag, kLookFinger);
    ui.queue_pointer(UiSystem::PointerAction::Up, at + drag, kLookFinger);
    runner.run_frames(1);
    return Check::ok();
}

}  // namespace

void register_player_scenario_commands() {
    g_stick = {};
    ScenarioExtensions& ext = ScenarioExtensions::instance();
    ext.add_command("stick", stick);
    ext.add_command("look", look);
}

}  // namespace rh
