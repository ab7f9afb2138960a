#include "app/ScenarioRunner.hpp"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "app/Game.hpp"
#include "app/ScenarioCommands.hpp"
#include "app/ScenarioNames.hpp"
#include "engine/DebugLog.hpp"
#include "platform/Audio.hpp"
#include "platform/PrefStore.hpp"
#include "platform/Render.hpp"
#include "platform/Scene.hpp"
#include "platform/Ui.hpp"

namespace rh {

namespace {

std::string quoted(std::string_view s) { return "\"" + std::string(s) + "\""; }

std::string number_text(double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

std::string pref_text(const std::optional<PrefValue>& v) {
    if (!v) return "absent";
    if (const int* i = std::get_if<int>(&*v)) return std::to_string(*i);
    if (const float* f = std::get_if<float>(&*v)) return number_text(*f);
    return quoted(std::get<std::string>(*v));
}

bool pref_equals(const std::optional<PrefValue>& v, const std::string& expected) {
    if (!v) return false;
    if (const int* i = std::get_if<int>(&*v)) {
        const auto n = parse_integer(expected);
        return n && *n == *i;
    }
    if (const float* f = std::get_if<float>(&*v)) {
        const auto n = parse_number(expected);
        return n && std::fabs(static_cast<double>(*f) - *n) <= 1e-6;
    }
    return std::get<std::string>(*v) == expected;
}

// The first text widget on the object or its descendants, depth first.
const Text* first_text(const GameObject& o) {
    if (const Text* t = o.get_component<Text>()) return t;
    for (std::size_t i = 0; i < o.child_count(); ++i) {
        if (const Text* t = first_text(*o.child(i))) return t;
    }
    return nullptr;
}

std::string vec_text(Vec3 v) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "%.4f %.4f %.4f", static_cast<double>(v.x), static_cast<double>(v.y),
                  static_cast<double>(v.z));
    return buf;
}

}  // namespace

ScenarioRunner::ScenarioRunner(Game& game, std::string file_name) : game_(game), file_(std::move(file_name)) {
    register_scenario_commands();
}

void ScenarioRunner::run_frames(long long count) {
    for (long long i = 0; i < count && !game_.quit_requested(); ++i) game_.frame();
}

Vec2 ScenarioRunner::screen_point(double fx, double fy) const {
    const Vec2 size = game_.world().ui().canvas_size(game_.world());
    return {static_cast<float>(fx) * size.x, static_cast<float>(fy) * size.y};
}

void ScenarioRunner::tap_at(Vec2 p) {
    UiSystem& ui = game_.world().ui();
    ui.queue_pointer(UiSystem::PointerAction::Down, p);
    ui.queue_pointer(UiSystem::PointerAction::Up, p);
    run_frames(1);
}

int ScenarioRunner::run(const std::vector<ScenarioCommand>& commands) {
    for (const ScenarioCommand& c : commands) {
        const Check result = execute(c);
        if (!result.holds) {
            ScenarioError e;
            e.line = c.line;
            e.command = c.verb == "expect" && !c.args.empty() ? "expect " + c.args[0] : c.verb;
            e.expected = result.expected;
            e.got = result.got;
            std::printf("%s\n", e.format(file_).c_str());
            return 1;
        }
        if (quit_) break;
    }
    return 0;
}

