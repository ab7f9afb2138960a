// Scenario lines every build has: frames and time, scenes, buttons, keys, taps,
// sliders, the preference store, quitting and restarting.
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdio>

#include "app/Game.hpp"
#include "app/ScenarioCommands.hpp"
#include "app/ScenarioRunner.hpp"
#include "app/ScenarioNames.hpp"
#include "platform/PrefStore.hpp"
#include "platform/Scene.hpp"
#include "platform/Ui.hpp"

namespace rh {

namespace {

using namespace grammar;

// Checks the condition once, as things stand, without running a frame.
Check expect_line(ScenarioRunner& r, const ScenarioCommand& c) { return r.expect(c.args); }

// The condition is checked before any frame runs, so a line that already holds costs no game time.
// After that it is checked once per frame, until it holds, the limit is used up or the game is
// quitting.
Check wait_until(ScenarioRunner& r, const ScenarioCommand& c) {
    const long long limit = r.frames_of(c.max_seconds);
    Check last = r.expect(c.args);
    for (long long i = 0; i < limit && !last.holds && !r.game().quit_requested(); ++i) {
        r.frame();
        last = r.expect(c.args);
    }
    if (!last.holds) last.got += " after " + Check::number(c.max_seconds) + " s";
    return last;
}

// The grammar admits only a number here, which is why the parsed value is dereferenced without a
// check. The other handlers rely on their patterns in the same way.
Check wait(ScenarioRunner& r, const ScenarioCommand& c) {
    r.run_frames(r.frames_of(*parse_number(c.args[0])));
    return Check::ok();
}

Check wait_frames(ScenarioRunner& r, const ScenarioCommand& c) {
    r.run_frames(*parse_integer(c.args[0]));
    return Check::ok();
}

// Runs whole frames until the physics step count has risen by at least the wanted number. The
// limit is in frames, not seconds: 36000 of them are ten minutes at 1/60 s each. Reaching the
// limit or a quit first makes the line fail with the number of steps that did run.
Check wait_steps(ScenarioRunner& r, const ScenarioCommand& c) {
    World& w = r.game().world();
    const auto wanted = static_cast<std::uint64_t>(*parse_integer(c.args[0]));
    const std::uint64_t start = w.physics_steps();
    // Ten minutes of frames; a frozen clock never gets there.
    for (int i = 0; i < 36000 && r.game().world().physics_steps() - start < wanted && !r.game().quit_requested(); ++i) {
        r.frame();
    }
    const std::uint64_t ran = r.game().world().physics_steps() - start;
    if (ran < wanted) return Check::fail(c.args[0] + " more physics steps", "only " + std::to_string(ran));
    return Check::ok();
}

// The argument is tried as an index first and looked up as a scene name only when it is not a
// whole number.
Check scene(ScenarioRunner& r, const ScenarioCommand& c) {
    World& w = r.game().world();
    const auto index = parse_integer(c.args[0]);
    // The grammar holds an index to 0…kMaxCount, so it fits an int.
    const std::optional<int> target = index ? std::optional<int>(static_cast<int>(*index)) : w.scene_index(c.args[0]);
    if (!target || !w.request_load(*target)) return Check::fail("a scene", "\"" + c.args[0] + "\"");
    r.run_frames(1);
    return Check::ok();
}

// Serves press, down and up; the verb decides which events are queued. A press queues both in the
// same frame. Each line looks its button up afresh, so an up needs the button to be visible and
// interactable still.
Check press(ScenarioRunner& r, const ScenarioCommand& c) {
    const std::optional<std::string> arg = c.args.size() > 1 ? std::optional<std::string>(c.args[1]) : std::nullopt;
    std::string problem;
    Button* b = r.find_button(c.args[0], arg, problem);
    if (b == nullptr) {
        return Check::fail("a visible, interactable button bound to " + c.args[0] + (arg ? " " + *arg : ""), problem);
    }
    // The events go to a point on the screen, not to the button itself, so they take the same way
    // through the UI as a player's finger.
    const Vec2 centre = b->game_object().get_component<UiRect>()->world_rect().center();
    UiSystem& ui = r.game().world().ui();
    if (c.verb != "up") ui.queue_pointer(UiSystem::PointerAction::Down, centre);
    if (c.verb != "down") ui.queue_pointer(UiSystem::PointerAction::Up, centre);
    r.run_frames(1);
    return Check::ok();
}

Check key(ScenarioRunner& r, const ScenarioCommand& c) {
    const std::string& name = c.args[0];
    const std::string mode = c.args.size() > 1 ? c.args[1] : "tap";
    InputSystem& input = r.game().world().input();
    // A tap runs one frame between press and release, so the key is down for a frame.
    if (mode != "up") {
        input.queue_key(name, true);
        r.run_frames(1);
    }
    // A tap's release lands at the start of the next frame that runs.
    if (mode != "down") input.queue_key(name, false);
    // A down has had its frame above and a tap leaves its release queued, so only an up runs one
    // here.
    if (mode == "up") r.run_frames(1);
    return Check::ok();
}

Check tap(ScenarioRunner& r, const ScenarioCommand& c) {
    const auto& a = c.args;
    r.tap_at(a.empty() ? r.screen_point(0.5, 0.5) : r.screen_point(*parse_number(a[0]), *parse_number(a[1])));
    return Check::ok();
}

// Sets the value by dragging as a player would, not by writing it, so the slider has to be active,
// interactable and uncovered at the target point.
Check slider(ScenarioRunner& r, const ScenarioCommand& c) {
    World& w = r.game().world();
    const NameLookup found = resolve_object_name(w, c.args[0]);
    if (found.object == nullptr) return Check::fail("object", found.problem);
    auto* s = found.object->get_component<Slider>();
    const UiRect* rect = found.object->get_component<UiRect>();
    if (s == nullptr || rect == nullptr) return Check::fail("a slider on " + c.args[0], "none");
    if (!s->is_active_and_enabled() || !s->interactable) return Check::fail("a usable slider", "hidden or locked");
    const double v = *parse_number(c.args[1]);
    const double span = s->max_value - s->min_value;
    // Maps the value to a share of the width: with a range of 0 to 10, a value of 2.5 gives 0.25,
    // which in a box starting at x 100 and 200 wide is x 150. An empty range would divide by zero,
    // so it uses the left edge.
    const double t = span != 0.0 ? (v - s->min_value) / span : 0.0;
    const Rect box = rect->world_rect();
    const Vec2 at{box.x + static_cast<float>(t) * box.width, box.y + box.height * 0.5f};
    // Checked before anything is queued, so a refused line leaves no half-finished drag behind.
    if (w.ui().receiver_at(w, at) != s) return Check::fail("a reachable slider", "covered");
    w.ui().queue_pointer(UiSystem::PointerAction::Down, box.center());
    w.ui().queue_pointer(UiSystem::PointerAction::Move, at);
    w.ui().queue_pointer(UiSystem::PointerAction::Up, at);
    r.run_frames(1);
    return Check::ok();
}

// Changes the store directly and runs no frame. The del form has two arguments and set has four,
// so the key, type and value may be read only after del has been dealt with.
Check pref(ScenarioRunner& r, const ScenarioCommand& c) {
    PrefStore& store = r.game().prefs();
    if (c.args[0] == "del") {
        store.delete_key(c.args[1]);
        return Check::ok();
    }
    const std::string& key_name = c.args[1];
    const std::string& type = c.args[2];
    const std::string& value = c.args[3];
    // The grammar holds ints to int's range and floats to float's.
    if (type == "int") {
        store.set_int(key_name, static_cast<int>(*parse_integer(value)));
    } else if (type == "float") {
        store.set_float(key_name, static_cast<float>(*parse_number(value)));
    } else {
        // The grammar admits just int, float and string as types, so what remains here is a
        // string.
        store.set_string(key_name, value);
    }
    return Check::ok();
}

// Game::quit ignores a second call, so this line does no harm when the game is already quitting.
Check quit(ScenarioRunner& r, const ScenarioCommand&) {
    r.game().quit();
    r.end_script();
    return Check::ok();
}

}  // namespace

// Registers each verb with the argument patterns it accepts and its handler. The handlers index
// c.args and dereference parsed numbers on the strength of these patterns, so a pattern that is
// loosened here needs a matching check in its handler.
void add_core_scenario_lines(ScenarioVocabulary& v) {
    const Arg handler = name("a button handler (Comp.handler)");
    const Arg key_name = name("a preference key");
    const Arg fraction = number("a screen fraction from 0 to 1", 0, 1);
    const Arg seconds = number("a number of seconds", 0, kMaxSeconds);

    // These two carry a condition instead of a fixed argument list, so their pattern lists are
    // empty and the body kind tells them apart; wait-until also uses max_seconds.
    v.add({"expect", {}, expect_line, ScenarioBody::Expectation});
    v.add({"wait-until", {}, wait_until, ScenarioBody::TimedExpectation});
    v.add({"scene", {exactly({scene_ref()})}, scene});
    v.add({"wait", {exactly({seconds})}, wait});
    // Seconds are at most a day and frames at least 1/500 s, so their count fits easily.
    v.add({"frame-rate",
           {exactly({number("frames per second", 10, 500)})},
           [](ScenarioRunner& r, const ScenarioCommand& c) {
               r.set_frame_rate(*parse_number(c.args[0]));
               return Check::ok();
           }});
    v.add({"wait-frames", {exactly({whole("a whole number of frames", 0, kMaxFrames)})}, wait_frames});
    v.add({"wait-steps", {exactly({whole("a whole number of physics steps", 0, kMaxFrames)})}, wait_steps});
    // The handler is required and its argument optional; down and up below take the handler alone.
    v.add({"press", {at_least(1, {handler, text("a handler argument")})}, press});
    v.add({"down", {exactly({handler})}, press});
    v.add({"up", {exactly({handler})}, press});
    v.add({"key", {at_least(1, {input_key(), words("down|up|tap")})}, key});
    // Either no point or both fractions: a single coordinate matches neither pattern, so the
    // handler can read a[1] whenever a is not empty.
    v.add({"tap", {exactly({}), exactly({fraction, fraction})}, tap});
    v.add({"slider",
           {exactly({name("a slider (Comp.field)"), number("a slider value", -kMaxMagnitude, kMaxMagnitude)})},
           slider});
    // Each type has a pattern of its own, so a value is checked against the range of the type it
    // will be stored as.
    v.add({"pref",
           {exactly({words("set"), key_name, words("int"), whole("an int value", INT_MIN, INT_MAX)}),
            exactly({words("set"), key_name, words("float"), number("a float value", -FLT_MAX, FLT_MAX)}),
            exactly({words("set"), key_name, words("string"), text("a string value")}),
            exactly({words("del"), key_name})},
           pref});
    v.add({"quit", {exactly({})}, quit});
    v.add({"restart", {exactly({})}, [](ScenarioRunner& r, const ScenarioCommand&) { return r.restart(); }});
    // Nothing is drawn headless (the line holds); in the window the frame is written.
    v.add({"screenshot", {exactly({png_file()})}, [](ScenarioRunner& r, const ScenarioCommand& c) {
               std::string error;
               if (r.game().screenshot(c.args[0], error)) return Check::ok();
               return Check::fail("a screenshot in " + c.args[0], error);
           }});
}

}  // namespace rh
