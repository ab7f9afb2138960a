// Expectations on the scene and the process: objects, texts, buttons, fields,
// transforms, the time scale, the preference store and the debug log.
#include <cmath>
#include <cstdio>

#include "app/Game.hpp"
#include "app/ScenarioCommands.hpp"
#include "app/ScenarioNames.hpp"
#include "app/ScenarioRunner.hpp"
#include "engine/DebugLog.hpp"
#include "platform/PrefStore.hpp"
#include "platform/Scene.hpp"
#include "platform/Ui.hpp"

namespace rh {

namespace {

using namespace grammar;
using Body = std::vector<std::string>;

// Renders a stored preference for failure messages. Texts are quoted and numbers are not, so an
// int 7 shows as 7 and the text 7 as "7", which exposes a value stored with the wrong type.
std::string pref_text(const std::optional<PrefValue>& v) {
    if (!v) return "absent";
    if (const int* i = std::get_if<int>(&*v)) return std::to_string(*i);
    if (const float* f = std::get_if<float>(&*v)) return Check::number(*f);
    return Check::quoted(std::get<std::string>(*v));
}

// The stored type decides how the expected token is read. An int 3 matches "3" or "+3" but not
// "3.0", a float 0.5 also matches "5e-1", and a text must be identical. An absent preference
// equals nothing.
bool pref_equals(const std::optional<PrefValue>& v, const std::string& expected) {
    if (!v) return false;
    if (const int* i = std::get_if<int>(&*v)) {
        const auto n = parse_integer(expected);
        return n && *n == *i;
    }
    if (const float* f = std::get_if<float>(&*v)) {
        const auto n = parse_number(expected);
        // The float is widened to double first, which turns a stored 0.1 into about 0.1000000015,
        // so exact equality with the parsed 0.1 would fail.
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

// Four decimals are enough to show a miss just outside the tolerances of position (0.001) and
// euler (0.01).
std::string vec_text(Vec3 v) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "%.4f %.4f %.4f", static_cast<double>(v.x), static_cast<double>(v.y),
                  static_cast<double>(v.z));
    return buf;
}

// Coordinates and angles are held to kMaxMagnitude by the grammar, well inside float.
Vec3 vec_of(const Body& a) {
    // a[0] is the object name, so the three numbers start at a[1]. The optionals are dereferenced
    // unchecked because the grammar has already accepted each token as a number.
    return {static_cast<float>(*parse_number(a[1])), static_cast<float>(*parse_number(a[2])),
            static_cast<float>(*parse_number(a[3]))};
}

using ObjectCheck = Check (*)(const GameObject&, const Body&);

// Wraps a check on the object the first argument names.
ScenarioExpectFn on_object(ObjectCheck check) {
    // The name is resolved each time the check runs, not at registration, so it refers to the
    // world as it is then. The whole body is passed on, so a wrapped check finds its own arguments
    // from a[1].
    return [check](ScenarioRunner& r, const Body& a) {
        const NameLookup found = resolve_object_name(r.game().world(), a[0]);
        if (found.object == nullptr) return Check::fail("object", "none (" + found.problem + ")");
        return check(*found.object, a);
    };
}

Check scene_is(ScenarioRunner& r, const Body& a) {
    World& w = r.game().world();
    const std::string now =
        std::to_string(w.current_scene()) + " (" + std::string(w.scene_name(w.current_scene())) + ")";
    const auto index = parse_integer(a[0]);
    // A token that parses as an integer is compared with the scene index only, and anything else
    // with the scene name. "2" therefore means scene 2, even if some scene were named "2".
    const bool holds = index ? *index == w.current_scene() : a[0] == w.scene_name(w.current_scene());
    return holds ? Check::ok() : Check::fail("scene " + a[0], now);
}

Check timescale(ScenarioRunner& r, const Body& a) {
    const double want = *parse_number(a[0]);
    const double got = r.game().world().time_scale();
    // The margin scales with the wanted value: 0.5 allows a difference of 5e-7. For a wanted 0 the
    // floor makes it 1e-36, so a paused game must really be at 0 and not merely slow.
    const bool holds = std::fabs(got - want) <= 1e-6 * std::max(std::fabs(want), 1e-30) || got == want;
    return holds ? Check::ok() : Check::fail(a[0], Check::number(got));
}

Check pref(ScenarioRunner& r, const Body& a) {
    const auto v = r.game().prefs().get_raw(a[0]);
    // This word is handled before any comparison: a key that holds a value of any type fails, and
    // the message shows that value.
    if (a[1] == "absent") return v ? Check::fail("absent", pref_text(v)) : Check::ok();
    return pref_equals(v, a[1]) ? Check::ok() : Check::fail(a[1], pref_text(v));
}

Check log(ScenarioRunner&, const Body& a) {
    if (DebugLog::instance().contains(a[0])) return Check::ok();
    return Check::fail("a log line containing " + Check::quoted(a[0]), "none");
}

Check no_log(ScenarioRunner&, const Body& a) {
    if (!DebugLog::instance().contains(a[0])) return Check::ok();
    return Check::fail("no log line containing " + Check::quoted(a[0]), "one");
}

Check count(ScenarioRunner& r, const Body& a) {
    const std::size_t n = r.game().world().live_component_count(a[0]);
    // The argument is parsed and printed again before comparing, so "+3" and "03" both match a
    // count of 3. Comparing as text also avoids mixing the unsigned count with a signed number.
    return std::to_string(n) == std::to_string(*parse_integer(a[1])) ? Check::ok()
                                                                     : Check::fail(a[1], std::to_string(n));
}

Check value(ScenarioRunner& r, const Body& a) {
    const ValueLookup v = read_field_value(r.game().world(), a[0]);
    // A field that cannot be read fails with the lookup's own problem, which keeps a misspelt
    // field apart from a wrong value.
    if (!v.value) return Check::fail("a value field " + a[0], v.problem);
    return value_matches(*v.value, a[1]) ? Check::ok() : Check::fail(a[1], format_value(*v.value));
}

Check active(const GameObject& o, const Body&) {
    return o.active_in_hierarchy() ? Check::ok() : Check::fail("active", "inactive");
}

// A name that resolves to no object fails in on_object before reaching this check, so a missing
// object does not pass as inactive.
Check inactive(const GameObject& o, const Body&) {
    return o.active_in_hierarchy() ? Check::fail("inactive", "active") : Check::ok();
}

Check text_is(const GameObject& o, const Body& a) {
    // The widget may be on a descendant, so a script can name a button and check the label inside
    // it.
    const Text* t = first_text(o);
    if (t == nullptr) return Check::fail("a text widget on " + a[0], "none");
    return t->text == a[1] ? Check::ok() : Check::fail(Check::quoted(a[1]), Check::quoted(t->text));
}

Check text_contains(const GameObject& o, const Body& a) {
    const Text* t = first_text(o);
    if (t == nullptr) return Check::fail("a text widget on " + a[0], "none");
    // An empty expected text is found in every text, so it only proves that a widget exists.
    if (t->text.find(a[1]) != std::string::npos) return Check::ok();
    return Check::fail(Check::quoted(a[1]), Check::quoted(t->text));
}

Check interactable(const GameObject& o, const Body& a) {
    // Unlike the text checks, this does not search the descendants: the named object itself must
    // carry the button.
    const Button* b = o.get_component<Button>();
    if (b == nullptr) return Check::fail("a button on " + a[0], "none");
    const std::string got = b->interactable ? "true" : "false";
    return got == a[1] ? Check::ok() : Check::fail(a[1], got);
}

Check euler(const GameObject& o, const Body& a) {
    const Vec3 want = vec_of(a);
    const Vec3 got = o.transform().local_euler_angles();
    // Angles are compared through delta_angle instead of by subtraction, because one rotation can
    // be written as -90 or as 270. Each axis is judged alone, so a different triple that gives the
    // same orientation still fails.
    const bool holds = std::fabs(delta_angle(got.x, want.x)) <= 0.01f &&
                       std::fabs(delta_angle(got.y, want.y)) <= 0.01f && std::fabs(delta_angle(got.z, want.z)) <= 0.01f;
    return holds ? Check::ok() : Check::fail(vec_text(want), vec_text(got));
}

Check position(const GameObject& o, const Body& a) {
    const Vec3 want = vec_of(a);
    const Vec3 got = o.transform().position();
    // Each axis has its own margin: 1.0005 passes for 1, 1.002 does not. From 16384 upward
    // neighbouring floats are about 0.002 apart, so there only an equal float passes.
    const bool holds = std::fabs(got.x - want.x) <= 0.001f && std::fabs(got.y - want.y) <= 0.001f &&
                       std::fabs(got.z - want.z) <= 0.001f;
    return holds ? Check::ok() : Check::fail(vec_text(want), vec_text(got));
}

}  // namespace

// The forms fix the positions the handlers index, with the object first wherever on_object is
// used. Reordering or loosening a form means changing its handler too, since handlers dereference
// parsed numbers unchecked.
void add_scene_expectation_lines(ScenarioVocabulary& v) {
    const Arg object = name("an object name");
    const Arg quoted_text = text("a quoted text");
    const Arg angle = number("an angle in degrees", -kMaxMagnitude, kMaxMagnitude);
    const Arg coordinate = number("a coordinate", -kMaxMagnitude, kMaxMagnitude);
    const auto add = [&v](std::string kind, std::vector<Form> forms, ScenarioExpectFn check) {
        // Naming the type selects the expectation overload of add rather than the one for verbs.
        v.add(ScenarioExpectation{std::move(kind), std::move(forms), std::move(check)});
    };
    add("scene", {exactly({scene_ref()})}, scene_is);
    add("active", {exactly({object})}, on_object(active));
    add("inactive", {exactly({object})}, on_object(inactive));
    add("text", {exactly({object, quoted_text})}, on_object(text_is));
    add("text-contains", {exactly({object, quoted_text})}, on_object(text_contains));
    add("interactable", {exactly({object, words("true|false")})}, on_object(interactable));
    add("euler", {exactly({object, angle, angle, angle})}, on_object(euler));
    add("position", {exactly({object, coordinate, coordinate, coordinate})}, on_object(position));
    add("timescale", {exactly({number("a time scale", 0, kMaxMagnitude)})}, timescale);
    const Arg key = name("a preference key");
    // Both forms yield two arguments, so pref tells them apart by the word itself.
    add("pref", {exactly({key, text("a value")}), exactly({key, words("absent")})}, pref);
    add("log", {exactly({quoted_text})}, log);
    add("no-log", {exactly({quoted_text})}, no_log);
    add("count", {exactly({name("a component name"), whole("a number of instances", 0, kMaxCount)})}, count);
    add("value", {exactly({name("a field (Comp.field)"), text("a value")})}, value);
}

}  // namespace rh
