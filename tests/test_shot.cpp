// The shot as a player gives it: a tap of the on-screen Fire button, a mouse click or a
// short pull of the trigger fires one spear, whatever the gun is doing when it comes.
#include <gtest/gtest.h>

#include "app/DataDir.hpp"
#include "content/PlayerData.hpp"
#include "engine/World.hpp"
#include "kit/CreatureSwarm.hpp"
#include "platform/Scene.hpp"
#include "scenes/PlayerRig.hpp"
#include "state/MyGameConstants.hpp"

namespace rh {
namespace {

constexpr double kFrame = 1.0 / 60.0;

// The shipped rig in a world of its own, its fire controls bound as input.toml binds them.
struct ShotWorld {
    World world;
    WeaponSettings settings = load_weapon_settings(find_data_dir() + "/weapons.toml");
    PlayerRig rig;

    ShotWorld() {
        MyGameConstants::buttons_Visible = true;
        world.input().bind_button("Fire", "mouse_left");
        world.input().bind_analog("Xbox R Trigger", "pad_righttrigger", 1.0f);
        create_object("Reef").add_component<CreatureSwarm>();
        rig = build_player_rig(settings);
        rig.player->transform().set_position({0.0f, -6.0f, 0.0f});
        seconds(1.0);  // the weapon in hand is up
    }
    ~ShotWorld() {
        CreatureSwarm::reset_statics();
        MyGameConstants::reset_statics();
    }
    void seconds(double s) {
        for (int i = 0; i < static_cast<int>(s / kFrame + 0.5); ++i) world.step(kFrame);
    }
    PlayerCharacter& character() { return *rig.player->get_component<PlayerCharacter>(); }
    WeaponUnit& gun() { return *character().currentWeaponUnit.get(); }
    int shots() { return character().shotsFired; }
};

enum class Device { Touch, Click, Trigger };
const char* name_of(Device d) { return d == Device::Touch ? "touch" : d == Device::Click ? "click" : "trigger"; }

// The quickest press each device gives: a touch and a click come and go within one
// frame, a trigger is pulled for two frames.
void tap(ShotWorld& w, Device d) {
    switch (d) {
        case Device::Touch:
            w.rig.input->fireWeapon("Down");
            w.rig.input->fireWeapon("Up");
            w.seconds(kFrame);
            break;
        case Device::Click:
            w.world.input().queue_key("mouse_left", true);
            w.world.input().queue_key("mouse_left", false);
            w.seconds(kFrame);
            break;
        case Device::Trigger:
            w.world.input().set_source("pad_righttrigger", 0.5f, Input::Device::Controller);
            w.seconds(2 * kFrame);
            w.world.input().set_source("pad_righttrigger", 0.0f, Input::Device::Controller);
            w.seconds(kFrame);
            break;
    }
}

TEST(Shot, EveryTapFiresOneSpearWhateverTheGunIsDoing) {
    // Seconds after a first tap at which a second one comes, and what the gun is doing then.
    struct Case {
        const char* state;
        double second_tap;  // < 0: no second tap
    };
    const Case cases[] = {{"ready", -1.0}, {"drawing", 0.05}, {"reloading", 0.4}, {"recovering", 0.85}};
    for (Device d : {Device::Touch, Device::Click, Device::Trigger}) {
        for (const Case& c : cases) {
            ShotWorld w;
            const float interval = w.gun().fireInterval;
            w.gun().recoveryDuration = interval + 0.2f;  // the last stretch is recovery alone
            const int taps = c.second_tap < 0 ? 1 : 2;
            tap(w, d);
            if (c.second_tap >= 0) {
                w.seconds(c.second_tap);
                tap(w, d);
            }
            w.seconds(0.4);
            EXPECT_EQ(w.shots(), 1) << name_of(d) << ", " << c.state << ": the first spear on its press";
            w.seconds(interval + 0.6);
            EXPECT_EQ(w.shots(), taps) << name_of(d) << ", " << c.state << ": one spear a tap, once the gun is ready";
            w.seconds(3.0);
            EXPECT_EQ(w.shots(), taps) << name_of(d) << ", " << c.state << ": and no more";
        }
    }
}

TEST(Shot, PressesWhileTheGunIsBusyAreRememberedOnce) {
    ShotWorld w;
    tap(w, Device::Touch);
    for (int i = 0; i < 5; ++i) {
        w.seconds(0.1);
        tap(w, Device::Click);
    }
    w.seconds(4.0);
    EXPECT_EQ(w.shots(), 2) << "the first tap and one remembered press";
}

TEST(Shot, HoldingFireKeepsShootingAtTheGunsInterval) {
    ShotWorld w;
    w.rig.input->fireWeapon("Down");
    w.seconds(0.3);
    EXPECT_EQ(w.shots(), 1);
    // Each spear is drawn once the gun is ready again.
    w.seconds((w.gun().fireInterval + w.gun().chargeTime) * 2.0 + 0.1);
    EXPECT_EQ(w.shots(), 3);
    w.rig.input->fireWeapon("Up");
    w.seconds(3.0);
    EXPECT_EQ(w.shots(), 3);
}

}  // namespace
}  // namespace rh

