#include "engine/sdl/DeviceInput.hpp"

#include <cmath>
#include <string>

#include "engine/InputNames.hpp"
#include "engine/World.hpp"
#include "platform/Camera.hpp"
#include "platform/GameObject.hpp"
#include "platform/Joystick.hpp"
#include "platform/Log.hpp"

namespace rh::sdl {

namespace {

// The binding name of a device's own name ("Left Shift" → "shift"), from the one
// list the bindings are checked against; nullptr when nothing may bind it.
const char* binding_name(InputNameKind kind, std::string_view device) {
    if (device.empty()) return nullptr;
    for (const InputName& n : input_names()) {
        if (n.kind == kind && (n.device == device || n.device_alt == device)) return n.name.data();
    }
    return nullptr;
}

const char* key_name(SDL_Keycode k) { return binding_name(InputNameKind::Key, SDL_GetKeyName(k)); }

const char* mouse_key(Uint8 button) {
    for (const InputName& n : input_names()) {
        if (n.kind == InputNameKind::MouseButton && n.mouse_button == button) return n.name.data();
    }
    return nullptr;
}

// As the pad reports it: the input mapping's dead zone (radial on the sticks) and its
// trigger threshold are the only ones, so nothing is stacked under them.
float stick_value(Sint16 raw) { return std::fmax(-1.0f, static_cast<float>(raw) / 32767.0f); }

}  // namespace

DeviceInput::DeviceInput() {
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        log_line(std::string("no game controllers: ") + SDL_GetError());
        return;
    }
    controllers_started_ = true;
    // Controllers present at start arrive as device-added events too.
}

DeviceInput::~DeviceInput() {
    for (SDL_GameController* c : controllers_) SDL_GameControllerClose(c);
    if (controllers_started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void DeviceInput::open_controller(int device_index) {
    if (!SDL_IsGameController(device_index)) return;
    SDL_GameController* c = SDL_GameControllerOpen(device_index);
    if (c == nullptr) {
        log_line(std::string("controller could not be opened: ") + SDL_GetError());
        return;
    }
    const char* name = SDL_GameControllerName(c);
    log_line(std::string("controller connected: ") + (name != nullptr ? name : "unnamed"));
    controllers_.push_back(c);
}

void DeviceInput::close_controller(SDL_JoystickID id) {
    for (auto it = controllers_.begin(); it != controllers_.end(); ++it) {
        if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(*it)) == id) {
            SDL_GameControllerClose(*it);
            controllers_.erase(it);
            log_line("controller disconnected");
            return;
        }
    }
}

