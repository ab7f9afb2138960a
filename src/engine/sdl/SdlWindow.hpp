#pragma once
// The SDL window and its OpenGL 3.3 core context, owned together.
#include <memory>
#include <string>

struct SDL_Window;

namespace rh::sdl {

struct WindowOptions {
    int width = 1280;
    int height = 720;
    bool hidden = false;  // nothing on screen: screenshots and benchmarks
};

class SdlWindow {
public:
    // nullptr with a message when SDL, the window or a 3.3 context cannot be had.
    static std::unique_ptr<SdlWindow> open(const WindowOptions& options, std::string& error);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    SDL_Window* handle() const { return window_; }
    // Pixels of the drawable (at least 1 × 1, even minimised).
    int pixel_width() const;
    int pixel_height() const;
    float dpi() const;  // of the display the window is on; 96 when unknown
    void swap();
    // 0 off, 1 on; a driver that refuses keeps what it has.
    void set_vsync(int interval);
    void toggle_fullscreen();
    bool fullscreen() const { return fullscreen_; }
    const std::string& driver() const { return driver_; }

private:
    SdlWindow() = default;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool video_started_ = false;
    bool fullscreen_ = false;
    int vsync_ = -1;
    std::string driver_;
};

}  // namespace rh::sdl
