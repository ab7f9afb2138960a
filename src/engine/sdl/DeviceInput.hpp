#pragma once
// Real devices into the world: keys and mouse buttons by the key names of the
// input bindings, mouse look in relative mode, touch and mouse pointers for the
// user interface, game controllers with hot-plug.
#include <SDL.h>

#include <vector>

#include "platform/Component.hpp"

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

    // Call before handling a frame's events.
    void begin_frame();
    // One event; pixel_scale turns window coordinates into canvas units.
    void handle(const SDL_Event& e, World& world, float canvas_per_window_unit);
    // After the frame's events: the mouse's movement this frame, and relative mode.
    void end_frame(World& world, SDL_Window* window, bool focused);
    // The control a pointer holds down now, for the pressed look.
    const Component* pressed() const;

private:
    void open_controller(int device_index);
    void close_controller(SDL_JoystickID id);

    std::vector<SDL_GameController*> controllers_;
    float mouse_dx_ = 0, mouse_dy_ = 0, wheel_ = 0;
    bool relative_ = false;
    bool mouse_down_ = false;
    bool controllers_started_ = false;
    Ref<Component> pressed_;
};

}  // namespace rh::sdl
