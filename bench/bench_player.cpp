// One physics step of the player's controls and weapon view: the input mapping,
// the weapon view with its bob profiles, the pivot, the sway and the step bob.
// Heap allocations are counted by replacing global operator new in this binary.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "support/PlayerRigFixture.hpp"

namespace {
std::atomic<long> g_allocations{0};
}  // namespace

// GCC sees the fixture's own new/delete pairs through these and misreads them as mismatched.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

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
    const long before = g_allocations.load();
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
        benchmark::Counter(static_cast<double>(g_allocations.load() - before) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_PlayerPhysicsStep)->Arg(0)->Arg(1)->Unit(benchmark::kNanosecond);

}  // namespace
