#pragma once
// The display server going away (killed, a remote session cut) ends the game through its
// normal quit instead of Xlib's exit(), which would run static destructors while the audio
// thread still mixes. Once lost, nothing may talk to the display again.
struct SDL_Window;

namespace rh::sdl {

// Watches the display connection of window (X11 only; other drivers report nothing).
void watch_display(SDL_Window* window);

// True once the connection to the display server is broken.
bool display_lost();

}  // namespace rh::sdl
