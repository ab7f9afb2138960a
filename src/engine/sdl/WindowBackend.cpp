#include "engine/sdl/WindowBackend.hpp"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <thread>

#include "engine/World.hpp"
#include "engine/sdl/AudioMixer.hpp"
#include "engine/sdl/DeviceInput.hpp"
#include "engine/sdl/DisplayLoss.hpp"
#include "engine/sdl/PngFile.hpp"
#include "engine/sdl/SceneRenderer.hpp"
#include "engine/sdl/SdlWindow.hpp"
#include "engine/sdl/UiPainter.hpp"
#include "engine/sdl/VideoLayer.hpp"
#include "platform/Log.hpp"
#include "platform/Quality.hpp"

namespace rh::sdl {

namespace {

using Clock = std::chrono::steady_clock;

double ms_between(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double, std::milli>(b - a).count();
}

// The layout is made for 640 × 360 units: the shorter side keeps its units and
// the longer one grows, so anchors hold at any window shape.
// A stand-in screen instead gives the world the headless screen's size and density (the
// same 640 × 360 units), so touches the bot makes in units land exactly as they do headless.
void fit_screen(World& world, int width, int height, bool stand_in) {
    ScreenInfo& s = world.screen();
    if (stand_in) {
        s = ScreenInfo{};
        return;
    }
    s.width = width;
    s.height = height;
    const float density = std::min(static_cast<float>(width) / 640.0f, static_cast<float>(height) / 360.0f);
    s.dpi = 160.0f * std::max(density, 0.05f);
}

class WindowPresenter : public Presenter {
public:
    WindowPresenter(std::unique_ptr<SdlWindow> window, const BackendOptions& options)
        : window_(std::move(window)), options_(options) {}

    bool init(std::string& error) {
        if (!painter_.init(error) || !scene_.init(error)) return false;
        last_stats_ = Clock::now();
        return true;
    }

    void poll(World& world) override {
        if (display_lost()) return;
        const auto start = Clock::now();
        apply_quality();
        int ww = 0, wh = 0;
        SDL_GetWindowSize(window_->handle(), &ww, &wh);
        fit_screen(world, window_->pixel_width(), window_->pixel_height(), options_.headless_screen);
        // Window coordinates to canvas units (the drawable may have more pixels than the window).
        const ScreenInfo& screen = world.screen();
        const float per_unit = static_cast<float>(window_->pixel_width()) * screen.dpi / 160.0f /
                               static_cast<float>(std::max(screen.width, 1));
        const float scale =
            ww > 0 ? static_cast<float>(window_->pixel_width()) / static_cast<float>(ww) / per_unit : 1.0f / per_unit;
        SDL_Event e;
        while (SDL_PollEvent(&e) != 0) {
            if (e.type == SDL_QUIT) close_requested_ = true;
            if (e.type == SDL_WINDOWEVENT) {
                if (e.window.event == SDL_WINDOWEVENT_CLOSE) close_requested_ = true;
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) focused_ = false;
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) focused_ = true;
                if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) minimised_ = true;
                if (e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_SHOWN) {
                    minimised_ = false;
                }
            }
            if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F11 && e.key.repeat == 0) {
                window_->toggle_fullscreen();
                continue;
            }
            input_.handle(e, world, scale);
        }
        input_.end_frame(world, window_->handle(), focused_ || options_.hidden);
        logic_start_ = Clock::now();
        poll_ms_ += ms_between(start, logic_start_);
    }

    bool close_requested() const override { return close_requested_ || display_lost(); }
    bool display_lost() const override { return sdl::display_lost(); }
    void release_world() override {
        released_ = true;
        if (audio_) audio_->close();
    }
    bool mouse_looks_around() const override { return input_.mouse_looks_around(); }

    void present(World& world) override {
        if (display_lost()) return;
        const auto render_start = Clock::now();
        logic_ms_ += ms_between(logic_start_, render_start);
        // The sound device opens once the first frame is out: the first picture waits for
        // nothing it does not show, and a sound of the first frame starts with the second.
        if (!audio_ && frames_drawn_ > 0 && !released_) audio_.emplace(output_for(options_.hidden));
        if (audio_) audio_->update(world, world.unscaled_delta_time());
        if (!frame_due(render_start)) return;
        // A minimised window draws nothing, but the game goes on.
        if (minimised_ && !options_.hidden) {
            SDL_Delay(10);
            wait_for_frame_time();
            return;
        }
        draw(world);
        const auto swap_start = Clock::now();
        window_->swap();
        ++frames_drawn_;
        const auto end = Clock::now();
        render_ms_ += ms_between(render_start, swap_start);
        swap_ms_ += ms_between(swap_start, end);
        ++frames_;
        if (options_.show_fps && ms_between(last_stats_, end) >= 1000.0) print_stats(end);
        wait_for_frame_time();
    }

    bool screenshot(World& world, const std::string& file, std::string& error) override {
        if (display_lost()) {
            error = "the display went away";
            return false;
        }
        draw(world);
        return write_framebuffer_png(file, window_->pixel_width(), window_->pixel_height(), error);
    }