namespace rh {
namespace {

TEST(Shot, AnAimedShotKeepsTheSightsUpUnlessTheWeaponSaysItsReloadLowersThem) {
    struct Case {
        bool lowers;
        bool sights_stay;
    };
    for (const Case c : {Case{false, true}, Case{true, false}}) {
        ShotWorld w;
        w.gun().reloadLowersSights = c.lowers;
        w.world.input().bind_button("Zoom", "mouse_right");
        w.world.input().queue_key("mouse_right", true);
        w.seconds(1.0);
        ASSERT_TRUE(w.character().isZoomed);
        const float aim_fov = w.gun().aimFov;
        tap(w, Device::Click);
        // Through the draw, the shot, the reload and after it: the sights stay up, no sound of them coming down.
        bool stayed = true;
        for (int i = 0; i < 90; ++i) {
            w.seconds(kFrame);
            stayed = stayed && w.rig.sights->nextFov == aim_fov && !w.rig.sights->zoomSfxState;
        }
        EXPECT_EQ(w.shots(), 1);
        EXPECT_EQ(stayed, c.sights_stay) << "reloadLowersSights " << c.lowers;
        EXPECT_TRUE(w.character().isZoomed) << "aim is still held";
    }
}

TEST(Shot, TheReloadShowsOnTheWeaponModel) {
    ShotWorld w;
    tap(w, Device::Touch);
    w.seconds(0.25);
    ASSERT_EQ(w.shots(), 1);
    float deepest = 0.0f;
    for (int i = 0; i < 40; ++i) {
        w.seconds(kFrame);
        deepest = std::min(deepest, w.gun().drawBackAmount * w.gun().chargeFactor);
    }
    EXPECT_LT(deepest, -0.01f) << "the gun comes back while its bands are pulled";
    w.seconds(1.0);
    EXPECT_NEAR(w.gun().chargeFactor, 0.0f, 1e-3f) << "and forward again once loaded";
}

}  // namespace
}  // namespace rh

#include "player/WeaponPivot.hpp"

namespace rh {
namespace {

TEST(Shot, WithDeadzoneAimingTheSpearLeavesAlongTheWeaponAndTheCrosshairFollowsIt) {
    struct Case {
        bool deadzone;
        float look_x;      // look input of each of twenty steps, in the units of a mouse's
        float weapon_yaw;  // degrees from the view to the weapon, and so to the spear
        bool view_pushed;  // the weapon reached the zone's edge and took the view along
    };
    // The speargun's zone is 10° either side; within 5° of its edge look input turns the view too.
    // The shipped pivot turns the weapon 4° per unit of look input.
    const Case cases[] = {{false, 0.0f, 0.0f, false}, {true, 0.05f, 4.0f, false}, {true, -0.25f, -10.0f, true}};
    for (const Case& c : cases) {
        ShotWorld w;
        WeaponPivot& pivot = *w.rig.pivotObject->get_component<WeaponPivot>();
        LookController& look = *w.character().LookControllerComponent.get();
        pivot.deadzoneLooking = c.deadzone;
        const float view_yaw = look.yawAngle;
        for (int i = 0; i < 20; ++i) {
            w.character().lookMotion.add({c.look_x, 0.0f});
            w.rig.input->lookX = c.look_x;  // what the mapping hands the pivot each step
            w.world.step(0.02);
        }
        EXPECT_EQ(w.character().crosshairFollowsWeapon, c.deadzone);
        EXPECT_EQ(std::fabs(delta_angle(view_yaw, look.yawAngle)) > 0.5f, c.view_pushed) << c.look_x;
        tap(w, Device::Touch);
        w.seconds(0.2);
        ASSERT_EQ(w.shots(), 1);
        const auto spears = CreatureSwarm::current->sim().spears();
        const auto live = std::find_if(spears.begin(), spears.end(), [](const Spear& s) { return s.live; });
        ASSERT_NE(live, spears.end());
        const Vec3 v = live->velocity;
        const float yaw = delta_angle(look.yawAngle, std::atan2(v.x, v.z) * kRadToDeg);
        EXPECT_NEAR(yaw, c.weapon_yaw, 1.0f) << "deadzone " << c.deadzone << ", look " << c.look_x;
    }
}

}  // namespace
}  // namespace rh
