#pragma once
// A window and its GL context, for drawing in several windows by turns: each turn makes
// its own context current first. Windows placed side by side, none covering another, so
// each pays the same to show its picture.
#include <SDL.h>

namespace reference {

struct GlSurface {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;

    static GlSurface current() { return {SDL_GL_GetCurrentWindow(), SDL_GL_GetCurrentContext()}; }
    void make_current() const {
        if (window != nullptr && context != nullptr) SDL_GL_MakeCurrent(window, context);
    }
    // The slot-th place from the left of the screen, a window's width apart.
    void place(int slot, int width) const {
        if (window != nullptr) SDL_SetWindowPosition(window, slot * width, 0);
    }
};

}  // namespace reference
