#pragma once
// The one list of device input names the bindings may use: keys, mouse
// buttons, controller buttons and analogue sources. The data loader checks
// input.toml against it, and the SDL backend turns device events into these
// names through it, so a name that loads is a name some device can press.
#include <cstdint>
#include <span>
#include <string_view>

namespace rh {

enum class InputNameKind : std::uint8_t { Key, MouseButton, PadButton, MouseAxis, PadAxis };

struct InputName {
    std::string_view name;  // as written in input.toml and in scenario key lines
    InputNameKind kind;
    // The device's own names: SDL key names (up to two keys share one name, as
    // both shift keys do) or SDL controller strings; empty where unused.
    std::string_view device = {};
    std::string_view device_alt = {};
    int mouse_button = 0;  // SDL's mouse button number, for mouse buttons
};

std::span<const InputName> input_names();
const InputName* find_input_name(std::string_view name);
// "key name", "mouse button", "controller button", "mouse axis", "controller axis".
std::string_view kind_label(InputNameKind kind);
inline bool is_button_kind(InputNameKind k) { return k != InputNameKind::MouseAxis && k != InputNameKind::PadAxis; }

}  // namespace rh
