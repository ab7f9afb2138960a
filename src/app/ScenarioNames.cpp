/*
 * Turns the names a scenario writes into live objects and field values of the world, and compares
 * those values with expected text. Both lookups find a component, pass a FieldFinder to its
 * reflection and then read which of the finder's results was filled. Object lookup goes on through
 * numbered child steps, while value lookup turns to registered static fields when no component has
 * the name. Failure comes back as an empty result with a short problem text for the caller's
 * message.
 */
#include "app/ScenarioNames.hpp"

#include <cmath>
#include <cstdio>

#include "app/ScenarioScript.hpp"
#include "engine/StaticFields.hpp"
#include "engine/World.hpp"

namespace rh {

namespace {

// Finds one field by name and keeps a pointer to it.
class FieldFinder final : public FieldVisitor {
public:
    explicit FieldFinder(std::string_view name) : name_(name) {}

    void visit(std::string_view n, int& v) override { take(n, v); }
    void visit(std::string_view n, float& v) override { take(n, v); }
    void visit(std::string_view n, bool& v) override { take(n, v); }
    void visit(std::string_view n, std::string& v) override { take(n, v); }
    void visit(std::string_view n, Vec2& v) override { take(n, v); }
    void visit(std::string_view n, Vec3& v) override { take(n, v); }
    // An empty reference still sets found and leaves object null. resolve_object_name relies on
    // this to say that the slot is empty rather than that the field is missing.
    void visit(std::string_view n, Ref<GameObject>& v) override {
        if (n == name_ && !found) {
            found = true;
            object = v.get();
        }
    }
    void visit(std::string_view n, std::vector<Ref<GameObject>>& v) override {
        if (n == name_ && !found) {
            found = true;
            array = &v;
        }
    }
    void visit_component(std::string_view n, ComponentRefView v) override {
        if (n == name_ && !found) {
            found = true;
            Component* c = detail::resolve_component(*v.handle);
            object = c != nullptr ? &c->game_object() : nullptr;
        }
    }
    // Word lists are no scenario's business yet.
    void visit(std::string_view, std::vector<std::string>&) override {}
    void visit_handler(std::string_view, HandlerFn, HandlerArg) override {}

