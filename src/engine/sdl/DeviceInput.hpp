#pragma once
// Real devices into the world: keys and mouse buttons by the key names of the
// input bindings, mouse look in relative mode, touch and mouse pointers for the
// user interface, game controllers with hot-plug.
#include <SDL.h>

#include <vector>

#include "platform/Component.hpp"
#include "platform/Input.hpp"

namespace rh {
class World;
class Component;
}  // namespace rh

namespace rh::sdl {

class DeviceInput {
public:
    DeviceInput();
    ~DeviceInput();
    DeviceInput(const DeviceInput&) = delete;
    DeviceInput& operator=(const DeviceInput&) = delete;

    // One event; pixel_scale turns window coordinates into canvas units.
    void handle(const SDL_Event& e, World& world, float canvas_per_window_unit);
    // After the frame's events: relative mode (the mouse's movement is queued as it comes).
    void end_frame(World& world, SDL_Window* window, bool focused);
    // The control a pointer holds down now, for the pressed look.
    const Component* pressed() const;
    // The control the keyboard or a controller has the focus on, while it is shown
    // (from the first arrow, d-pad or stick move until the mouse or a finger is used).
    const Component* focused(World& world) const;
    // The mouse is in relative mode, looking around.
    bool mouse_looks_around() const { return relative_; }

private:
    // Arrows, the d-pad or the left stick move the focus over the interface (or move a
    // focused slider), Enter or A presses it, B goes back: only while no level is being
    // looked around in (menus, dialogs), where those keys steer nothing else.
    bool navigate(World& world, SDL_Keycode key, bool repeat);
    bool navigate_pad(World& world, Uint8 button, bool down);
    void navigate_stick(World& world, SDL_GameControllerAxis axis, float value);
    // Both say the device they came from is the one that plays.
    void move(World& world, Vec2 direction, Input::Device device);
    void press(World& world, Input::Device device);
    void open_controller(int device_index);
    void close_controller(SDL_JoystickID id);

    std::vector<SDL_GameController*> controllers_;
    bool relative_ = false;
    bool interface_ = true;  // last frame: no level view under the middle of the screen
    bool focus_shown_ = false;
    Vec2 stick_{};  // the left stick's last navigating deflection, to move once a push
    bool mouse_down_ = false;
    bool controllers_started_ = false;
    Ref<Component> pressed_;
};

}  // namespace rh::sdl
