// Headless game time against wall time: ten minutes of frames through the real game.
#include <benchmark/benchmark.h>

#include "app/Game.hpp"
#include "app/ScenarioRunner.hpp"
#include "support/TestSupport.hpp"

namespace {

void BM_TenMinutesOfGameTime(benchmark::State& state) {
    rh::test::TempDir dir;
    rh::GameConfig config;
    config.data_dir = dir.path().string();
    config.scenario_mode = true;
    auto created = rh::Game::create(config);
    if (!created) {
        state.SkipWithError(created.message().c_str());
        return;
    }
    auto game = created.take();
    if (auto started = game->start(); !started) {
        state.SkipWithError(started.message().c_str());
        return;
    }
    // Parsing and starting the game stay outside the timed loop. The script waits for the Menu
    // scene, at most 5 seconds, then runs 600 seconds, which is the ten minutes.
    const rh::ScenarioParse script = rh::parse_scenario("wait-until scene Menu max 5\nwait 600\n");
    for (auto _ : state) {
        // The runner is new in each iteration but the game is shared, so a later iteration carries
        // on from the state the previous one left.
        rh::ScenarioRunner runner(*game, "bench");
        benchmark::DoNotOptimize(runner.run(script.commands));
    }
}
BENCHMARK(BM_TenMinutesOfGameTime)->Unit(benchmark::kMillisecond);

}  // namespace