void DeviceInput::handle(const SDL_Event& e, World& world, float scale) {
    InputSystem& input = world.input();
    UiSystem& ui = world.ui();
    using Action = UiSystem::PointerAction;
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // A held arrow keeps moving the focus, as it does in any menu.
            if (e.type == SDL_KEYDOWN && interface_ && navigate(world, e.key.keysym.sym, e.key.repeat != 0)) break;
            if (e.key.repeat != 0) break;
            if (const char* name = key_name(e.key.keysym.sym)) input.queue_key(name, e.type == SDL_KEYDOWN);
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) break;  // fingers arrive as touch events
            const bool down = e.type == SDL_MOUSEBUTTONDOWN;
            const char* key = mouse_key(e.button.button);
            if (relative_) {
                // While the mouse looks around, its buttons are the weapon's.
                if (key != nullptr) input.queue_key(key, down);
                break;
            }
            if (!down && key != nullptr && input.key_held(key)) input.queue_key(key, false);
            if (e.button.button != SDL_BUTTON_LEFT) break;
            const Vec2 p{static_cast<float>(e.button.x) * scale, static_cast<float>(e.button.y) * scale};
            mouse_down_ = down;
            if (down)
                pressed_ = Ref<Component>(ui.receiver_at(world, p));
            else
                pressed_ = nullptr;
            ui.queue_pointer(down ? Action::Down : Action::Up, p, UiSystem::kMousePointer);
            break;
        }
        case SDL_MOUSEMOTION: {
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            focus_shown_ = false;  // the mouse is pointing: no focus in the way
            if (relative_) {
                input.queue_motion("mouse_x", static_cast<float>(e.motion.xrel), Input::Device::Keyboard);
                input.queue_motion("mouse_y", static_cast<float>(e.motion.yrel), Input::Device::Keyboard);
            } else if (mouse_down_) {
                ui.queue_pointer(Action::Move,
                                 {static_cast<float>(e.motion.x) * scale, static_cast<float>(e.motion.y) * scale},
                                 UiSystem::kMousePointer);
            }
            break;
        }
        case SDL_MOUSEWHEEL:
            // The wheel says nothing about the device in use: it scrolls under a finger too.
            input.queue_motion("mouse_wheel", e.wheel.preciseY, input.last_device());
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: {
            focus_shown_ = false;
            // Finger coordinates are fractions of the window.
            const Vec2 canvas = ui.canvas_size(world);
            const Vec2 p{e.tfinger.x * canvas.x, e.tfinger.y * canvas.y};
            const int pointer = 1 + static_cast<int>(e.tfinger.fingerId % 16);
            const Action a = e.type == SDL_FINGERDOWN ? Action::Down
                             : e.type == SDL_FINGERUP ? Action::Up
                                                      : Action::Move;
            if (a == Action::Down) pressed_ = Ref<Component>(ui.receiver_at(world, p));
            if (a == Action::Up) pressed_ = nullptr;
            ui.queue_pointer(a, p, pointer);
            break;
        }
        case SDL_CONTROLLERDEVICEADDED: open_controller(e.cdevice.which); break;
        case SDL_CONTROLLERDEVICEREMOVED:
            close_controller(e.cdevice.which);
            // A stick held when the pad went away must not keep the diver moving.
            for (const InputName& n : input_names()) {
                if (n.kind == InputNameKind::PadAxis) input.set_source(n.name, 0.0f, Input::Device::Controller);
            }
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            // B let go lets the back key go too, wherever it was pressed.
            if (e.type == SDL_CONTROLLERBUTTONUP && e.cbutton.button == SDL_CONTROLLER_BUTTON_B &&
                input.key_held("pad_back")) {
                input.queue_key("pad_back", false, Input::Device::Controller);
            }
            if (interface_ && navigate_pad(world, e.cbutton.button, e.type == SDL_CONTROLLERBUTTONDOWN)) break;
            const char* sdl =
                SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(e.cbutton.button));
            const char* name = binding_name(InputNameKind::PadButton, sdl != nullptr ? sdl : "");
            if (name != nullptr) input.queue_key(name, e.type == SDL_CONTROLLERBUTTONDOWN, Input::Device::Controller);
            break;
        }
        case SDL_CONTROLLERAXISMOTION: {
            const char* sdl = SDL_GameControllerGetStringForAxis(static_cast<SDL_GameControllerAxis>(e.caxis.axis));
            const char* name = binding_name(InputNameKind::PadAxis, sdl != nullptr ? sdl : "");
            if (name != nullptr) input.set_source(name, stick_value(e.caxis.value), Input::Device::Controller);
            if (interface_) {
                navigate_stick(world, static_cast<SDL_GameControllerAxis>(e.caxis.axis), stick_value(e.caxis.value));
            }
            break;
        }
        default: break;
    }
}

void DeviceInput::end_frame(World& world, SDL_Window* window, bool focused) {
    InputSystem& input = world.input();
    // The mouse looks around while a level is played with the keyboard and mouse,
    // and is handed back whenever something covers the middle of the screen (a dialog).
    const Vec2 canvas = world.ui().canvas_size(world);
    // The touch look pad under the middle is part of the level view, not something over it.
    const GameObject* middle = world.ui().hit_test(world, canvas * 0.5f);
    const bool look_pad = middle != nullptr && middle->get_component<TouchPad>() != nullptr;
    bool camera = false;
    if (middle == nullptr || look_pad) {
        for (const auto& o : world.objects()) {
            const Camera* c = o->active_in_hierarchy() ? o->get_component<Camera>() : nullptr;
            if (c != nullptr && c->enabled() && c->targetTexture.empty()) {
                camera = true;
                break;
            }
        }
    }
    interface_ = !camera;
    const bool playing = focused && input.last_device() != Input::Device::Touch && !interface_;
    if (playing != relative_) {
        relative_ = playing;
        SDL_SetRelativeMouseMode(playing ? SDL_TRUE : SDL_FALSE);
        if (!playing) {
            for (const InputName& n : input_names()) {
                if (n.kind == InputNameKind::MouseButton && input.key_held(n.name)) input.queue_key(n.name, false);
            }
            int w = 0, h = 0;
            SDL_GetWindowSize(window, &w, &h);
            SDL_WarpMouseInWindow(window, w / 2, h / 2);
        }
    }
}

