// The game's rendering of every shipped level, as a player sees it when the hunt starts,
// at each quality of the settings dialog, against two yardsticks drawn by turns with it,
// frame for frame: a minimal renderer drawing the same models, and a reference scene
// written apart from the game. Drawn by turns, all three meet the same load, so their
// ratios hold on a machine that is busy with something else. And the renderer's heap
// allocations per steady frame. Needs a display 3 × 1280 pixels wide for the three windows
// side by side (./scripts/bench starts one under Xvfb with software GL and prints the table).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

#include "support/AllocationCounter.hpp"
#include "views/BareWindow.hpp"
#include "views/LevelView.hpp"
#include "views/ModelBaseline.hpp"
#include "views/ReferenceScene.hpp"

namespace {

using rh::bench::kPlayerQualities;
using rh::bench::LevelView;
using Clock = std::chrono::steady_clock;

constexpr double kMinSeconds = 1.0;
constexpr int kWarmFrames = 10;  // a new quality's targets and programs are made on its first frames
constexpr int kWindowWidth = 1280;

// A window partly covered or off the screen shows less of its picture, for less.
void warn_if_overlapping() {
    static bool warned = false;
    SDL_Rect screen{};
    if (warned || SDL_GetDisplayBounds(0, &screen) != 0 || screen.w >= 3 * kWindowWidth) return;
    warned = true;
    std::fprintf(stderr,
                 "bench_render: the display is %d pixels wide, less than three windows side by side: "
                 "the figures are not comparable with a run on a wide one\n",
                 screen.w);
}

// A level in the game's window, the minimal renderer of the models it shows at the start,
// and the reference scene, each in a window and context of its own.
struct Trio {
    std::unique_ptr<LevelView> game;
    std::unique_ptr<rh::bench::ModelBaseline> minimal;
    std::unique_ptr<reference::ReferenceScene> reference;
    std::string error;

    explicit Trio(int level) : game(std::make_unique<LevelView>(level)) {
        if (!game->is_open()) {
            error = game->error();
            return;
        }
        minimal = rh::bench::ModelBaseline::open(game->game().world(), error);
        if (minimal) reference = reference::ReferenceScene::open(error);
        if (!reference) return;
        game->surface().place(0, kWindowWidth);
        minimal->surface().place(1, kWindowWidth);
        reference->surface().place(2, kWindowWidth);
        warn_if_overlapping();
        for (int i = 0; i < kWarmFrames; ++i) minimal->frame(), reference->frame();
    }
    ~Trio() {
        reference.reset();  // each makes its own context current as it goes
        minimal.reset();
        game.reset();
    }
    Trio(const Trio&) = delete;
    Trio& operator=(const Trio&) = delete;
    bool ready() const { return reference != nullptr; }
};

// Google Benchmark calls a benchmark several times while it finds its iteration count,
// and a level's three qualities follow each other: they all draw in the same windows.
std::unique_ptr<Trio> g_trio;

Trio& trio_of(int level) {
    if (!g_trio || !g_trio->game || g_trio->game->level() != level) {
        g_trio.reset();
        g_trio = std::make_unique<Trio>(level);
    }
    return *g_trio;
}

// Seconds one frame takes, from its start until the picture is finished.
template <typename Frame>
double timed(const reference::GlSurface& surface, Frame frame) {
    const auto start = Clock::now();
    surface.make_current();
    frame();
    glFinish();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

void BM_RenderLevel(benchmark::State& state, int level, int quality) {
    Trio& trio = trio_of(level);
    if (!trio.ready()) {
        state.SkipWithError(trio.error.c_str());
        return;
    }
    LevelView& game = *trio.game;
    game.surface().make_current();
    game.set_quality(kPlayerQualities[quality]);
    for (int i = 0; i < kWarmFrames; ++i) game.frame();
    double game_s = 0, minimal_s = 0, reference_s = 0;
    for (auto _ : state) {
        game_s += timed(game.surface(), [&] { game.frame(); });
        minimal_s += timed(trio.minimal->surface(), [&] { trio.minimal->frame(); });
        reference_s += timed(trio.reference->surface(), [&] { trio.reference->frame(); });
    }
    const auto frames = static_cast<double>(state.iterations());
    state.counters["fps"] = frames / game_s;
    state.counters["minimal_fps"] = frames / minimal_s;
    state.counters["reference_fps"] = frames / reference_s;
    state.counters["x_minimal"] = minimal_s / game_s;
    state.counters["x_reference"] = reference_s / game_s;
    state.counters["models"] = static_cast<double>(trio.minimal->models());
}

const bool g_registered = [] {
    for (int level = 1; level <= rh::bench::shipped_level_count(); ++level) {
        for (int q = 0; q < 3; ++q) {
            const std::string name = "RenderLevel/" + std::to_string(level) + "/" + kPlayerQualities[q].name;
            benchmark::RegisterBenchmark(name.c_str(), BM_RenderLevel, level, q)
                ->Unit(benchmark::kMillisecond)
                ->MinTime(kMinSeconds)
                ->UseRealTime();
        }
    }
    return true;
}();

// Heap allocations the renderer and the frame make in steady play, per frame.
void BM_SteadyFrameAllocations(benchmark::State& state) {
    g_trio.reset();
    LevelView view(1);
    if (!view.is_open()) {
        state.SkipWithError(view.error().c_str());
        return;
    }
    // The frame's own logic is counted by the headless allocation test; here only the window's part.
    rh::Game& game = view.game();
    game.set_presenter(nullptr);
    long frames = 0, allocations = 0;
    for (auto _ : state) {
        rh::test::start_counting();
        view.window().poll(game.world());
        rh::test::stop_counting();
        allocations += rh::test::allocations();
        game.frame();
        rh::test::start_counting();
        view.window().present(game.world());
        rh::test::stop_counting();
        allocations += rh::test::allocations();
        ++frames;
    }
    game.set_presenter(&view.window());
    state.counters["renderer_allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
}
BENCHMARK(BM_SteadyFrameAllocations)->Unit(benchmark::kMillisecond)->Iterations(300);

// The GL the figures were drawn with, for the report.
void note_renderer() {
    std::string error;
    const auto window = reference::BareWindow::open("GL", 64, 64, error);
    const auto* name = window ? reinterpret_cast<const char*>(glGetString(GL_RENDERER)) : nullptr;
    benchmark::AddCustomContext("gl_renderer", name != nullptr ? name : "none (" + error + ")");
}

}  // namespace

// The last level's windows close before the process's own statics go.
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    note_renderer();
    benchmark::RunSpecifiedBenchmarks();
    g_trio.reset();
    benchmark::Shutdown();
    return 0;
}
