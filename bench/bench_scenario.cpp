// Headless game time against wall time: ten minutes of frames through the real game.
#include <benchmark/benchmark.h>

#include "app/Game.hpp"
#include "app/ScenarioRunner.hpp"
#include "support/HeadlessGame.hpp"

namespace {

void BM_TenMinutesOfGameTime(benchmark::State& state) {
    rh::test::TempDir dir;
    std::string error;
    auto game = rh::test::start_headless_game(dir, error);
    if (!game) {
        state.SkipWithError(error.c_str());
        return;
    }
    const rh::ScenarioParse script = rh::parse_scenario("wait-until scene Menu max 5\nwait 600\n");
    for (auto _ : state) {
        rh::ScenarioRunner runner(*game, "bench");
        benchmark::DoNotOptimize(runner.run(script.commands));
    }
}
BENCHMARK(BM_TenMinutesOfGameTime)->Unit(benchmark::kMillisecond);

}  // namespace
