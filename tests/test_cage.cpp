// The shark cage in a level: a shark ramming the bars shakes the cage and the diver's view
// and never bites him.
#include <gtest/gtest.h>

#include "kit/CageShake.hpp"
#include "kit/CameraRig.hpp"
#include "kit/CreatureSwarm.hpp"
#include "kit/PlayerCharacter.hpp"
#include "platform/Scene.hpp"
#include "support/LevelFixture.hpp"

namespace rh {
namespace {

TEST(Cage, ASharkRammingTheBarsShakesTheCageAndTheViewAndBitesNobody) {
    test::LevelFixture f(3);  // sharks, the diver in the cage
    f.start_hunting();
    CageShake* shake = find_component<CageShake>();
    CameraRig* view = find_component<CameraRig>();
    PlayerCharacter* diver = find_component<PlayerCharacter>();
    ASSERT_TRUE(shake != nullptr && view != nullptr && diver != nullptr);
    EXPECT_EQ(shake->shaking, 0.0f);
    const float health = diver->health;
    ReefSim& sim = CreatureSwarm::current->sim();
    // The first shark, a body length off the bars and charging.
    for (FishBody& fish : sim.fish()) {
        if (kFishKinds[static_cast<std::size_t>(fish.kind)].name != std::string_view("shark")) continue;
        const Vec3 eye = view->transform().position();
        fish.position = eye + Vec3{0.0f, 0.0f, 4.0f};
        fish.forward = {0.0f, 0.0f, -1.0f};
        fish.mode = FishMode::attack;
        fish.timer = 5.0f;
        break;
    }
    bool shook = false, view_shook = false;
    for (int frame = 0; frame < 120 && !(shook && view_shook); ++frame) {
        f.seconds(1.0 / 60.0);
        shook = shook || length(shake->model->transform().local_position()) > 0.005f;
        view_shook = view_shook || length(view->shakeOffset) > 0.005f;
    }
    EXPECT_TRUE(shook) << "the cage's model jolts";
    EXPECT_TRUE(view_shook) << "the diver's view jolts with it";
    f.seconds(2.0);
    EXPECT_LT(length(shake->model->transform().local_position()), 1e-3f) << "and settles";
    EXPECT_EQ(diver->health, health) << "the bars took the charge";
}

}  // namespace
}  // namespace rh
