// The sound of a steady hunt makes no heap allocation: the OpenAL mixer following every
// source (sharks charging and biting, spears striking, the breath, the music) and the
// HUD that shows it, frame after frame. The mixer runs silent, so no sound card is needed.
#include <gtest/gtest.h>

#include "engine/World.hpp"
#include "engine/sdl/AudioMixer.hpp"
#include "kit/CreatureSwarm.hpp"
#include "kit/PlayerCharacter.hpp"
#include "support/AllocationCounter.hpp"
#include "support/HuntScene.hpp"
#include "support/LevelFixture.hpp"

namespace rh {
namespace {

TEST(AudioAllocations, MixingAHuntWithSharksBitingAndSpearsStrikingAllocatesNothing) {
    sdl::AudioMixer mixer(sdl::AudioOutput::silent);
    if (!mixer.mixing()) GTEST_SKIP() << "no OpenAL";
    test::LevelFixture f(6);  // sharks that charge a diver out of the cage
    test::fill_and_hunt(f, 40);
    World& world = f.game().world();
    CreatureSwarm* swarm = CreatureSwarm::current.get();
    ASSERT_NE(swarm, nullptr);
    const Transform& eye = find_component<PlayerCharacter>()->LookControllerComponent->transform();
    auto frames = [&](int n, int shot_every) {
        for (int i = 0; i < n; ++i) {
            if (i % shot_every == 0) {
                // A spear into the nearest fish, every so often: hits heard, marked and burst.
                const FishBody& fish = swarm->sim().fish()[static_cast<std::size_t>(i / shot_every) % 8];
                swarm->fire_spear(eye.position(), fish.position - eye.position(), 40.0f, 1.0f);
            }
            f.game().frame();
            mixer.update(world, 1.0f / 60.0f);
        }
    };
    frames(6 * 60, 20);  // warm-up: every clip heard once, every voice used
    const std::uint32_t bites = swarm->events().bites.last(), strikes = swarm->events().strikes.last();
    test::start_counting();
    frames(12 * 60, 20);
    test::stop_counting();
    EXPECT_EQ(test::allocations(), 0);
    EXPECT_GT(swarm->events().strikes.last(), strikes + 5) << "spears struck while counted";
    EXPECT_GT(swarm->events().bites.last(), bites) << "a shark bit while counted";
}

}  // namespace
}  // namespace rh
