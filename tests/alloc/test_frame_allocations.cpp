// Counts every heap allocation made through operator new while steady frames run.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/World.hpp"
#include "support/BusyScene.hpp"

namespace {
std::atomic<long> g_allocations{0};
bool g_counting = false;
int* volatile g_sink = nullptr;  // keeps the compiler from eliding a test allocation
}  // namespace

void* operator new(std::size_t size) {
    if (g_counting) g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace rh {
namespace {

TEST(FrameAllocations, SteadyFramesOfABusySceneAllocateNothing) {
    World world;
    world.register_scene("busy", [] { test::build_busy_scene(1000); });
    world.load_now(0);
    for (int i = 0; i < 120; ++i) world.step(1.0 / 60.0);  // warm-up: starts, first routine waits
    g_allocations = 0;
    g_counting = true;
    for (int i = 0; i < 600; ++i) world.step(1.0 / 60.0);
    g_counting = false;
    EXPECT_EQ(g_allocations.load(), 0);
    EXPECT_EQ(world.running_routines(), 1000u);
}

TEST(FrameAllocations, CountingWorks) {
    g_allocations = 0;
    g_counting = true;
    g_sink = new int(3);
    g_counting = false;
    delete g_sink;
    EXPECT_EQ(g_allocations.load(), 1);
}

}  // namespace
}  // namespace rh

#include "platform/kit/CreatureDamage.hpp"
#include "support/LevelFixture.hpp"

namespace rh {
namespace {

TEST(FrameAllocations, SteadyFramesOfALevelBeingHuntedAllocateNothing) {
    test::LevelFixture f(8);
    f.start_hunting();
    GameObject& group = *f.level().enemies.get();
    while (group.child_count() < 60) create_object("Fish", &group).add_component<CreatureDamage>();
    f.seconds(2.0);  // warm-up: the countdown's routines and texts settle into their buffers
    g_allocations = 0;
    g_counting = true;
    f.seconds(10.0);
    g_counting = false;
    EXPECT_EQ(g_allocations.load(), 0);
}

}  // namespace
}  // namespace rh
