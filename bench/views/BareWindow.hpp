#pragma once
// An SDL window with an OpenGL 3.3 core context and nothing else, opened with SDL
// alone: the start-up and memory yardstick, and the reference scene's window.
#include <memory>
#include <string>

#include "views/GlSurface.hpp"

namespace reference {

class BareWindow {
public:
    // nullptr with a reason when SDL, the window or the context cannot be had.
    static std::unique_ptr<BareWindow> open(const char* title, int width, int height, std::string& error);
    ~BareWindow();
    BareWindow(const BareWindow&) = delete;
    BareWindow& operator=(const BareWindow&) = delete;

    void swap();  // and takes the window's events, as any program must
    GlSurface surface() const { return {window_, context_}; }

private:
    BareWindow() = default;
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    bool video_started_ = false;
};

}  // namespace reference
