/*
 * Brings up SDL video, a window and an OpenGL context in that order, noting each stage in the
 * object as it succeeds. When a stage fails, open() returns nullptr and the destructor undoes just
 * the stages reached, in reverse.
 */
#include "views/BareWindow.hpp"

#include <SDL.h>

namespace reference {

std::unique_ptr<BareWindow> BareWindow::open(const char* title, int width, int height, std::string& error) {
    std::unique_ptr<BareWindow> w(new BareWindow());
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("no SDL video: ") + SDL_GetError();
        return nullptr;
    }
    w->video_started_ = true;
    // Attributes count only for windows and contexts created afterwards, so they come before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    w->window_ =
        SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, SDL_WINDOW_OPENGL);
    if (w->window_ == nullptr) {
        error = std::string("no window: ") + SDL_GetError();
        return nullptr;
    }
    w->context_ = SDL_GL_CreateContext(w->window_);
    if (w->context_ == nullptr) {
        error = std::string("no OpenGL 3.3 context: ") + SDL_GetError();
        return nullptr;
    }
    // Asks for swaps that do not wait for the display's refresh; this acts on the current context,
    // which is the one just created.
    SDL_GL_SetSwapInterval(0);
    return w;
}

BareWindow::~BareWindow() {
    if (context_ != nullptr) SDL_GL_DeleteContext(context_);
    if (window_ != nullptr) SDL_DestroyWindow(window_);
    if (video_started_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void BareWindow::swap() {
    SDL_GL_SwapWindow(window_);
    SDL_PumpEvents();
}

}  // namespace reference
