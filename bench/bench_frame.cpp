// One steady frame of a busy scene: 1,000 objects with three components each.
#include <benchmark/benchmark.h>

#include "engine/World.hpp"
#include "support/BusyScene.hpp"

namespace {

// range(1): 1 with the components' own small work (turning, bobbing, a routine and a
// text per object), 0 with components that only count their calls.
void BM_SteadyFrame(benchmark::State& state) {
    rh::World world;
    const auto objects = static_cast<std::size_t>(state.range(0));
    const bool with_work = state.range(1) != 0;
    world.register_scene("busy", [objects, with_work] { rh::test::build_busy_scene(objects, with_work); });
    world.load_now(0);
    for (int i = 0; i < 120; ++i) world.step(1.0 / 60.0);
    for (auto _ : state) world.step(1.0 / 60.0);
    state.counters["components"] = static_cast<double>(objects * 3);
}
BENCHMARK(BM_SteadyFrame)->Args({1000, 1})->Args({1000, 0})->Unit(benchmark::kMicrosecond);

void BM_SceneLoad(benchmark::State& state) {
    rh::World world;
    world.register_scene("busy", [] { rh::test::build_busy_scene(1000); });
    for (auto _ : state) world.load_now(0);
}
BENCHMARK(BM_SceneLoad)->Unit(benchmark::kMillisecond);

}  // namespace
