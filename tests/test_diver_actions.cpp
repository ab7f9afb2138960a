// The kit's actions that act under water, each as its key gives it in a real level:
// the lamp, the holster and the breath-hold focus.
#include <gtest/gtest.h>

#include "kit/BreathHold.hpp"
#include "kit/Flashlight.hpp"
#include "kit/PlayerCharacter.hpp"
#include "platform/Camera.hpp"
#include "platform/Scene.hpp"
#include "platform/Time.hpp"
#include "support/LevelFixture.hpp"

namespace rh {
namespace {

struct Dive {
    test::LevelFixture f{1};
    Dive() { f.start_hunting(); }
    void tap(const char* key) {
        InputSystem& in = f.game().world().input();
        in.queue_key(key, true);
        f.seconds(1.0 / 60.0);
        in.queue_key(key, false);
        // The kit reads a press at the step after the mapping's; in slowed time steps come seldom.
        f.seconds(0.15);
    }
    PlayerCharacter& player() { return *find_component<PlayerCharacter>(); }
    Camera& eye() { return *player().LookControllerComponent->get_component<Camera>(); }
};

TEST(DiverActions, TheLampLightsAConeAlongTheViewAndGoesOut) {
    Dive d;
    EXPECT_EQ(d.eye().lamp, 0.0f);
    d.tap("l");
    d.f.seconds(0.5);
    const Flashlight& lamp = *find_component<Flashlight>();
    EXPECT_TRUE(lamp.on);
    EXPECT_FLOAT_EQ(d.eye().lamp, lamp.strength);
    EXPECT_FLOAT_EQ(d.eye().lampAngle, lamp.angle);
    d.tap("l");
    d.f.seconds(0.5);
    EXPECT_EQ(d.eye().lamp, 0.0f);
}

}  // namespace
}  // namespace rh

#include "kit/PlayerMotor.hpp"
#include "player/Ironsights.hpp"

namespace rh {
namespace {

TEST(DiverActions, TheHolsterLowersTheWeaponForAFasterSwimAndAFirePressBringsItUp) {
    Dive d;
    PlayerMotor& motor = *find_component<PlayerMotor>();
    Ironsights& sights = *find_component<Ironsights>();
    InputSystem& in = d.f.game().world().input();
    in.queue_key("w", true);
    d.f.seconds(2.0);
    const float armed_speed = length(motor.velocity);
    d.tap("h");
    d.f.seconds(2.0);
    EXPECT_TRUE(d.player().holstered);
    EXPECT_LT(sights.climbMove, -0.3f) << "lowered out of the view";
    EXPECT_GT(length(motor.velocity), armed_speed * 1.15f) << "both hands free, he swims faster";
    // A fire press reaches for the weapon: up it comes, and the shot leaves once it is ready.
    const int shots = d.player().shotsFired;
    d.tap("mouse_left");
    EXPECT_FALSE(d.player().holstered);
    EXPECT_EQ(d.player().shotsFired, shots) << "not before it is up";
    d.f.seconds(1.0);
    EXPECT_EQ(d.player().shotsFired, shots + 1);
    EXPECT_EQ(sights.climbMove, 0.0f);
    in.queue_key("w", false);
}

TEST(DiverActions, TheBreathHoldSlowsTheReefForAFewSecondsAndComesBack) {
    Dive d;
    BreathHold& focus = *find_component<BreathHold>();
    d.tap("t");
    EXPECT_TRUE(focus.focusing);
    EXPECT_FLOAT_EQ(Time::time_scale(), focus.slowScale);
    d.f.seconds(focus.seconds + 0.2);  // real seconds: the frames run at their own pace
    EXPECT_FALSE(focus.focusing) << "out of breath";
    EXPECT_FLOAT_EQ(Time::time_scale(), 1.0f);
    EXPECT_LT(focus.breath, 0.05f);
    d.tap("t");
    EXPECT_FALSE(focus.focusing) << "not without breath";
    d.f.seconds(focus.recharge * 0.5);
    EXPECT_NEAR(focus.breath, 0.5f, 0.05f) << "it comes back";
    d.tap("t");
    EXPECT_TRUE(focus.focusing);
    d.tap("t");
    EXPECT_FALSE(focus.focusing) << "a second press lets it go";
    EXPECT_FLOAT_EQ(Time::time_scale(), 1.0f);
    // A pause during a focus ends it and keeps its own frozen clock; Resume gives the reef its pace.
    d.tap("t");
    ASSERT_TRUE(focus.focusing);
    d.f.controller().pause_game_play();
    d.f.seconds(0.2);
    EXPECT_FALSE(focus.focusing);
    EXPECT_FLOAT_EQ(Time::time_scale(), Time::kFrozen);
    d.f.controller().resume_game_play();
    d.f.seconds(0.2);
    EXPECT_FLOAT_EQ(Time::time_scale(), 1.0f);
}

}  // namespace
}  // namespace rh
