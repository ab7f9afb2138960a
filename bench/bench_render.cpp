// The windowed renderer against a minimal one drawing the same models, the
// start-up to the first menu frame against a bare SDL GL window's first swap,
// and the renderer's heap allocations per steady frame. Needs a display
// (./scripts/bench runs under Xvfb with software GL when there is none).
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <chrono>
#include <memory>
#include <string>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "app/Game.hpp"
#include "engine/sdl/GlObjects.hpp"
#include "state/PrefKeys.hpp"
#include "engine/sdl/MeshLibrary.hpp"
#include "engine/sdl/SdlWindow.hpp"
#include "engine/sdl/WindowBackend.hpp"
#include "platform/Camera.hpp"
#include "engine/Quality.hpp"
#include "platform/Quality.hpp"
#include "platform/Render.hpp"
#include "platform/Scene.hpp"
#include "support/AllocationCounter.hpp"
#include "support/LevelFixture.hpp"

namespace {

constexpr int kFish = 60;
constexpr const char* kKinds[] = {"shark", "baracuda", "mantaray", "sunfish", "tunafish",
                                  "stonefish", "napolean", "bluetang", "eel"};

// Sixty fish spread in front of the diver, every kind.
void school_in_view() {
    for (int i = 0; i < kFish; ++i) {
        rh::GameObject& fish = rh::create_object("BenchFish");
        fish.transform().set_position({-9.0f + 2.0f * static_cast<float>(i % 10), -6.0f + static_cast<float>(i / 10),
                                       9.0f + 2.5f * static_cast<float>(i % 7)});
        fish.transform().set_euler_angles({0.0f, 30.0f * static_cast<float>(i), 0.0f});
        rh::MeshRenderer& r = fish.add_component<rh::MeshRenderer>();
        r.mesh = std::string("fish/") + kKinds[i % 9];
    }
}

// The game in the level, hunting, with the fish added, drawn by the real renderer.
struct RenderedLevel {
    std::unique_ptr<rh::Presenter> window;
    std::unique_ptr<rh::test::LevelFixture> level;
    std::string error;

    explicit RenderedLevel(int quality_level) {
        window = rh::sdl::open_window({false, false, true}, error);
        if (!window) return;
        level = std::make_unique<rh::test::LevelFixture>();
        level->game().set_presenter(window.get());
        level->start_hunting();
        school_in_view();
        rh::QualitySettings::set_level(quality_level, false);
        rh::QualitySettings::set_vsync_count(0);
        level->seconds(1.0);
    }
    ~RenderedLevel() {
        if (level) level->game().set_presenter(nullptr);
        level.reset();
        rh::reset_quality();
    }
};

void BM_RenderLevel(benchmark::State& state) {
    RenderedLevel scene(static_cast<int>(state.range(0)));
    if (!scene.window) {
        state.SkipWithError(scene.error.c_str());
        return;
    }
    for (auto _ : state) scene.level->game().frame();
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RenderLevel)->Arg(1)->Arg(3)->Arg(5)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();

// The same models with one plain shader: no fog, caustics, effects or user interface.
void BM_RenderBaseline(benchmark::State& state) {
    std::string error;
    auto window = rh::sdl::SdlWindow::open({1280, 720, false}, error);
    if (!window) {
        state.SkipWithError(error.c_str());
        return;
    }
    window->set_vsync(0);
    rh::test::LevelFixture level;
    level.start_hunting();
    school_in_view();
    rh::sdl::MeshLibrary meshes;
    meshes.build();
    const char* vs = R"(
layout(location = 0) in vec3 a_pos;
layout(location = 2) in vec3 a_color;
uniform mat4 u_mvp;
out vec3 v_color;
void main() { v_color = a_color; gl_Position = u_mvp * vec4(a_pos, 1.0); }
)";
    const char* fs = R"(
in vec3 v_color;
out vec4 o_color;
void main() { o_color = vec4(v_color, 1.0); }
)";
    rh::sdl::GlProgram program = rh::sdl::build_program(vs, fs, error);
    const GLint mvp_u = glGetUniformLocation(program.get(), "u_mvp");
    struct Item {
        const rh::sdl::MeshRange* mesh;
        glm::mat4 model;
    };
    std::vector<Item> items;
    glm::mat4 view_proj(1.0f);
    for (const auto& o : level.game().world().objects()) {
        if (!o->active_in_hierarchy()) continue;
        const glm::mat4 pose =
            glm::translate(glm::mat4(1.0f), o->transform().position()) * glm::mat4_cast(o->transform().rotation());
        if (const auto* r = o->get_component<rh::MeshRenderer>(); r != nullptr && r->layer == 0) {
            if (const auto* m = meshes.find(r->mesh)) {
                items.push_back({m, rh::sdl::drawn_long(glm::scale(pose, o->transform().local_scale()), *m, r->length)});
            }
        }
        if (o->name() == "MainCamera") {
            view_proj = glm::perspectiveLH_NO(glm::radians(75.0f), 1280.0f / 720.0f, 0.05f, 220.0f) * glm::inverse(pose);
        }
    }
    glEnable(GL_DEPTH_TEST);
    for (auto _ : state) {
        glViewport(0, 0, window->pixel_width(), window->pixel_height());
        glClearColor(0.05f, 0.3f, 0.4f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glUseProgram(program.get());
        meshes.bind();
        for (const Item& item : items) {
            const glm::mat4 mvp = view_proj * item.model;
            glUniformMatrix4fv(mvp_u, 1, GL_FALSE, glm::value_ptr(mvp));
            glDrawArrays(GL_TRIANGLES, item.mesh->first, item.mesh->count);
        }
        window->swap();
        SDL_PumpEvents();
    }
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["models"] = static_cast<double>(items.size());
}
BENCHMARK(BM_RenderBaseline)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();

