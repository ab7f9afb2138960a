// Where the crosshair stands: in the middle of the view, or where the weapon points
// while the spear leaves along it (free aim), with a sign that free aim is on.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/Scene.hpp"
#include "presentation/Crosshair.hpp"
#include "player/InputControl.hpp"
#include "support/LevelFixture.hpp"

namespace rh {
namespace {

TEST(Crosshair, ADirectionShowsWhereTheCameraSeesIt) {
    struct Case {
        Vec3 direction;
        float fov;
        Vec2 expected;
    };
    const float right10 = 180.0f * std::tan(10.0f * kDegToRad) / std::tan(37.5f * kDegToRad);
    const Case cases[] = {
        {{0, 0, 1}, 75.0f, {0, 0}},
        {{std::sin(10.0f * kDegToRad), 0, std::cos(10.0f * kDegToRad)}, 75.0f, {right10, 0}},
        {{0, std::sin(10.0f * kDegToRad), std::cos(10.0f * kDegToRad)}, 75.0f, {0, -right10}},  // up is up the screen
        {{0.3f, 0.0f, -1.0f}, 75.0f, {0, 0}},  // behind: no point on the screen
    };
    for (const Case& c : cases) {
        const Vec2 got = Crosshair::screen_offset(c.direction, c.fov, 180.0f);
        EXPECT_NEAR(got.x, c.expected.x, 1e-3f);
        EXPECT_NEAR(got.y, c.expected.y, 1e-3f);
    }
}

TEST(Crosshair, InFreeAimItFollowsTheWeaponAndSaysSo) {
    test::LevelFixture f(1);
    f.start_hunting();
    GameObject& crosshair = *find_object("Crosshair");
    GameObject& sign = *find_object("FreeAimSign");
    const float middle = crosshair.get_component<UiRect>()->world_rect().center().x;
    EXPECT_FALSE(sign.active_in_hierarchy());
    InputSystem& in = f.game().world().input();
    in.queue_key("v", true);
    f.seconds(0.1);
    in.queue_key("v", false);
    in.queue_motion("mouse_x", 60.0f, Input::Device::Keyboard);  // the weapon swings 6° right, the view stays
    f.seconds(0.5);
    EXPECT_TRUE(sign.active_in_hierarchy());
    EXPECT_GT(crosshair.get_component<UiRect>()->world_rect().center().x, middle + 10.0f);
    in.queue_key("v", true);
    f.seconds(0.1);
    in.queue_key("v", false);
    f.seconds(1.0);
    EXPECT_FALSE(sign.active_in_hierarchy());
    EXPECT_NEAR(crosshair.get_component<UiRect>()->world_rect().center().x, middle, 0.5f) << "back in the middle";
}

}  // namespace
}  // namespace rh
