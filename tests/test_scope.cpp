// The scoped speargun aimed: the main camera shows the round sight picture over the
// magnified reef, the weapon's own model is no longer drawn in front of the eye, and
// the picture comes and goes with the zoom.
#include <gtest/gtest.h>

#include "kit/WeaponInventory.hpp"
#include "platform/Scene.hpp"
#include "player/ScopeEyepiece.hpp"
#include "support/LevelFixture.hpp"

namespace rh {
namespace {

TEST(Scope, TheSightPictureComesInWithTheZoomAndGoesAsItWidens) {
    struct Case {
        float fov;
        bool through;
        float amount;
    };
    // From the hip's 75 to the scope's 14: full by 40 % of the way in, gone by 60 % of the way out.
    const float at40 = 75.0f - 0.4f * 61.0f, at60 = 75.0f - 0.6f * 61.0f, at80 = 75.0f - 0.8f * 61.0f;
    const Case cases[] = {{75.0f, true, 0.0f}, {at40, true, 1.0f},  {14.0f, true, 1.0f},  {14.0f, false, 1.0f},
                          {at80, false, 0.5f}, {at60, false, 0.0f}, {75.0f, false, 0.0f}, {90.0f, true, 0.0f}};
    for (const Case& c : cases) {
        EXPECT_NEAR(ScopeEyepiece::amount(c.fov, 75.0f, 14.0f, c.through), c.amount, 1e-4f)
            << c.fov << " " << c.through;
    }
    EXPECT_EQ(ScopeEyepiece::amount(14.0f, 14.0f, 14.0f, true), 0.0f) << "no zoom, no picture";
}

TEST(Scope, AimedThroughTheScopeTheViewIsTheSightPicture) {
    test::LevelFixture f(1);
    f.start_hunting();
    ScopeEyepiece& eyepiece = *find_component<ScopeEyepiece>();
    Camera& main = *eyepiece.mainCamera.get();
    Camera& weapon = *eyepiece.weaponCamera.get();
    InputSystem& in = f.game().world().input();
    ASSERT_TRUE(find_component<WeaponInventory>()->select(4));
    f.seconds(1.0);
    EXPECT_EQ(main.eyepiece, 0.0f);
    in.queue_key("mouse_right", true);
    f.seconds(1.0);
    EXPECT_FLOAT_EQ(main.eyepiece, 1.0f);
    EXPECT_NEAR(main.fieldOfView, 14.0f, 0.5f) << "the reef magnified";
    EXPECT_FALSE(weapon.enabled()) << "the scope's body is not drawn in front of the eye";
    in.queue_key("mouse_right", false);
    f.seconds(1.0);
    EXPECT_EQ(main.eyepiece, 0.0f);
    EXPECT_TRUE(weapon.enabled());
    // The plain speargun's sights are no scope.
    ASSERT_TRUE(find_component<WeaponInventory>()->select(1));
    f.seconds(1.0);
    in.queue_key("mouse_right", true);
    f.seconds(1.0);
    EXPECT_EQ(main.eyepiece, 0.0f);
    EXPECT_TRUE(weapon.enabled());
}

}  // namespace
}  // namespace rh
