#pragma once
// Scenario object names: `Comp`, `Comp.field`, `Comp.field[i]`, `#Name`, each
// optionally followed by `/k` child steps; and field values read by name.
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "platform/GameObject.hpp"

namespace rh {

class World;

struct NameLookup {
    GameObject* object = nullptr;
    std::string problem;  // why nothing was found
};

NameLookup resolve_object_name(const World& world, std::string_view name);

// A field's value: ints, floats, bools, strings and vectors.
using FieldValue = std::variant<int, float, bool, std::string, Vec2, Vec3>;

struct ValueLookup {
    std::optional<FieldValue> value;
    std::string problem;
};

// `Comp.field` on the scene's component, or `Class.field` of registered static state.
ValueLookup read_field_value(const World& world, std::string_view name);

std::string format_value(const FieldValue& value);
// Ints, bools and strings exactly; floats to 1e-4 absolute or relative; vectors as x,y,z.
bool value_matches(const FieldValue& value, std::string_view expected);

}  // namespace rh
