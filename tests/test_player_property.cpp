// Random input and kit state for many steps never puts NaN or an out-of-range
// angle into the rig.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "platform/Joystick.hpp"
#include "support/PlayerRigFixture.hpp"

namespace rh {
namespace {

using test::RigFixture;

// The range is half open: 360 itself fails and has to be wrapped to 0. NaN and infinity are turned
// away by the finiteness check first.
bool angles_in_range(Vec3 e) {
    return is_finite(e) && e.x >= 0.0f && e.x < 360.0f && e.y >= 0.0f && e.y < 360.0f && e.z >= 0.0f && e.z < 360.0f;
}

// Each step overwrites the rig's inputs with random values, sets the clock, runs the player
// components once and checks the results. State carries over from step to step, so errors that
// build up slowly can show too. The seed is fixed, so a reported step number can be reached again.
TEST(PlayerProperty, RandomInputsNeverProduceNaNOrStrayAngles) {
    RigFixture f;
    std::mt19937 rng(1234);
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    std::uniform_int_distribution<int> coin(0, 1);
    // Draws 0 to 40, so a test for 0 comes true about once in 41 draws.
    std::uniform_int_distribution<int> rare(0, 40);
    // Clock values a steady run rarely gives: a standstill, tiny steps, a normal physics step and
    // a whole second. 1e-7 is also the time scale the pause test expects.
    const float special[] = {0.0f, 1e-7f, 1e-5f, 0.02f, 1.0f};
    float t = 1.0f;
    std::vector<Transform*> watched;
    for (GameObject* o : {f.rig.camera, f.rig.swayObject, f.rig.pivotObject, f.rig.pitchNode}) {
        watched.push_back(&o->transform());
    }
    for (GameObject* w : f.rig.weapons) watched.push_back(&w->transform());
    auto flip = [&] { return coin(rng) == 1; };
    for (int step = 0; step < 10000; ++step) {
        PlayerMotor& m = f.motor();
        m.isMoving = flip();
        m.sprintEngaged = flip();
        m.sprintRunning = flip();
        m.isCrouched = rare(rng) == 0;
        m.isProne = rare(rng) == 0;
        m.onGround = rare(rng) != 0;
        m.isSwimming = flip();
        m.strafeInput = unit(rng);
        m.forwardInput = unit(rng);
        m.leanPosition = unit(rng);
        m.leanAmount = unit(rng);
        f.character().isZoomed = flip();
        f.character().backstabReady = rare(rng) == 0;
        f.weapon().isFiring = flip();
        f.weapon().rollKick = unit(rng) * 5.0f;
        // Taken before t advances, so the components see a shot exactly one dt old.
        if (rare(rng) == 0) f.weapon().lastShotTime = t;
        f.input().lookX = unit(rng) * 30.0f;
        f.input().lookY = unit(rng) * 30.0f;
        f.input().deadzonePress = rare(rng) == 0;
        f.pivot().swayLeadingMode = rare(rng) < 20;
        if (rare(rng) == 0) f.weapon().walkBobScale = {0.0f, unit(rng)};
        f.bob_h().stepOffset = unit(rng) * 0.2f;
        // An exact zero has to be forced in, as the continuous draw would hardly ever hit it.
        f.bob_h().stepWave = rare(rng) == 0 ? 0.0f : unit(rng);
        f.bob_v().stepOffset = unit(rng) * 0.2f;
        f.bob_h().smoothedOffset = unit(rng) * 0.2f;
        f.world.input().set_analog("Joystick Look X", unit(rng), Input::Device::Controller);
        f.world.input().set_analog("Mouse Y", unit(rng) * 5.0f, Input::Device::Keyboard);
        const bool odd = rare(rng) == 0;
        // On an odd step the three values are drawn separately, so combinations such as dt 0 with
        // scale 1 occur. Otherwise it is a 50 Hz physics step in a 60 Hz frame.
        const float dt = odd ? special[rng() % 5] : 0.02f;
        const float sdt = odd ? special[rng() % 5] : 1.0f / 60.0f;
        const float scale = odd ? special[rng() % 5] : 1.0f;
        t += dt;
        TouchAxes::publish("Horizontal", unit(rng) * 40.0f);
        RigFixture::set_clock(t, dt, sdt, scale);
        // Input runs first so the others work on this step's values, and the Update calls follow
        // the FixedUpdate calls as they do in a frame.
        f.input().FixedUpdate();
        f.sights().FixedUpdate();
        f.pivot().FixedUpdate();
        f.sway().FixedUpdate();
        f.on_player<RotateCamera>().FixedUpdate();
        f.bob_v().Update();
        f.bob_h().Update();
        TouchAxes::reset_statics();
        for (Transform* tr : watched) {
            // ASSERT ends the test at the first bad value; a NaN would otherwise spread and hide
            // the step it came from.
            ASSERT_TRUE(is_finite(tr->local_position())) << "step " << step;
            ASSERT_TRUE(is_finite(tr->local_rotation())) << "step " << step;
            ASSERT_TRUE(angles_in_range(tr->local_euler_angles())) << "step " << step;
        }
        ASSERT_TRUE(std::isfinite(f.main_camera().fieldOfView)) << "step " << step;
        ASSERT_TRUE(std::isfinite(f.input().lookX) && std::isfinite(f.input().moveY)) << "step " << step;
        ASSERT_TRUE(std::isfinite(f.sights().side) && std::isfinite(f.sights().raise)) << "step " << step;
    }
}

// The weapon is referenced from both the character and the inventory, so both are cleared. The
// sway rotation must stay exactly as it was; for pivot and sights it is enough that the calls
// return.
TEST(PlayerProperty, MissingWeaponOrCameraSkipsTheStep) {
    RigFixture f;
    f.character().currentWeaponUnit.reset();
    f.on_player<WeaponInventory>().currentWeaponUnit.reset();
    f.sights().CameraObj.reset();
    const Quat before = f.rig.swayObject->transform().local_rotation();
    f.sway().FixedUpdate();
    f.pivot().FixedUpdate();
    f.sights().FixedUpdate();
    EXPECT_EQ(f.rig.swayObject->transform().local_rotation(), before);
}

}  // namespace
}  // namespace rh
