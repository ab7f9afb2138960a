#pragma once
// The windowed backend behind the Presenter interface: SDL window, real input
// devices, the OpenGL renderer of the world and its user interface.
#include <memory>
#include <string>

#include "engine/Presenter.hpp"

namespace rh::sdl {

struct BackendOptions {
    bool show_fps = false;      // frames per second and the frame-time split, once a second
    bool hidden = false;        // no window on screen (screenshots under a virtual display)
    bool free_running = false;  // never wait for the vertical blank (scripts, screenshots, benchmarks)
    // Seconds each shown frame lasts at least, 0 for none: the bot steps fixed frames and is
    // watched at real speed, whatever the display's refresh or a missing vertical blank.
    double frame_pace = 0.0;
    // The world sees the headless screen (1920 × 1080 at 480 dpi) whatever the window: the
    // bot's play, worked out in screen pixels, then goes exactly as it does headless.
    bool headless_screen = false;
};

// nullptr with a one-line reason when no window with OpenGL 3.3 can be opened.
std::unique_ptr<Presenter> open_window(const BackendOptions& options, std::string& error);

// True when a display server is reachable (DISPLAY or WAYLAND_DISPLAY is set).
bool display_present();

}  // namespace rh::sdl