Check ScenarioRunner::execute(const ScenarioCommand& c) {
    const auto& a = c.args;
    if (c.verb == "expect") return expect(a);
    if (c.verb == "wait") {
        run_frames(static_cast<long long>(std::ceil(*parse_number(a[0]) * 60.0 - 1e-6)));
        return Check::ok();
    }
    if (c.verb == "wait-frames") {
        run_frames(*parse_integer(a[0]));
        return Check::ok();
    }
    if (c.verb == "wait-steps") {
        const auto target = game_.world().physics_steps() + static_cast<std::uint64_t>(*parse_integer(a[0]));
        // Ten minutes of frames; a frozen clock never gets there.
        for (int i = 0; i < 36000 && game_.world().physics_steps() < target && !game_.quit_requested(); ++i) {
            game_.frame();
        }
        if (game_.world().physics_steps() < target) {
            return Check::fail(a[0] + " more physics steps", "only " + std::to_string(game_.world().physics_steps() -
                                                                                    (target - *parse_integer(a[0]))));
        }
        return Check::ok();
    }
    if (c.verb == "wait-until") return wait_until(c);
    if (c.verb == "scene") {
        World& w = game_.world();
        const auto index = parse_integer(a[0]);
        const std::optional<int> target = index ? std::optional<int>(static_cast<int>(*index)) : w.scene_index(a[0]);
        if (!target || !w.request_load(*target)) return Check::fail("a scene", quoted(a[0]));
        run_frames(1);
        return Check::ok();
    }
    if (c.verb == "press" || c.verb == "down" || c.verb == "up") return press(c);
    if (c.verb == "tap") {
        tap_at(a.empty() ? screen_point(0.5, 0.5) : screen_point(*parse_number(a[0]), *parse_number(a[1])));
        return Check::ok();
    }
    if (c.verb == "key") return key(c);
    if (c.verb == "slider") return slider(c);
    if (c.verb == "pref") return pref(c);
    if (c.verb == "quit") {
        game_.quit();
        quit_ = true;
        return Check::ok();
    }
    if (c.verb == "restart") return restart();
    if (c.verb == "screenshot") {
        std::string error;
        if (game_.screenshot(a[0], error)) return Check::ok();
        return Check::fail("a screenshot in " + a[0], error);
    }
    return extension(c);
}

Check ScenarioRunner::extension(const ScenarioCommand& c) {
    if (const ScenarioCommandFn* fn = ScenarioExtensions::instance().command(c.verb)) return (*fn)(*this, c);
    return Check::fail("an available command", "not available in this build");
}

Button* ScenarioRunner::find_button(const std::string& name, const std::optional<std::string>& arg,
                                    std::string& problem) {
    const auto dot = name.find('.');
    if (dot == std::string::npos) {
        problem = "a name of the form Comp.handler";
        return nullptr;
    }
    const std::string type = name.substr(0, dot);
    const std::string handler = name.substr(dot + 1);
    World& w = game_.world();
    std::vector<Component*> buttons;
    w.find_components(Button::kTypeName, buttons);
    problem = "none";
    for (Component* c : buttons) {
        auto* b = static_cast<Button*>(c);
        bool bound = false;
        for (const auto* list : {&b->on_click, &b->on_down, &b->on_up}) {
            for (const UiBinding& binding : *list) {
                const Component* target = binding.target.get();
                bound = bound || (target != nullptr && target->type_name() == type && binding.handler == handler &&
                                  (!arg || binding.argument == arg));
            }
        }
        if (!bound) continue;
        if (!b->is_active_and_enabled()) {
            if (problem == "none") problem = "only hidden ones";
            continue;
        }
        if (!b->interactable) {
            problem = b->game_object().name() + " not interactable";
            continue;
        }
        const UiRect* rect = b->game_object().get_component<UiRect>();
        if (rect == nullptr) continue;
        const Component* receiver = w.ui().receiver_at(w, rect->world_rect().center());
        if (receiver != b) {
            const GameObject* cover = w.ui().hit_test(w, rect->world_rect().center());
            problem = b->game_object().name() + " covered by " + (cover != nullptr ? "#" + cover->name() : "nothing");
            continue;
        }
        return b;
    }
    return nullptr;
}

Check ScenarioRunner::press(const ScenarioCommand& c) {
    const std::optional<std::string> arg =
        c.args.size() > 1 ? std::optional<std::string>(c.args[1]) : std::nullopt;
    std::string problem;
    Button* b = find_button(c.args[0], arg, problem);
    if (b == nullptr) {
        return Check::fail("a visible, interactable button bound to " + c.args[0] + (arg ? " " + *arg : ""),
                           problem);
    }
    const Vec2 centre = b->game_object().get_component<UiRect>()->world_rect().center();
    UiSystem& ui = game_.world().ui();
    if (c.verb != "up") ui.queue_pointer(UiSystem::PointerAction::Down, centre);
    if (c.verb != "down") ui.queue_pointer(UiSystem::PointerAction::Up, centre);
    run_frames(1);
    return Check::ok();
}

