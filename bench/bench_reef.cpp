// The hunt's simulation step: fish steering through the spatial grid, spears and
// the kit's player, alone and inside a level's frame.
#include <benchmark/benchmark.h>

#include "kit/ReefSim.hpp"
#include "support/AllocationCounter.hpp"
#include "support/HuntScene.hpp"

namespace {

// N schooling fish in schools of 20, five spears kept in flight through them.
void BM_ReefStep(benchmark::State& state) {
    const auto n = static_cast<int>(state.range(0));
    rh::ReefSim sim;
    rh::ReefArena arena;
    arena.bounds.min = {-200.0f, -14.0f, -200.0f};
    arena.bounds.max = {200.0f, -0.5f, 200.0f};
    sim.reset(5, arena, static_cast<std::size_t>(n));
    const int schools = std::max(1, n / 20);
    for (int i = 0; i < n; ++i) {
        const int s = i % schools;
        const rh::Vec3 home{static_cast<float>(s % 20) * 14.0f - 140.0f, -7.0f,
                            static_cast<float>(s / 20) * 14.0f - 100.0f};
        sim.add_fish(i % 3 == 0 ? 3 : 7,
                     home + rh::Vec3{static_cast<float>(i % 7) - 3.0f, 0.0f, static_cast<float>(i % 5) - 2.0f},
                     static_cast<float>(i * 37 % 360), s, home, 5.0f);
    }
    for (rh::FishBody& f : sim.fish()) f.hitPoints = 1e9f;
    const rh::DiverView diver{{0.0f, -5.0f, -150.0f}, {}, true};
    auto keep_spears = [&] {
        for (int i = sim.live_spears(); i < 5; ++i)
            sim.fire_spear({0.0f, -7.0f, -120.0f}, {0.0f, 0.0f, 1.0f}, 26.0f, 1.0f);
    };
    for (int i = 0; i < 50; ++i) {
        keep_spears();
        sim.step(0.02f, diver);
    }
    rh::test::start_counting();
    for (auto _ : state) {
        keep_spears();
        sim.step(0.02f, diver);
        benchmark::DoNotOptimize(sim.fish()[0].position);
    }
    state.counters["allocs_per_step"] =
        benchmark::Counter(static_cast<double>(rh::test::allocations()) / static_cast<double>(state.iterations()));
    rh::test::stop_counting();
}
BENCHMARK(BM_ReefStep)->Arg(60)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond);

// One physics step of a level being hunted: 60 fish, spears in flight, the kit, the
// weapon view, the input mapping and the triggers (one engine frame holding one step).
void BM_HuntPhysicsFrame(benchmark::State& state) {
    rh::test::LevelFixture f(8);
    rh::test::fill_and_hunt(f, 60);
    f.seconds(2.0);
    rh::test::start_counting();
    for (auto _ : state) f.game().world().step(0.02);
    state.counters["allocs_per_step"] =
        benchmark::Counter(static_cast<double>(rh::test::allocations()) / static_cast<double>(state.iterations()));
    rh::test::stop_counting();
}
BENCHMARK(BM_HuntPhysicsFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

#include "app/Autoplay.hpp"
#include "support/TestGame.hpp"

namespace {

// The bot through all eight shipped levels, headless, on a fresh store: wall time per run.
void BM_AutoplayAllLevels(benchmark::State& state) {
    for (auto _ : state) {
        rh::test::TempDir dir;
        auto game = rh::test::make_test_game(dir);
        if (auto started = game->start(); !started) {
            state.SkipWithError(started.message().c_str());
            return;
        }
        // The bot's lines are its report; here only its time counts.
        std::fflush(stdout);
        const int saved = dup(STDOUT_FILENO);
        const int null_fd = open("/dev/null", O_WRONLY);
        if (null_fd >= 0) dup2(null_fd, STDOUT_FILENO);
        const int status = rh::run_autoplay(*game);
        std::fflush(stdout);
        if (saved >= 0) dup2(saved, STDOUT_FILENO);
        if (saved >= 0) close(saved);
        if (null_fd >= 0) close(null_fd);
        if (status != 0) state.SkipWithError("the bot lost a level");
    }
}
BENCHMARK(BM_AutoplayAllLevels)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