// Heap allocations the renderer and the frame make in steady play, per frame.
void BM_SteadyFrameAllocations(benchmark::State& state) {
    RenderedLevel scene(3);
    if (!scene.window) {
        state.SkipWithError(scene.error.c_str());
        return;
    }
    // The frame's own logic is counted by the headless allocation test; here only the window's part.
    rh::Game& game = scene.level->game();
    game.set_presenter(nullptr);
    long frames = 0, allocations = 0;
    for (auto _ : state) {
        rh::test::start_counting();
        scene.window->poll(game.world());
        rh::test::stop_counting();
        allocations += rh::test::allocations();
        game.frame();
        rh::test::start_counting();
        scene.window->present(game.world());
        rh::test::stop_counting();
        allocations += rh::test::allocations();
        ++frames;
    }
    state.counters["renderer_allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
}
BENCHMARK(BM_SteadyFrameAllocations)->Unit(benchmark::kMillisecond)->Iterations(300);

double seconds_since(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Start-up to the first drawn menu frame, splash and consent skipped.
void BM_StartupToMenuFrame(benchmark::State& state) {
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        std::string error;
        auto window = rh::sdl::open_window({false, false, true}, error);
        if (!window) {
            state.SkipWithError(error.c_str());
            return;
        }
        rh::test::TempDir dir;
        rh::GameConfig config;
        config.data_dir = dir.path().string();
        config.start_scene = "Menu";
        config.with_sound = true;  // as the windowed game starts
        auto created = rh::Game::create(config);
        if (!created) {
            state.SkipWithError(created.failure().message.c_str());
            return;
        }
        const std::unique_ptr<rh::Game> game = created.take();
        // Consent answered on an earlier launch, so the menu is the first screen.
        game->prefs().set_int(rh::PrefKeys::ConsentValue.name, 2);
        game->prefs().set_int(rh::PrefKeys::GDRPEnable.name, 1);
        game->set_presenter(window.get());
        if (!game->start()) return;
        game->frame();
        glFinish();
        state.SetIterationTime(seconds_since(start));
        game->set_presenter(nullptr);
    }
}
// Both start-ups are timed to their first picture; closing the window again is not start-up.
BENCHMARK(BM_StartupToMenuFrame)->Unit(benchmark::kMillisecond)->Iterations(5)->UseManualTime();

// A bare SDL GL window's first swap, the yardstick for the start-up above.
void BM_BareWindowFirstSwap(benchmark::State& state) {
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        std::string error;
        auto window = rh::sdl::SdlWindow::open({1280, 720, false}, error);
        if (!window) {
            state.SkipWithError(error.c_str());
            return;
        }
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        window->swap();
        glFinish();
        state.SetIterationTime(seconds_since(start));
    }
}
BENCHMARK(BM_BareWindowFirstSwap)->Unit(benchmark::kMillisecond)->Iterations(5)->UseManualTime();

}  // namespace