Check ScenarioRunner::key(const ScenarioCommand& c) {
    const std::string& name = c.args[0];
    const std::string mode = c.args.size() > 1 ? c.args[1] : "tap";
    InputSystem& input = game_.world().input();
    if (mode != "up") {
        input.queue_key(name, true);
        run_frames(1);
    }
    // A tap's release lands at the start of the next frame that runs.
    if (mode != "down") input.queue_key(name, false);
    if (mode == "up") run_frames(1);
    return Check::ok();
}

Check ScenarioRunner::wait_until(const ScenarioCommand& c) {
    const long long limit = static_cast<long long>(std::ceil(c.max_seconds * 60.0 - 1e-6));
    Check last = expect(c.args);
    for (long long i = 0; i < limit && !last.holds && !game_.quit_requested(); ++i) {
        game_.frame();
        last = expect(c.args);
    }
    if (!last.holds) last.got += " after " + number_text(c.max_seconds) + " s";
    return last;
}

Check ScenarioRunner::pref(const ScenarioCommand& c) {
    PrefStore& store = game_.prefs();
    if (c.args[0] == "del") {
        store.delete_key(c.args[1]);
        return Check::ok();
    }
    const std::string& key_name = c.args[1];
    const std::string& type = c.args[2];
    const std::string& value = c.args[3];
    if (type == "int") {
        store.set_int(key_name, static_cast<int>(*parse_integer(value)));
    } else if (type == "float") {
        store.set_float(key_name, static_cast<float>(*parse_number(value)));
    } else {
        store.set_string(key_name, value);
    }
    return Check::ok();
}

Check ScenarioRunner::slider(const ScenarioCommand& c) {
    const NameLookup found = resolve_object_name(game_.world(), c.args[0]);
    if (found.object == nullptr) return Check::fail("object", found.problem);
    auto* s = found.object->get_component<Slider>();
    const UiRect* rect = found.object->get_component<UiRect>();
    if (s == nullptr || rect == nullptr) return Check::fail("a slider on " + c.args[0], "none");
    if (!s->is_active_and_enabled() || !s->interactable) return Check::fail("a usable slider", "hidden or locked");
    const double v = *parse_number(c.args[1]);
    const double span = s->max_value - s->min_value;
    const double t = span != 0.0 ? (v - s->min_value) / span : 0.0;
    const Rect r = rect->world_rect();
    const Vec2 at{r.x + static_cast<float>(t) * r.width, r.y + r.height * 0.5f};
    World& w = game_.world();
    if (w.ui().receiver_at(w, at) != s) return Check::fail("a reachable slider", "covered");
    w.ui().queue_pointer(UiSystem::PointerAction::Down, r.center());
    w.ui().queue_pointer(UiSystem::PointerAction::Move, at);
    w.ui().queue_pointer(UiSystem::PointerAction::Up, at);
    run_frames(1);
    return Check::ok();
}

Check ScenarioRunner::restart() {
    std::string error;
    if (!game_.restart(error)) return Check::fail("a restarted game", error);
    return Check::ok();
}

Check ScenarioRunner::expect(const std::vector<std::string>& body) {
    const std::string& kind = body[0];
    const std::vector<std::string> rest(body.begin() + 1, body.end());
    bool known = false;
    Check builtin = builtin_expect(kind, rest, known);
    if (known) return builtin;
    if (const ScenarioExpectFn* fn = ScenarioExtensions::instance().expectation(kind)) return (*fn)(*this, rest);
    return Check::fail("an available expectation", "not available in this build");
}