    bool found = false;
    std::optional<FieldValue> value;
    GameObject* object = nullptr;
    std::vector<Ref<GameObject>>* array = nullptr;

private:
    template <class T>
    void take(std::string_view n, const T& v) {
        if (n == name_ && !found) {
            found = true;
            // Naming the alternative keeps a bool a bool and an int an int, whatever conversions
            // the variant would allow; value_matches compares by the type held here.
            value.emplace(std::in_place_type<T>, v);
        }
    }
    std::string_view name_;
};

// Splits "Comp.field[3]" into its parts.
struct Head {
    std::string_view type;
    std::string_view field;
    std::optional<long long> index;
    // Set when brackets were written but do not close at the end or hold no integer; an empty
    // index alone would look as if none had been given.
    bool bad_index = false;
};

// "Menu.items[2]" gives type Menu, field items and index 2. "Menu" alone leaves the field empty,
// which resolve_object_name takes as the component's own object.
Head split_head(std::string_view head) {
    Head h;
    const auto dot = head.find('.');
    h.type = head.substr(0, dot);
    if (dot == std::string_view::npos) return h;
    h.field = head.substr(dot + 1);
    if (const auto open = h.field.find('['); open != std::string_view::npos) {
        // The closing bracket must be the last character; this also keeps the length computed
        // below from wrapping around on a lone "[".
        if (!h.field.ends_with(']')) {
            h.bad_index = true;
            return h;
        }
        // For "f[12]" the size is 5 and the bracket is at 1, so 5 - 1 - 2 = 2 characters are
        // taken; "f[]" takes none and is a bad index.
        h.index = parse_integer(h.field.substr(open + 1, h.field.size() - open - 2));
        h.bad_index = !h.index;
        h.field = h.field.substr(0, open);
    }
    return h;
}

// Kept as doubles: a huge expected value simply fails to match, never overflows a float.
bool parse_vector(std::string_view text, double* out, int count) {
    for (int i = 0; i < count; ++i) {
        const auto comma = text.find(',');
        // A comma must follow each part but the last, so at i = 1 "1,2" fails when three parts are
        // wanted and "1,2,3" fails when two are.
        if ((comma == std::string_view::npos) != (i == count - 1)) return false;
        auto n = parse_number(text.substr(0, comma));
        if (!n) return false;
        out[i] = *n;
        text = comma == std::string_view::npos ? std::string_view{} : text.substr(comma + 1);
    }
    return true;
}

// Against 1000 the relative bound is 0.1, so 1000.05 matches; near zero the absolute bound of 1e-4
// takes over. A NaN fails both comparisons and never matches.
bool close_enough(float actual, double expected) {
    const double diff = std::fabs(static_cast<double>(actual) - expected);
    return diff <= 1e-4 || diff <= 1e-4 * std::fabs(expected);
}

}  // namespace

NameLookup resolve_object_name(const World& world, std::string_view name) {
    const auto slash = name.find('/');
    const std::string_view head = name.substr(0, slash);
    // The leading slash is kept: for "Menu.items[1]/0/2" this is "/0/2", and each turn of the loop
    // below takes off one slash and one number.
    std::string_view steps = slash == std::string_view::npos ? std::string_view{} : name.substr(slash);
    GameObject* object = nullptr;

    if (head.starts_with('#')) {
        // The name after # is taken whole, dots and brackets included, but it cannot contain a
        // slash because the steps were split off above.
        object = world.find(head.substr(1));
        if (object == nullptr) return {nullptr, "no object named " + std::string(head.substr(1))};
    } else {
        const Head h = split_head(head);
        if (h.bad_index) return {nullptr, "a bad index in " + std::string(head)};
        Component* c = world.find_component(h.type);
        if (c == nullptr) return {nullptr, "no component " + std::string(h.type)};
        object = &c->game_object();
        if (!h.field.empty()) {
            FieldFinder finder(h.field);
            c->reflect(finder);
            if (!finder.found) return {nullptr, std::string(h.type) + " has no field " + std::string(h.field)};
            if (finder.array != nullptr) {
                if (!h.index) return {nullptr, std::string(h.field) + " is an array and needs an index"};
                if (*h.index < 0 || static_cast<std::size_t>(*h.index) >= finder.array->size()) {
                    return {nullptr, "index " + std::to_string(*h.index) + " outside " + std::string(h.field) + " (" +
                                         std::to_string(finder.array->size()) + " entries)"};
                }
                object = (*finder.array)[static_cast<std::size_t>(*h.index)].get();
            } else if (finder.value) {
                return {nullptr, std::string(h.field) + " is not an object"};
            } else {
                object = finder.object;
            }
            if (object == nullptr) return {nullptr, std::string(head) + " is empty"};
        }
    }

    // The branches above have returned or left object non-null, so the first step can use it. A
    // trailing slash leaves an empty step, which is refused.
    while (!steps.empty()) {
        steps.remove_prefix(1);
        const auto next = steps.find('/');
        const auto k = parse_integer(steps.substr(0, next));
        if (!k || *k < 0) return {nullptr, "a bad child step in " + std::string(name)};
        GameObject* child = object->child(static_cast<std::size_t>(*k));
        if (child == nullptr) {
            return {nullptr, object->name() + " has no child " + std::to_string(*k)};
        }
        object = child;
        steps = next == std::string_view::npos ? std::string_view{} : steps.substr(next);
    }
    return {object, {}};
}

ValueLookup read_field_value(const World& world, std::string_view name) {
    const auto dot = name.find('.');
    if (dot == std::string_view::npos) return {std::nullopt, "a name of the form Comp.field"};
    const std::string_view owner = name.substr(0, dot);
    const std::string_view field = name.substr(dot + 1);
    FieldFinder finder(field);
    // A component in the world hides a static class of the same name even when it lacks the field:
    // the search does not go on to the statics.
    if (Component* c = world.find_component(owner)) {
        c->reflect(finder);
    } else if (!visit_static_fields(owner, finder)) {
        return {std::nullopt, "no component or class " + std::string(owner)};
    }
    if (!finder.found) return {std::nullopt, std::string(owner) + " has no field " + std::string(field)};
    if (!finder.value) return {std::nullopt, std::string(field) + " is not a value field"};
    return {finder.value, {}};
}

std::string format_value(const FieldValue& value) {
    char buf[96];
    if (const int* i = std::get_if<int>(&value)) return std::to_string(*i);
    if (const bool* b = std::get_if<bool>(&value)) return *b ? "true" : "false";
    if (const std::string* s = std::get_if<std::string>(&value)) return "\"" + *s + "\"";
    if (const float* f = std::get_if<float>(&value)) {
        std::snprintf(buf, sizeof buf, "%g", static_cast<double>(*f));
    } else if (const Vec2* v2 = std::get_if<Vec2>(&value)) {
        std::snprintf(buf, sizeof buf, "%g,%g", static_cast<double>(v2->x), static_cast<double>(v2->y));
    } else if (const Vec3* v3 = std::get_if<Vec3>(&value)) {
        std::snprintf(buf, sizeof buf, "%g,%g,%g", static_cast<double>(v3->x), static_cast<double>(v3->y),
                      static_cast<double>(v3->z));
    }
    return buf;
}

bool value_matches(const FieldValue& value, std::string_view expected) {
    if (const int* i = std::get_if<int>(&value)) {
        const auto n = parse_integer(expected);
        return n && *n == *i;
    }
    if (const bool* b = std::get_if<bool>(&value)) return expected == (*b ? "true" : "false");
    if (const std::string* s = std::get_if<std::string>(&value)) return *s == expected;
    if (const float* f = std::get_if<float>(&value)) {
        const auto n = parse_number(expected);
        return n && close_enough(*f, *n);
    }
    // parse_vector may fill some parts before it fails; the && chains read them only after it has
    // succeeded.
    double parts[3];
    if (const Vec2* v2 = std::get_if<Vec2>(&value)) {
        return parse_vector(expected, parts, 2) && close_enough(v2->x, parts[0]) && close_enough(v2->y, parts[1]);
    }
    if (const Vec3* v3 = std::get_if<Vec3>(&value)) {
        return parse_vector(expected, parts, 3) && close_enough(v3->x, parts[0]) && close_enough(v3->y, parts[1]) &&
               close_enough(v3->z, parts[2]);
    }
    return false;
}

}  // namespace rh
