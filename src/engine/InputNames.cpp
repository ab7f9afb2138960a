/*
 * Maps the bindings' input names to the names and numbers devices use, and back to labels for
 * their kinds. A single constant table holds every row; one function exposes it whole, another
 * searches it by name, and the last turns a row's kind into words. Nothing here changes at run
 * time, so calls may come in any order and the results depend on no earlier call.
 */
#include "engine/InputNames.hpp"

namespace rh {

namespace {

// Short aliases keep each table row narrow enough to fit several on a line.
constexpr InputNameKind K = InputNameKind::Key;
constexpr InputNameKind M = InputNameKind::MouseButton;
constexpr InputNameKind P = InputNameKind::PadButton;
constexpr InputNameKind MA = InputNameKind::MouseAxis;
constexpr InputNameKind PA = InputNameKind::PadAxis;

// Letters, digits and brackets as typed; words for the rest. F11 is missing on
// purpose: the window keeps it for fullscreen.
// clang-format off
constexpr InputName kNames[] = {
    {"a", K, "A"}, {"b", K, "B"}, {"c", K, "C"}, {"d", K, "D"}, {"e", K, "E"}, {"f", K, "F"}, {"g", K, "G"},
    {"h", K, "H"}, {"i", K, "I"}, {"j", K, "J"}, {"k", K, "K"}, {"l", K, "L"}, {"m", K, "M"}, {"n", K, "N"},
    {"o", K, "O"}, {"p", K, "P"}, {"q", K, "Q"}, {"r", K, "R"}, {"s", K, "S"}, {"t", K, "T"}, {"u", K, "U"},
    {"v", K, "V"}, {"w", K, "W"}, {"x", K, "X"}, {"y", K, "Y"}, {"z", K, "Z"},
    {"0", K, "0"}, {"1", K, "1"}, {"2", K, "2"}, {"3", K, "3"}, {"4", K, "4"},
    {"5", K, "5"}, {"6", K, "6"}, {"7", K, "7"}, {"8", K, "8"}, {"9", K, "9"},
    {"[", K, "["}, {"]", K, "]"},
    {"f1", K, "F1"}, {"f2", K, "F2"}, {"f3", K, "F3"}, {"f4", K, "F4"}, {"f5", K, "F5"}, {"f6", K, "F6"},
    {"f7", K, "F7"}, {"f8", K, "F8"}, {"f9", K, "F9"}, {"f10", K, "F10"}, {"f12", K, "F12"},
    {"space", K, "Space"},
    {"shift", K, "Left Shift", "Right Shift"},
    {"ctrl", K, "Left Ctrl", "Right Ctrl"},
    {"alt", K, "Left Alt", "Right Alt"},
    {"escape", K, "Escape"},
    {"back", K, "AC Back"},  // a phone's back key
    {"return", K, "Return", "Keypad Enter"},
    {"tab", K, "Tab"},
    {"backspace", K, "Backspace"},
    {"up", K, "Up"}, {"down", K, "Down"}, {"left", K, "Left"}, {"right", K, "Right"},
    {"mouse_left", M, {}, {}, 1}, {"mouse_middle", M, {}, {}, 2}, {"mouse_right", M, {}, {}, 3},
    {"mouse_x1", M, {}, {}, 4}, {"mouse_x2", M, {}, {}, 5},
    {"pad_a", P, "a"}, {"pad_b", P, "b"}, {"pad_x", P, "x"}, {"pad_y", P, "y"},
    {"pad_back", P, "back"}, {"pad_guide", P, "guide"}, {"pad_start", P, "start"},
    {"pad_leftstick", P, "leftstick"}, {"pad_rightstick", P, "rightstick"},
    {"pad_leftshoulder", P, "leftshoulder"}, {"pad_rightshoulder", P, "rightshoulder"},
    {"pad_dpup", P, "dpup"}, {"pad_dpdown", P, "dpdown"}, {"pad_dpleft", P, "dpleft"}, {"pad_dpright", P, "dpright"},
    {"pad_misc1", P, "misc1"}, {"pad_paddle1", P, "paddle1"}, {"pad_paddle2", P, "paddle2"},
    {"pad_paddle3", P, "paddle3"}, {"pad_paddle4", P, "paddle4"}, {"pad_touchpad", P, "touchpad"},
    {"mouse_x", MA}, {"mouse_y", MA}, {"mouse_wheel", MA},
    {"pad_leftx", PA, "leftx"}, {"pad_lefty", PA, "lefty"}, {"pad_rightx", PA, "rightx"},
    {"pad_righty", PA, "righty"}, {"pad_lefttrigger", PA, "lefttrigger"}, {"pad_righttrigger", PA, "righttrigger"},
};
// clang-format on

}  // namespace

// The span views a constant array with static storage, so it can be kept for the life of the
// process without copying.
std::span<const InputName> input_names() { return kNames; }

// Returns a pointer into the table itself, so the caller must not free it, and two lookups of one
// name give the same address.
const InputName* find_input_name(std::string_view name) {
    for (const InputName& n : kNames) {
        // The match is exact and case-sensitive: "a" finds the first row, while "A" finds nothing,
        // because that spelling is only the row's device name.
        if (n.name == name) return &n;
    }
    // Names without a row, "f11" among them, end here, so callers must test for null before
    // reading the kind.
    return nullptr;
}

std::string_view kind_label(InputNameKind kind) {
    switch (kind) {
        case InputNameKind::Key: return "key name";
        case InputNameKind::MouseButton: return "mouse button";
        case InputNameKind::PadButton: return "controller button";
        case InputNameKind::MouseAxis: return "mouse axis";
        case InputNameKind::PadAxis: return "controller axis";
    }
    // Reached only by a value outside the enum. With no default case above, a compiler can warn
    // when a new kind has no label.
    return "input name";
}

}  // namespace rh
