#pragma once
// Named axes and buttons ("Horizontal", "Fire", "Select Weapon 1" …) mapped from
// keyboard, mouse and game controllers, and the device back key.
#include <cstdint>
#include <functional>
#include <string_view>

namespace rh {

// A button or axis name resolved once, for code that reads it every step. An id
// stays valid for the life of the world that gave it, bindings changed or not.
enum class ButtonId : std::uint32_t {};
enum class AxisId : std::uint32_t {};

class Input {
public:
    static ButtonId button_id(std::string_view name);
    static AxisId axis_id(std::string_view name);
    static float get_axis(AxisId axis);
    static bool get_button(ButtonId button);
    static bool get_button_down(ButtonId button);
    static bool get_button_up(ButtonId button);

    static float get_axis(std::string_view name);        // −1…1 (mouse axes: movement this frame)
    static bool get_button(std::string_view name);       // held
    static bool get_button_down(std::string_view name);  // went down this frame
    static bool get_button_up(std::string_view name);    // went up this frame
    static bool back_key_down();                         // Escape or the controller's Back, this frame
    // What stands over the app on a screen of its own (a full-screen ad, the native exit
    // dialog) gets the back key first, as on a phone: the taker answers whether it used the
    // key, and then the app sees no back key that frame. Empty: none.
    static void set_back_key_taker(std::function<bool()> taker);
    static bool key(std::string_view key_name);  // a raw key held ("w", "space", …)
    static bool any_key_down();                  // some key or button went down this frame
    // The bindings as the settings change them: the keys (as input.toml names them) of a
    // named button, replaced whole; a name no device has is left out.
    static std::vector<std::string> keys_of(std::string_view button);
    static void set_keys(std::string_view button, const std::vector<std::string>& keys);
    // A keyboard key that went down this frame (not a mouse or controller button), or empty.
    static std::string_view keyboard_key_down();
    // Whether a name is a keyboard key's, and how a player reads it ("W", "Space", "Shift").
    static bool is_keyboard_key(std::string_view key_name);
    static std::string key_label(std::string_view key_name);
    // The last device that gave input, so a scene can switch between touch and system controls.
    enum class Device { Touch, Keyboard, Controller };
    static Device last_device();
};

}  // namespace rh
