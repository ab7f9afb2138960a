// The player rig in a real level: device switching and the touchpad across frame phases.
#include <gtest/gtest.h>

#include "platform/Joystick.hpp"
#include "player/InputControl.hpp"
#include "player/RotateCamera.hpp"
#include "support/LevelFixture.hpp"

namespace rh {
namespace {

using test::LevelFixture;

InputControl& input_of() { return *find_component<InputControl>(); }

// Runs after the rig in scene order and notes every step in which the knife was called for.
class MeleeWatcher : public Behaviour<MeleeWatcher> {
public:
    static constexpr std::string_view kTypeName = "MeleeWatcher";
    int steps_pressed = 0;
    void FixedUpdate() override { steps_pressed += input_of().meleePress ? 1 : 0; }
};

TEST(PlayerInLevel, TheFirstKeyAfterTouchIsNotLost) {
    // Frames run at 60 a second and physics steps at 50, so try the key on every phase.
    for (int phase = 0; phase < 6; ++phase) {
        LevelFixture f(1);
        f.start_hunting();
        MeleeWatcher& watcher = create_object("watcher").add_component<MeleeWatcher>();
        f.seconds(static_cast<double>(phase) / 60.0);
        InputSystem& keys = f.game().world().input();
        keys.note_touch();
        f.seconds(1.0 / 60.0);
        EXPECT_FALSE(input_of().useSystem_Controls) << phase;
        keys.queue_key("f", true);
        f.seconds(1.0 / 60.0);
        keys.queue_key("f", false);
        f.seconds(2.0 / 60.0);
        EXPECT_TRUE(input_of().useSystem_Controls) << phase;
        EXPECT_EQ(watcher.steps_pressed, 1) << "phase " << phase;
    }
}

TEST(PlayerInLevel, TheTouchpadTurnsByTheDragWhateverTheFramePhase) {
    LevelFixture f(1);
    f.start_hunting();
    f.seconds(1.0 / 60.0 * 7);  // an odd phase between frames and steps
    Transform& camera = find_component<RotateCamera>()->OriginTransform->transform();
    const float speed = find_component<RotateCamera>()->RotationSpeed;
    const float before = camera.local_euler_angles().y;
    // One unit of drag in each of 60 frames: one second of steps reads all of it.
    for (int i = 0; i < 60; ++i) {
        TouchAxes::publish("Horizontal", 1.0f);
        f.seconds(1.0 / 60.0);
    }
    f.seconds(1.0 / 60.0);
    const float turned = delta_angle(before, camera.local_euler_angles().y);
    EXPECT_NEAR(turned, 60.0f * 0.02f * speed, 0.02f * speed + 1e-3f);
}

}  // namespace
}  // namespace rh
