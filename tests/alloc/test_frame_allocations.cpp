// Counts every heap allocation made through operator new while steady frames run.
#include <gtest/gtest.h>

#include "engine/World.hpp"
#include "support/AllocationCounter.hpp"
#include "support/BusyScene.hpp"

namespace {
int* volatile g_sink = nullptr;  // keeps the compiler from eliding a test allocation
}  // namespace

namespace rh {
namespace {

TEST(FrameAllocations, SteadyFramesOfABusySceneAllocateNothing) {
    World world;
    world.register_scene("busy", [] { test::build_busy_scene(1000); });
    world.load_now(0);
    for (int i = 0; i < 120; ++i) world.step(1.0 / 60.0);  // warm-up: starts, first routine waits
    test::start_counting();
    for (int i = 0; i < 600; ++i) world.step(1.0 / 60.0);
    test::stop_counting();
    EXPECT_EQ(test::allocations(), 0);
    EXPECT_EQ(world.running_routines(), 1000u);
}

TEST(FrameAllocations, CountingWorks) {
    test::start_counting();
    g_sink = new int(3);
    test::stop_counting();
    delete g_sink;
    EXPECT_EQ(test::allocations(), 1);
}

}  // namespace
}  // namespace rh

#include "kit/CreatureDamage.hpp"
#include "support/LevelFixture.hpp"

namespace rh {
namespace {

TEST(FrameAllocations, SteadyFramesOfALevelBeingHuntedAllocateNothing) {
    test::LevelFixture f(8);
    f.start_hunting();
    GameObject& group = *f.level().enemies.get();
    while (group.child_count() < 60) create_object("Fish", &group).add_component<CreatureDamage>();
    f.seconds(2.0);  // warm-up: the countdown's routines and texts settle into their buffers
    test::start_counting();
    f.seconds(10.0);
    test::stop_counting();
    EXPECT_EQ(test::allocations(), 0);
}

}  // namespace
}  // namespace rh

#include "support/MenuFixture.hpp"
#include "support/HuntScene.hpp"
#include "kit/NetThrower.hpp"

namespace rh {
namespace {

TEST(FrameAllocations, SteadyFramesOfTheMenuAllocateNothing) {
    test::MenuFixture f([](PrefStore& p) {
        p.set_int("ConsentValue", 2);
        p.set_int("GDRPEnable", 1);
    });
    f.seconds(5.5);  // the loading overlay and its hints are gone
    f.menu().playButton();
    f.seconds(0.5);
    test::start_counting();
    f.seconds(10.0);
    test::stop_counting();
    EXPECT_EQ(test::allocations(), 0);
}

TEST(FrameAllocations, AHuntWithSixtyFishSpearsAndNetsInFlightAllocatesNothing) {
    test::LevelFixture f(8);
    test::fill_and_hunt(f, 60);
    NetThrower* nets = find_component<NetThrower>();
    InputControl* input = find_component<InputControl>();
    ASSERT_TRUE(nets != nullptr && input != nullptr);
    nets->netsLeft = 1000;
    input->throwGernade();
    f.seconds(3.0);  // warm-up: spears in flight, a net out, sharks circling
    const int shots_before = find_component<PlayerCharacter>()->shotsFired;
    test::start_counting();
    for (int i = 0; i < 8; ++i) {
        input->throwGernade();
        f.seconds(1.25);
    }
    test::stop_counting();
    EXPECT_EQ(test::allocations(), 0);
    EXPECT_GT(find_component<PlayerCharacter>()->shotsFired, shots_before + 5) << "spears kept flying";
    EXPECT_EQ(nets->netsLeft, 1000 - 9) << "a net every throw";
    EXPECT_EQ(CreatureSwarm::current->sim().fish().size(), 60u);
}

}  // namespace
}  // namespace rh

namespace rh {
namespace {

// The keyboard and mouse player's dive: the mouse looking around every frame, swimming,
// taps of fire, aiming through the scope, free aim, the lamp and a held breath.
TEST(FrameAllocations, AHuntPlayedWithTheMouseAndTheKeysAllocatesNothing) {
    test::LevelFixture f(1);
    f.start_hunting();
    InputSystem& in = f.game().world().input();
    auto tap = [&](const char* key) {
        in.queue_key(key, true);
        f.seconds(1.0 / 60.0);
        in.queue_key(key, false);
    };
    auto play = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            const float phase = static_cast<float>(i % 120) / 120.0f;
            in.queue_motion("mouse_x", phase < 0.5f ? 3.0f : -3.0f, Input::Device::Keyboard);
            in.queue_motion("mouse_y", phase < 0.25f || phase > 0.75f ? 1.0f : -1.0f, Input::Device::Keyboard);
            if (i % 45 == 0) tap("mouse_left");
            if (i % 300 == 100) tap("l");
            if (i % 300 == 150) tap("v");
            if (i % 600 == 200) tap("t");
            if (i % 300 == 250) tap("mouse_right");
            if (i % 600 == 400) tap("4");
            if (i % 600 == 500) tap("1");
            f.seconds(1.0 / 60.0);
        }
    };
    in.queue_key("w", true);
    play(1200);  // warm-up: every path once, every buffer grown
    test::start_counting();
    play(1200);
    test::stop_counting();
    in.queue_key("w", false);
    EXPECT_EQ(test::allocations(), 0);
    EXPECT_GT(find_component<PlayerCharacter>()->shotsFired, 10) << "it was played";
}

}  // namespace
}  // namespace rh
