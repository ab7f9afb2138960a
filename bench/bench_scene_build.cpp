// Building and tearing down big scenes, and indexing many sound clips: both must
// grow linearly, so 10× the objects cost about 10× the time.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/World.hpp"
#include "platform/Audio.hpp"
#include "platform/Scene.hpp"

namespace {

// A fish as the level builds one: a child of the school, one small component,
// and (when asked) a timed routine of its own, as a body that removes itself has.
class Swimmer : public rh::Behaviour<Swimmer> {
public:
    static constexpr std::string_view kTypeName = "Swimmer";
    bool with_routine = false;
    float phase = 0.0f;
    void Start() override {
        if (with_routine) start_routine(drift());
    }
    void FixedUpdate() override { phase += 0.02f; }

private:
    rh::Routine drift() {
        for (;;) {
            co_await rh::wait_seconds(1.0);
            phase = 0.0f;
        }
    }
};

void build_school(std::size_t fish, bool with_routines) {
    rh::GameObject& school = rh::create_object("School");
    for (std::size_t i = 0; i < fish; ++i) {
        rh::GameObject& f = rh::create_object("Fish", &school);
        f.transform().set_local_position({static_cast<float>(i % 100), 0.0f, static_cast<float>(i / 100)});
        f.add_component<Swimmer>().with_routine = with_routines;
    }
}

// One iteration: build the scene with range(0) fish (range(1): each with a routine), run
// one frame so everything starts, then tear it down by loading an empty scene.
void BM_BuildAndTearDownScene(benchmark::State& state) {
    const auto fish = static_cast<std::size_t>(state.range(0));
    const bool with_routines = state.range(1) != 0;
    rh::World world;
    world.register_scene("school", [fish, with_routines] { build_school(fish, with_routines); });
    world.register_scene("empty", [] {});
    for (auto _ : state) {
        world.load_now(0);
        world.step(1.0 / 60.0);
        world.load_now(1);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_BuildAndTearDownScene)
    ->Args({2000, 0})
    ->Args({20000, 0})
    ->Args({2000, 1})
    ->Args({20000, 1})
    ->Unit(benchmark::kMillisecond);

// range(0) clips added under fresh names, then each found once.
void BM_AddAndFindSoundClips(benchmark::State& state) {
    static int round = 0;
    const auto clips = static_cast<int>(state.range(0));
    for (auto _ : state) {
        const std::string prefix = "clip-" + std::to_string(round++) + "-";
        for (int i = 0; i < clips; ++i) rh::AudioClips::add(prefix + std::to_string(i), 1.0f);
        for (int i = 0; i < clips; ++i) benchmark::DoNotOptimize(rh::AudioClips::find(prefix + std::to_string(i)));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_AddAndFindSoundClips)->Arg(2000)->Arg(20000)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
