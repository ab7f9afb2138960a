// One physics step of the player's controls and weapon view: the input mapping,
// the weapon view with its bob profiles, the pivot, the sway and the step bob.
#include <benchmark/benchmark.h>

#include "support/AllocationCounter.hpp"
#include "support/PlayerRigFixture.hpp"

namespace {

void BM_PlayerPhysicsStep(benchmark::State& state) {
    rh::test::RigFixture f;
    rh::PlayerMotor& m = f.motor();
    m.isMoving = true;
    m.forwardInput = 1.0f;
    f.input().moveForward("Down");
    f.input().fireWeapon("Down");
    f.pivot().deadzoneLooking = state.range(0) != 0;
    float t = 1.0f;
    for (int i = 0; i < 100; ++i) {
        t += 0.02f;
        rh::test::RigFixture::set_clock(t);
        f.input().FixedUpdate();
        f.sights().FixedUpdate();
    }
    rh::test::start_counting();
    for (auto _ : state) {
        t += 0.02f;
        rh::test::RigFixture::set_clock(t);
        f.input().lookX = (t - static_cast<float>(static_cast<int>(t))) - 0.5f;
        f.input().FixedUpdate();
        f.sights().FixedUpdate();
        f.pivot().FixedUpdate();
        f.sway().FixedUpdate();
        f.bob_v().Update();
        f.bob_h().Update();
        benchmark::DoNotOptimize(f.sights().newPosX);
    }
    state.counters["allocs_per_step"] =
        benchmark::Counter(static_cast<double>(rh::test::allocations()) / static_cast<double>(state.iterations()));
    rh::test::stop_counting();
}
BENCHMARK(BM_PlayerPhysicsStep)->Arg(0)->Arg(1)->Unit(benchmark::kNanosecond);

}  // namespace
