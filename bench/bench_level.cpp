// The game logic of a level being hunted: player, HUD, countdown and 60 fish.
#include <benchmark/benchmark.h>

#include "kit/CreatureDamage.hpp"
#include "support/LevelFixture.hpp"

namespace {

void BM_LevelFrame(benchmark::State& state) {
    rh::test::LevelFixture f(8);
    f.start_hunting();
    rh::GameObject& group = *f.level().enemies.get();
    while (group.child_count() < 60) rh::create_object("Fish", &group).add_component<rh::CreatureDamage>();
    f.seconds(2.0);
    for (auto _ : state) f.game().frame();
}
BENCHMARK(BM_LevelFrame)->Unit(benchmark::kMicrosecond);

// The level scene built for each level (range(0)): its place's props, every level's fish.
void BM_LevelSceneLoad(benchmark::State& state) {
    rh::test::LevelFixture f(static_cast<int>(state.range(0)));
    for (auto _ : state) f.game().world().load_now(2);
}
BENCHMARK(BM_LevelSceneLoad)->DenseRange(1, 8)->Unit(benchmark::kMillisecond);

}  // namespace
