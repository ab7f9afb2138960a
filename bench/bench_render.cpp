// The game's rendering of every shipped level, as a player sees it when the hunt starts,
// at each quality of the settings dialog, against two yardsticks measured in the same run
// beside it: a minimal renderer drawing the same models, and a reference scene written
// apart from the game. And the renderer's heap allocations per steady frame. Needs a
// display (./scripts/bench runs it under Xvfb with software GL and prints the table).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "support/AllocationCounter.hpp"
#include "views/LevelView.hpp"
#include "views/ModelBaseline.hpp"
#include "views/ReferenceScene.hpp"

namespace {

using rh::bench::kPlayerQualities;
using rh::bench::LevelView;

constexpr double kMinSeconds = 1.0;
constexpr int kWarmFrames = 20;  // a new quality's targets and programs are made on its first frames

// One level's window serves its three qualities; another level's replaces it, and the
// yardsticks close it, so one window draws at a time.
std::unique_ptr<LevelView> g_view;

LevelView& view_of(int level) {
    if (!g_view || g_view->level() != level) {
        g_view.reset();
        g_view = std::make_unique<LevelView>(level);
    }
    return *g_view;
}

void count_fps(benchmark::State& state) {
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_RenderLevel(benchmark::State& state, int level, int quality) {
    LevelView& view = view_of(level);
    if (!view.is_open()) {
        state.SkipWithError(view.error().c_str());
        return;
    }
    view.set_quality(kPlayerQualities[quality]);
    for (int i = 0; i < kWarmFrames; ++i) view.frame();
    for (auto _ : state) view.frame();
    count_fps(state);
}

void BM_RenderBaseline(benchmark::State& state, int level) {
    g_view.reset();
    std::string error;
    std::unique_ptr<rh::bench::ModelBaseline> baseline;
    {
        const auto world = rh::bench::level_at_start(level, false);
        baseline = rh::bench::ModelBaseline::open(world->game().world(), error);
    }
    if (!baseline) {
        state.SkipWithError(error.c_str());
        return;
    }
    for (int i = 0; i < kWarmFrames; ++i) baseline->frame();
    for (auto _ : state) baseline->frame();
    count_fps(state);
    state.counters["models"] = static_cast<double>(baseline->models());
}

void BM_RenderReference(benchmark::State& state) {
    g_view.reset();
    std::string error;
    const auto scene = reference::ReferenceScene::open(error);
    if (!scene) {
        state.SkipWithError(error.c_str());
        return;
    }
    for (int i = 0; i < kWarmFrames; ++i) scene->frame();
    for (auto _ : state) scene->frame();
    count_fps(state);
    state.counters["triangles"] = scene->triangles();
}

// Per level: its three qualities, the minimal renderer of its models, and the reference
// scene again, so a machine whose load drifts during the run is compared with itself.
const bool g_registered = [] {
    for (int level = 1; level <= rh::bench::shipped_level_count(); ++level) {
        const std::string n = std::to_string(level);
        for (int q = 0; q < 3; ++q) {
            benchmark::RegisterBenchmark(("RenderLevel/" + n + "/" + kPlayerQualities[q].name).c_str(), BM_RenderLevel,
                                         level, q)
                ->Unit(benchmark::kMillisecond)
                ->MinTime(kMinSeconds)
                ->UseRealTime();
        }
        benchmark::RegisterBenchmark(("RenderBaseline/" + n).c_str(), BM_RenderBaseline, level)
            ->Unit(benchmark::kMillisecond)
            ->MinTime(kMinSeconds)
            ->UseRealTime();
        benchmark::RegisterBenchmark(("RenderReference/" + n).c_str(), BM_RenderReference)
            ->Unit(benchmark::kMillisecond)
            ->MinTime(kMinSeconds)
            ->UseRealTime();
    }
    return true;
}();

// Heap allocations the renderer and the frame make in steady play, per frame.
void BM_SteadyFrameAllocations(benchmark::State& state) {
    LevelView& view = view_of(1);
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
    g_view.reset();
    state.counters["renderer_allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
}
BENCHMARK(BM_SteadyFrameAllocations)->Unit(benchmark::kMillisecond)->Iterations(300);

}  // namespace

// The last level's window closes before the process's own statics go.
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    g_view.reset();
    benchmark::Shutdown();
    return 0;
}
