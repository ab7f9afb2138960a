// Looking around as a player does, in a real level: a movement of the mouse turns the
// view by one angle whatever the frame rate, a usual amount by default, and the look
// settings scale the mouse and a controller's stick apart and can turn vertical look over.
#include <gtest/gtest.h>

#include <cmath>

#include "kit/LookController.hpp"
#include "platform/Scene.hpp"
#include "player/InputControl.hpp"
#include "state/ControlSettings.hpp"
#include "support/LevelFixture.hpp"

namespace rh {
namespace {

using test::LevelFixture;

LookController& look() { return *find_component<PlayerCharacter>()->LookControllerComponent.get(); }

void frames(LevelFixture& f, double fps, int n) {
    for (int i = 0; i < n; ++i) f.game().frame(1.0 / fps);
}

// Degrees the view turns for one count of the mouse, at the shipped bindings and settings.
constexpr float kDegreesPerCount = 0.1f;

struct Turn {
    float yaw, pitch;
};

// The view's turn after the mouse moved by (dx, dy) counts in one frame, at fps, phase frames in.
Turn flick(double fps, int phase, float dx, float dy) {
    LevelFixture f(1);
    f.start_hunting();
    frames(f, fps, phase);
    const float yaw = look().yawAngle;
    const float pitch = look().pitchAngle;
    f.game().world().input().queue_motion("mouse_x", dx, Input::Device::Keyboard);
    f.game().world().input().queue_motion("mouse_y", dy, Input::Device::Keyboard);
    frames(f, fps, static_cast<int>(fps / 2));
    return {delta_angle(yaw, look().yawAngle), look().pitchAngle - pitch};
}

TEST(Look, AMouseMovementTurnsTheSameAngleAtAnyFrameRateAndPhase) {
    for (double fps : {30.0, 60.0, 144.0}) {
        for (int phase : {0, 1, 2, 3}) {
            const Turn t = flick(fps, phase, 120.0f, 40.0f);
            EXPECT_NEAR(t.yaw, 120.0f * kDegreesPerCount, 1e-3f) << fps << " fps, phase " << phase;
            // The mouse moved down (screen y grows downwards): the view tilts down.
            EXPECT_NEAR(t.pitch, -40.0f * kDegreesPerCount, 1e-3f) << fps << " fps, phase " << phase;
        }
    }
}

TEST(Look, TheLookSettingsScaleTheMouseAndTheStickApartAndTurnVerticalLookOver) {
    struct Case {
        LookSettings settings;
        float mouse_yaw;    // of a 100-count flick
        float mouse_pitch;  // of a 50-count flick downwards
        float stick_rate;   // degrees a second at half deflection of the look stick
    };
    // Half deflection is a third of the way past the stick's dead zone; the response is squared,
    // one 60 fps frame weighing 1, at the look controller's base sensitivity of 4.
    const float half_stick = (1.0f / 9.0f) * 60.0f * 4.0f;
    const Case cases[] = {
        {{1.0f, 1.0f, false}, 10.0f, -5.0f, half_stick},
        {{2.0f, 1.0f, false}, 20.0f, -10.0f, half_stick},
        {{1.0f, 0.5f, false}, 10.0f, -5.0f, half_stick * 0.5f},
        {{0.5f, 2.0f, true}, 5.0f, 2.5f, half_stick * 2.0f},
    };
    for (const Case& c : cases) {
        LevelFixture f(1);
        f.start_hunting();
        ControlSettings::look = c.settings;
        InputSystem& in = f.game().world().input();
        float yaw = look().yawAngle, pitch = look().pitchAngle;
        in.queue_motion("mouse_x", 100.0f, Input::Device::Keyboard);
        in.queue_motion("mouse_y", 50.0f, Input::Device::Keyboard);
        frames(f, 60.0, 10);
        EXPECT_NEAR(delta_angle(yaw, look().yawAngle), c.mouse_yaw, 1e-3f) << c.settings.mouse;
        EXPECT_NEAR(look().pitchAngle - pitch, c.mouse_pitch, 1e-3f) << c.settings.mouse << " " << c.settings.invert;
        // The stick's speed is a rate: the same turn a second at any frame rate.
        for (double fps : {30.0, 144.0}) {
            in.set_analog("Joystick Look X", 0.5f, Input::Device::Controller);
            frames(f, fps, static_cast<int>(fps / 2));  // the smoothed frame time settles at the new rate
            yaw = look().yawAngle;
            frames(f, fps, static_cast<int>(fps));
            in.set_analog("Joystick Look X", 0.0f, Input::Device::Controller);
            EXPECT_NEAR(delta_angle(yaw, look().yawAngle), c.stick_rate, c.stick_rate * 0.03f)
                << "stick " << c.settings.stick << " at " << fps << " fps";
            frames(f, fps, 2);
        }
    }
}

}  // namespace
}  // namespace rh