private:
    // Paced frames keep the game at real speed: a frame that is early waits for its time, a
    // frame that is late is not drawn (at most a few in a row) so the ones after catch up, and
    // a debt too large to make up is forgiven.
    bool frame_due(Clock::time_point now) {
        if (options_.frame_pace <= 0.0) return true;
        const auto step =
            std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(options_.frame_pace));
        next_frame_ = next_frame_ == Clock::time_point{} ? now + step : next_frame_ + step;
        if (now > next_frame_ + std::chrono::milliseconds(250)) next_frame_ = now;
        if (now > next_frame_ && skipped_ < kMaxSkipped) {
            ++skipped_;
            return false;
        }
        skipped_ = 0;
        return true;
    }
    void wait_for_frame_time() const {
        if (options_.frame_pace > 0.0 && next_frame_ > Clock::now()) std::this_thread::sleep_until(next_frame_);
    }

    // A change from the settings dialog takes effect with the next frame.
    void apply_quality() {
        const int level = QualitySettings::level(), vsync = QualitySettings::vsync_count();
        if (level == quality_level_ && vsync == vsync_) return;
        quality_level_ = level;
        vsync_ = vsync;
        scene_.set_quality(quality_for_level(level));
        window_->set_vsync(QualitySettings::vsync_count() > 0 && !options_.free_running ? 1 : 0);
    }

    void draw(World& world) {
        const int w = window_->pixel_width(), h = window_->pixel_height();
        painter_.prepare(world);
        const bool drew =
            scene_.draw(world, w, h, static_cast<float>(world.time()), QualitySettings::antialiasing(), painter_);
        glViewport(0, 0, w, h);
        if (!drew) {
            glClearColor(0.0f, 0.06f, 0.12f, 1.0f);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        }
        painter_.draw(world, w, h, input_.pressed(), input_.focused(world), scene_);
        video_.draw(world, painter_, w, h);
    }

    void print_stats(Clock::time_point now) {
        const double n = frames_ > 0 ? static_cast<double>(frames_) : 1.0;
        std::printf("fps %.1f | logic %.2f ms | render %.2f ms | swap %.2f ms | events %.2f ms\n",
                    frames_ * 1000.0 / ms_between(last_stats_, now), logic_ms_ / n, render_ms_ / n, swap_ms_ / n,
                    poll_ms_ / n);
        std::fflush(stdout);
        frames_ = 0;
        logic_ms_ = render_ms_ = swap_ms_ = poll_ms_ = 0;
        last_stats_ = now;
    }

    std::unique_ptr<SdlWindow> window_;
    BackendOptions options_;
    DeviceInput input_;
    std::optional<AudioMixer> audio_;
    bool released_ = false;
    long frames_drawn_ = 0;
    SceneRenderer scene_;
    UiPainter painter_;
    VideoLayer video_;
    bool close_requested_ = false;
    bool focused_ = true;
    bool minimised_ = false;
    int quality_level_ = -1, vsync_ = -1;
    static constexpr int kMaxSkipped = 3;
    Clock::time_point logic_start_{}, last_stats_{}, next_frame_{};
    int skipped_ = 0;
    double logic_ms_ = 0, render_ms_ = 0, swap_ms_ = 0, poll_ms_ = 0;
    int frames_ = 0;
};

}  // namespace

bool display_present() {
    const char* x = std::getenv("DISPLAY");
    const char* wl = std::getenv("WAYLAND_DISPLAY");
    return (x != nullptr && *x != '\0') || (wl != nullptr && *wl != '\0');
}

std::unique_ptr<Presenter> open_window(const BackendOptions& options, std::string& error) {
    WindowOptions wo;
    wo.hidden = options.hidden;
    auto window = SdlWindow::open(wo, error);
    if (!window) return nullptr;
    auto presenter = std::make_unique<WindowPresenter>(std::move(window), options);
    if (!presenter->init(error)) return nullptr;
    return presenter;
}

}  // namespace rh::sdl