Check ScenarioRunner::builtin_expect(const std::string& kind, const std::vector<std::string>& a, bool& known) {
    World& w = game_.world();
    known = true;
    if (kind == "scene") {
        const std::string now = std::to_string(w.current_scene()) + " (" + std::string(w.scene_name(w.current_scene())) + ")";
        const auto index = parse_integer(a[0]);
        const bool holds = index ? *index == w.current_scene() : a[0] == w.scene_name(w.current_scene());
        return holds ? Check::ok() : Check::fail("scene " + a[0], now);
    }
    if (kind == "timescale") {
        const double want = *parse_number(a[0]);
        const double got = w.time_scale();
        const bool holds = std::fabs(got - want) <= 1e-6 * std::max(std::fabs(want), 1e-30) || got == want;
        return holds ? Check::ok() : Check::fail(a[0], number_text(got));
    }
    if (kind == "pref") {
        const auto v = game_.prefs().get_raw(a[0]);
        if (a[1] == "absent") return v ? Check::fail("absent", pref_text(v)) : Check::ok();
        return pref_equals(v, a[1]) ? Check::ok() : Check::fail(a[1], pref_text(v));
    }
    if (kind == "log" || kind == "no-log") {
        const bool has = DebugLog::instance().contains(a[0]);
        if (kind == "log") return has ? Check::ok() : Check::fail("a log line containing " + quoted(a[0]), "none");
        return has ? Check::fail("no log line containing " + quoted(a[0]), "one") : Check::ok();
    }
    if (kind == "count") {
        const std::size_t n = w.live_component_count(a[0]);
        return std::to_string(n) == a[1] ? Check::ok() : Check::fail(a[1], std::to_string(n));
    }
    if (kind == "value") {
        const ValueLookup v = read_field_value(w, a[0]);
        if (!v.value) return Check::fail("a value field " + a[0], v.problem);
        return value_matches(*v.value, a[1]) ? Check::ok() : Check::fail(a[1], format_value(*v.value));
    }
    if (kind == "volume" && a[0] == "master") {
        const double want = *parse_number(a[1]);
        const double got = AudioListener::volume();
        return std::fabs(got - want) <= 1e-6 ? Check::ok() : Check::fail(a[1], number_text(got));
    }
    if (kind == "quality") {
        const int got = QualitySettings::level();
        return got == *parse_integer(a[0]) ? Check::ok() : Check::fail(a[0], std::to_string(got));
    }
    const bool names_object = kind == "active" || kind == "inactive" || kind == "text" || kind == "text-contains" ||
                              kind == "interactable" || kind == "euler" || kind == "position";
    if (!names_object) {
        known = false;
        return Check::ok();
    }
    const NameLookup found = resolve_object_name(w, a[0]);
    if (found.object == nullptr) return Check::fail("object", "none (" + found.problem + ")");
    const GameObject& o = *found.object;
    if (kind == "active") return o.active_in_hierarchy() ? Check::ok() : Check::fail("active", "inactive");
    if (kind == "inactive") return o.active_in_hierarchy() ? Check::fail("inactive", "active") : Check::ok();
    if (kind == "text" || kind == "text-contains") {
        const Text* t = first_text(o);
        if (t == nullptr) return Check::fail("a text widget on " + a[0], "none");
        const bool holds = kind == "text" ? t->text == a[1] : t->text.find(a[1]) != std::string::npos;
        return holds ? Check::ok() : Check::fail(quoted(a[1]), quoted(t->text));
    }
    if (kind == "interactable") {
        const Button* b = o.get_component<Button>();
        if (b == nullptr) return Check::fail("a button on " + a[0], "none");
        const std::string got = b->interactable ? "true" : "false";
        return got == a[1] ? Check::ok() : Check::fail(a[1], got);
    }
    const Vec3 want{static_cast<float>(*parse_number(a[1])), static_cast<float>(*parse_number(a[2])),
                    static_cast<float>(*parse_number(a[3]))};
    if (kind == "euler") {
        const Vec3 got = o.transform().local_euler_angles();
        const bool holds = std::fabs(delta_angle(got.x, want.x)) <= 0.01f &&
                           std::fabs(delta_angle(got.y, want.y)) <= 0.01f &&
                           std::fabs(delta_angle(got.z, want.z)) <= 0.01f;
        return holds ? Check::ok() : Check::fail(vec_text(want), vec_text(got));
    }
    const Vec3 got = o.transform().position();
    const bool holds = std::fabs(got.x - want.x) <= 0.001f && std::fabs(got.y - want.y) <= 0.001f &&
                       std::fabs(got.z - want.z) <= 0.001f;
    return holds ? Check::ok() : Check::fail(vec_text(want), vec_text(got));
}

int run_scenario_file(Game& game, const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::printf("%s:0: script: expected a readable file, got none\n", path.c_str());
        return 2;
    }
    std::stringstream text;
    text << in.rdbuf();
    const ScenarioParse parsed = parse_scenario(text.str());
    if (parsed.error) {
        std::printf("%s\n", parsed.error->format(path).c_str());
        return 2;
    }
    ScenarioRunner runner(game, path);
    return runner.run(parsed.commands);
}

}  // namespace rh
