#pragma once
// Named axes and buttons ("Horizontal", "Fire", "Select Weapon 1" …) mapped from
// keyboard, mouse and game controllers, and the device back key.
#include <string_view>

namespace rh {

class Input {
public:
    static float get_axis(std::string_view name);      // −1…1 (mouse axes: movement this frame)
    static bool get_button(std::string_view name);     // held
    static bool get_button_down(std::string_view name);  // went down this frame
    static bool get_button_up(std::string_view name);    // went up this frame
    static bool back_key_down();                       // Escape or the controller's Back, this frame
    static bool key(std::string_view key_name);        // a raw key held ("w", "space", …)
    static bool any_key_down();                        // some key or button went down this frame
    // The last device that gave input, so a scene can switch between touch and system controls.
    enum class Device { Touch, Keyboard, Controller };
    static Device last_device();
};

}  // namespace rh
