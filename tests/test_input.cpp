#include <gtest/gtest.h>

#include "engine/World.hpp"
#include "platform/Input.hpp"
#include "platform/Scene.hpp"

namespace rh {
namespace {

// Counts the presses it sees, per frame and per physics step.
class PressCounter : public Behaviour<PressCounter> {
public:
    static constexpr std::string_view kTypeName = "PressCounter";
    int in_frames = 0;
    int in_steps = 0;
    void Update() override { in_frames += Input::get_button_down("Jump") ? 1 : 0; }
    void FixedUpdate() override { in_steps += Input::get_button_down("Jump") ? 1 : 0; }
};

TEST(Input, EveryTapReachesOneFrameAndOnePhysicsStep) {
    // 60 frames a second and 50 steps: some frames run no step. A tap on any frame must
    // still be seen once by the next step, and never twice.
    for (int tap_frame = 1; tap_frame <= 6; ++tap_frame) {
        World world;
        world.input().bind_button("Jump", "space");
        PressCounter& counter = create_object("counter").add_component<PressCounter>();
        for (int f = 1; f <= 12; ++f) {
            if (f == tap_frame) world.input().queue_key("space", true);
            if (f == tap_frame + 1) world.input().queue_key("space", false);
            world.step(1.0 / 60.0);
        }
        EXPECT_EQ(counter.in_frames, 1) << tap_frame;
        EXPECT_EQ(counter.in_steps, 1) << tap_frame;
    }
}

TEST(Input, HeldKeysDriveButtonsAndAxes) {
    World world;
    world.input().bind_button("Fire", "mouse_left");
    world.input().bind_axis("Horizontal", "a", "d");
    world.input().queue_key("d", true);
    world.input().queue_key("mouse_left", true);
    world.step(1.0 / 60.0);
    EXPECT_TRUE(Input::get_button("Fire"));
    EXPECT_FLOAT_EQ(Input::get_axis("Horizontal"), 1.0f);
    world.input().queue_key("a", true);
    world.step(1.0 / 60.0);
    EXPECT_FLOAT_EQ(Input::get_axis("Horizontal"), 0.0f) << "both directions cancel";
    world.input().queue_key("escape", true);
    world.step(1.0 / 60.0);
    EXPECT_TRUE(Input::back_key_down());
    world.step(1.0 / 60.0);
    EXPECT_FALSE(Input::back_key_down()) << "one frame only";
    EXPECT_EQ(Input::last_device(), Input::Device::Keyboard);
}

}  // namespace
}  // namespace rh
