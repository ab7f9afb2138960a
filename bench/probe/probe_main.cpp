// One measured thing per process, for bench_process (which starts it) and for looking:
//   reefhunt_probe prepare DATA_DIR                 a store whose consent is answered
//   reefhunt_probe startup menu DATA_DIR [PNG]      the game started to its first menu frame
//   reefhunt_probe startup bare                     a bare window to its first swap
//   reefhunt_probe memory level N | baseline N | reference | bare
//   reefhunt_probe picture level N QUALITY PNG | baseline N PNG | reference PNG
// Results are "probe KEY VALUE" lines on standard output; "probe first_frame" is written
// the moment the first frame is finished, so a parent can time the start-up from outside.
#include <epoxy/gl.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/Game.hpp"
#include "engine/sdl/PngFile.hpp"
#include "engine/sdl/WindowBackend.hpp"
#include "probe/MemoryCensus.hpp"
#include "state/PrefKeys.hpp"
#include "views/BareWindow.hpp"
#include "views/LevelView.hpp"
#include "views/ModelBaseline.hpp"
#include "views/ReferenceScene.hpp"

namespace {

using Clock = std::chrono::steady_clock;
const Clock::time_point g_started = Clock::now();

constexpr int kWidth = 1280, kHeight = 720;
// Frames drawn before memory is counted: every program, label and target made.
constexpr int kFramesBeforeCensus = 60;

void say(const std::string& key, double value) {
    std::printf("probe %s %.6g\n", key.c_str(), value);
    std::fflush(stdout);
}

int fail(const std::string& why) {
    std::fprintf(stderr, "reefhunt_probe: %s\n", why.c_str());
    return 1;
}

double ms_since_start() { return std::chrono::duration<double, std::milli>(Clock::now() - g_started).count(); }

void say_all(const std::vector<rh::bench::MemoryFigure>& figures) {
    for (const auto& f : figures) say(f.name, f.value);
}

void census(const std::vector<std::string>& clip_names = {}) {
    say_all(rh::bench::gl_storage());
    say_all(rh::bench::clip_storage(clip_names));
    say_all(rh::bench::resident_memory());
}

std::vector<std::string> clip_names(const rh::Game& game) {
    std::vector<std::string> names;
    for (const auto& [name, length] : game.content().settings.sounds) names.push_back(name);
    return names;
}

rh::Result<std::unique_ptr<rh::Game>> menu_game(const std::string& data_dir) {
    rh::GameConfig config;
    config.data_dir = data_dir;
    config.start_scene = "Menu";
    config.with_sound = true;  // as the windowed game starts
    config.offline = true;
    return rh::Game::create(config);
}

int prepare(const std::string& data_dir) {
    auto created = menu_game(data_dir);
    if (!created) return fail(created.failure().message);
    // Consent answered on an earlier launch, so the menu is the first screen.
    created.value()->prefs().set_int(rh::PrefKeys::ConsentValue.name, 2);
    created.value()->prefs().set_int(rh::PrefKeys::GDRPEnable.name, 1);
    return 0;
}

// As the game's own start: the window, the game, the first scene, the first frame.
int startup_menu(const std::string& data_dir, const std::string& picture) {
    std::string error;
    auto window = rh::sdl::open_window({false, false, false}, error);
    if (!window) return fail(error);
    auto created = menu_game(data_dir);
    if (!created) return fail(created.failure().message);
    const std::unique_ptr<rh::Game> game = created.take();
    if (auto started = game->start(); !started) return fail(started.failure().message);
    game->set_presenter(window.get());
    game->frame();
    glFinish();
    say("first_frame", ms_since_start());
    if (!picture.empty() && !game->screenshot(picture, error)) return fail(error);
    game->set_presenter(nullptr);
    return 0;
}

int startup_bare() {
    std::string error;
    auto window = reference::BareWindow::open("Bare window", kWidth, kHeight, error);
    if (!window) return fail(error);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    window->swap();
    glFinish();
    say("first_frame", ms_since_start());
    return 0;
}

int level_number(const std::string& arg) {
    const int n = std::atoi(arg.c_str());
    return n >= 1 && n <= rh::bench::shipped_level_count() ? n : 0;
}

const rh::bench::PlayerQuality* quality_named(const std::string& name) {
    for (const auto& q : rh::bench::kPlayerQualities) {
        if (name == q.name) return &q;
    }
    return nullptr;
}

// Draws frames with draw, then either counts memory or writes the last frame (drawn, not yet swapped).
int measure(const std::function<void()>& frame, const std::function<void()>& draw, const std::string& picture,
            const std::vector<std::string>& clips = {}) {
    for (int i = 0; i < kFramesBeforeCensus; ++i) frame();
    if (picture.empty()) {
        census(clips);
        return 0;
    }
    draw();
    std::string error;
    return rh::sdl::write_framebuffer_png(picture, kWidth, kHeight, error) ? 0 : fail(error);
}

int level(int n, const rh::bench::PlayerQuality& quality, const std::string& picture) {
    rh::bench::LevelView view(n);
    if (!view.is_open()) return fail(view.error());
    view.set_quality(quality);
    if (picture.empty()) return measure([&] { view.frame(); }, [] {}, {}, clip_names(view.game()));
    for (int i = 0; i < kFramesBeforeCensus; ++i) view.frame();
    std::string error;
    return view.game().screenshot(picture, error) ? 0 : fail(error);
}

int baseline(int n, const std::string& picture) {
    std::string error;
    auto world = rh::bench::level_at_start(n, false);
    auto b = rh::bench::ModelBaseline::open(world->game().world(), error);
    if (!b) return fail(error);
    world.reset();
    return measure([&] { b->frame(); }, [&] { b->draw(); }, picture);
}

int reference_scene(const std::string& picture) {
    std::string error;
    auto scene = reference::ReferenceScene::open(error);
    if (!scene) return fail(error);
    return measure([&] { scene->frame(); }, [&] { scene->draw(); }, picture);
}

int bare(const std::string& picture) {
    std::string error;
    auto window = reference::BareWindow::open("Bare window", kWidth, kHeight, error);
    if (!window) return fail(error);
    auto clear = [] {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    };
    return measure([&] { clear(), window->swap(); }, clear, picture);
}

int usage() {
    return fail(
        "usage: reefhunt_probe prepare DIR | startup menu DIR [PNG] | startup bare | "
        "memory (level N | baseline N | reference | bare) | "
        "picture (level N QUALITY PNG | baseline N PNG | reference PNG)");
}

// The scene named by args (after "memory" or "picture"), measured or pictured.
int scene(const std::vector<std::string>& a, bool pictured) {
    const std::size_t with_picture = pictured ? 1 : 0;
    const std::string picture = pictured && !a.empty() ? a.back() : std::string{};
    if (a.size() == 1 + with_picture && a[0] == "reference") return reference_scene(picture);
    if (a.size() == 1 + with_picture && a[0] == "bare") return bare(picture);
    if (a.size() == 2 + with_picture && a[0] == "baseline" && level_number(a[1]) > 0) {
        return baseline(level_number(a[1]), picture);
    }
    const std::size_t quality_arg = pictured ? 1 : 0;
    if (a.size() == 2 + quality_arg + with_picture && a[0] == "level" && level_number(a[1]) > 0) {
        const auto* quality = pictured ? quality_named(a[2]) : &rh::bench::kPlayerQualities[1];
        return quality != nullptr ? level(level_number(a[1]), *quality, picture) : usage();
    }
    return usage();
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty()) return usage();
    const std::vector<std::string> rest(args.begin() + 1, args.end());
    if (args[0] == "prepare" && rest.size() == 1) return prepare(rest[0]);
    if (args[0] == "startup" && !rest.empty() && rest[0] == "menu" && (rest.size() == 2 || rest.size() == 3)) {
        return startup_menu(rest[1], rest.size() == 3 ? rest[2] : std::string{});
    }
    if (args[0] == "startup" && rest.size() == 1 && rest[0] == "bare") return startup_bare();
    if (args[0] == "memory") return scene(rest, false);
    if (args[0] == "picture") return scene(rest, true);
    return usage();
}