const Component* DeviceInput::pressed() const { return pressed_.get(); }

const Component* DeviceInput::focused(World& world) const {
    return focus_shown_ && interface_ ? world.ui().focus(world) : nullptr;
}

void DeviceInput::move(World& world, Vec2 direction, Input::Device device) {
    world.input().note_device(device);  // the device that steers the focus is the one that plays
    UiSystem& ui = world.ui();
    // Sideways on a slider slides it; the first move only shows where the focus is.
    const bool sideways = direction.y == 0.0f;
    if (!focus_shown_ || ui.focus(world) == nullptr) {
        ui.move_focus(world, {});
    } else if (!(sideways && ui.nudge_focus(world, direction.x))) {
        ui.move_focus(world, direction);
    }
    focus_shown_ = true;
}

void DeviceInput::press(World& world, Input::Device device) {
    if (!focus_shown_ || world.ui().focus(world) == nullptr) {
        move(world, {}, device);  // a press with nothing shown first shows the focus
        return;
    }
    world.input().note_device(device);
    world.ui().press_focus(world);
}

bool DeviceInput::navigate(World& world, SDL_Keycode key, bool repeat) {
    constexpr Input::Device kKeys = Input::Device::Keyboard;
    switch (key) {
        case SDLK_UP: move(world, {0, -1}, kKeys); return true;
        case SDLK_DOWN: move(world, {0, 1}, kKeys); return true;
        case SDLK_LEFT: move(world, {-1, 0}, kKeys); return true;
        case SDLK_RIGHT: move(world, {1, 0}, kKeys); return true;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            if (!repeat) press(world, kKeys);  // a held Enter presses once
            return true;
        default: return false;
    }
}

// Only presses are taken: a release always reaches the bindings too, so a button held
// in the hunt when a dialog opens is let go.
bool DeviceInput::navigate_pad(World& world, Uint8 button, bool down) {
    if (!down) return false;
    if (button == SDL_CONTROLLER_BUTTON_B) {
        // B backs out of a menu or a dialog, as the Back button does.
        world.input().queue_key("pad_back", true, Input::Device::Controller);
        return true;
    }
    constexpr Input::Device kPad = Input::Device::Controller;
    switch (button) {
        case SDL_CONTROLLER_BUTTON_DPAD_UP: move(world, {0, -1}, kPad); return true;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: move(world, {0, 1}, kPad); return true;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: move(world, {-1, 0}, kPad); return true;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: move(world, {1, 0}, kPad); return true;
        case SDL_CONTROLLER_BUTTON_A: press(world, kPad); return true;
        default: return false;
    }
}

void DeviceInput::navigate_stick(World& world, SDL_GameControllerAxis axis, float value) {
    if (axis != SDL_CONTROLLER_AXIS_LEFTX && axis != SDL_CONTROLLER_AXIS_LEFTY) return;
    float& held = axis == SDL_CONTROLLER_AXIS_LEFTX ? stick_.x : stick_.y;
    // One move a push: past 0.6 it moves, and only again once back under 0.3.
    if (std::fabs(value) < 0.3f) {
        held = 0.0f;
    } else if (std::fabs(value) > 0.6f && held == 0.0f) {
        held = std::copysign(1.0f, value);
        move(world, axis == SDL_CONTROLLER_AXIS_LEFTX ? Vec2{held, 0} : Vec2{0, held}, Input::Device::Controller);
    }
}

}  // namespace rh::sdl
