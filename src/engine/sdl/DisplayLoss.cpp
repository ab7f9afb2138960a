#include "engine/sdl/DisplayLoss.hpp"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>

#include <atomic>

namespace rh::sdl {

namespace {

std::atomic<bool> g_lost{false};

// Xlib calls this on the thread whose request found the connection broken, then the exit
// handler below instead of exit(): the connection is marked dead, later calls on it return
// at once, and the frame loop sees the loss.
int on_io_error(Display*) {
    g_lost.store(true);
    return 0;
}

void on_io_error_exit(Display*, void*) {}

}  // namespace

void watch_display(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (window == nullptr || SDL_GetWindowWMInfo(window, &info) != SDL_TRUE) return;
    if (info.subsystem != SDL_SYSWM_X11 || info.info.x11.display == nullptr) return;
    XSetIOErrorHandler(&on_io_error);
    XSetIOErrorExitHandler(info.info.x11.display, &on_io_error_exit, nullptr);
}

bool display_lost() { return g_lost.load(); }

}  // namespace rh::sdl
