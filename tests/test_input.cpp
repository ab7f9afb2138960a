/*
 * Feeds key, motion and analogue events to a World's input system, steps the world, and checks
 * what the static Input calls read. Events go in before a step and are seen by components during
 * it, so the order of queueing and stepping is what the tests turn on. Frames and physics steps
 * run at different rates, and small counting components record what Update and FixedUpdate each
 * saw. Names are tied to keys and sources by bindings, made by hand at first and towards the end
 * taken from a bindings structure and from input.toml.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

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
    // The same query as in Update, but answered for the physics step: a press must still count as
    // new here when its frame has already gone by.
    void FixedUpdate() override { in_steps += Input::get_button_down("Jump") ? 1 : 0; }
};

TEST(Input, EveryTapReachesOneFrameAndOnePhysicsStep) {
    // 60 frames a second and 50 steps: some frames run no step. A tap on any frame must
    // still be seen once by the next step, and never twice.
    for (int tap_frame = 1; tap_frame <= 6; ++tap_frame) {
        // A new world starts the frame and step clocks together again, so tap_frame alone decides
        // where the tap falls between steps.
        World world;
        world.input().bind_button("Jump", "space");
        PressCounter& counter = create_object("counter").add_component<PressCounter>();
        // Twelve frames are 0.2 seconds, or ten steps. The pattern of six frames to five steps
        // repeats, so taps on frames 1 to 6 cover its positions.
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
    // The d key is still down from before, so the axis gets +1 and -1 together.
    world.input().queue_key("a", true);
    world.step(1.0 / 60.0);
    EXPECT_FLOAT_EQ(Input::get_axis("Horizontal"), 0.0f) << "both directions cancel";
    world.input().queue_key("escape", true);
    world.step(1.0 / 60.0);
    EXPECT_TRUE(Input::back_key_down());
    // The key has not been let go, so this second frame tells a new press from a held key.
    world.step(1.0 / 60.0);
    EXPECT_FALSE(Input::back_key_down()) << "one frame only";
    EXPECT_EQ(Input::last_device(), Input::Device::Keyboard);
}

}  // namespace
}  // namespace rh

namespace rh {
namespace {

// Ids are resolved once and read every step; they must read what the names read,
// whenever the bindings were made or remade.
TEST(Input, IdsReadWhatTheirNamesRead) {
    World world;
    InputSystem& in = world.input();
    // Both ids are taken while their names are still unbound, and have to start working once the
    // bindings are made.
    const ButtonId fire = Input::button_id("Fire");  // before any binding
    const AxisId turn = Input::axis_id("Horizontal");
    in.bind_button("Fire", "mouse_left");
    // A second key joins the first and does not replace it; the "ctrl" row depends on that.
    in.bind_button("Fire", "ctrl");
    in.bind_axis("Horizontal", "a", "d");
    EXPECT_EQ(Input::button_id("Fire"), fire) << "one id per name";

    struct Case {
        const char* name;
        const char* key;  // pressed this frame, nullptr for none
        float analog;
        bool fire_held;
        float turn;
    };
    // Keys and the analogue value add up: a gives -1, the stick 0.5, and the axis reads -0.5.
    const Case cases[] = {
        {"nothing", nullptr, 0.0f, false, 0.0f},
        {"second key of a button", "ctrl", 0.0f, true, 0.0f},
        {"axis key", "d", 0.0f, false, 1.0f},
        {"axis key and analogue", "a", 0.5f, false, -0.5f},
    };
    for (const Case& c : cases) {
        // Lets go of the keys of the case before while the bindings stay in place for this one.
        in.reset();
        if (c.key != nullptr) in.queue_key(c.key, true);
        in.set_analog("Horizontal", c.analog, Input::Device::Controller);
        world.step(1.0 / 60.0);
        EXPECT_EQ(Input::get_button(fire), c.fire_held) << c.name;
        EXPECT_EQ(Input::get_button("Fire"), c.fire_held) << c.name;
        // Nothing is expected of the press itself here; the two ways of asking just have to agree.
        EXPECT_EQ(Input::get_button_down(fire), Input::get_button_down("Fire")) << c.name;
        EXPECT_FLOAT_EQ(Input::get_axis(turn), c.turn) << c.name;
        EXPECT_FLOAT_EQ(Input::get_axis("Horizontal"), c.turn) << c.name;
    }

    // Drops both old keys of "Fire". The id taken at the start must then follow the name to its
    // new key.
    in.clear_bindings();
    in.bind_button("Fire", "space");
    in.queue_key("space", true);
    world.step(1.0 / 60.0);
    EXPECT_TRUE(Input::get_button(fire)) << "an id outlives a rebinding";
    EXPECT_TRUE(Input::get_button_down(fire));
    in.queue_key("space", false);
    world.step(1.0 / 60.0);
    EXPECT_TRUE(Input::get_button_up(fire));
    // An id that no lookup returned reads as a released button and an axis at 0, without failing.
    EXPECT_FALSE(Input::get_button(ButtonId{12345})) << "an id no name gave reads nothing";
    EXPECT_EQ(Input::get_axis(AxisId{12345}), 0.0f);
}

}  // namespace
}  // namespace rh

namespace rh {
namespace {

// Reads one axis in every physics step and keeps the largest push it saw.
class AxisWatcher : public Behaviour<AxisWatcher> {
public:
    static constexpr std::string_view kTypeName = "AxisWatcher";
    std::string axis = "Xbox Dpad X";
    float largest = 0.0f;
    // Keeping the maximum preserves a push that later steps read as 0. It starts from 0, so a push
    // to the left would not show.
    void FixedUpdate() override { largest = std::max(largest, Input::get_axis(axis)); }
};

TEST(Input, DpadTapBetweenStepsStillMovesTheNextStep) {
    // The push and release both land in frames that run no physics step.
    for (int tap_frame = 1; tap_frame <= 6; ++tap_frame) {
        World world;
        world.input().bind_axis("Xbox Dpad X", "pad_dpleft", "pad_dpright");
        AxisWatcher& watcher = create_object("watcher").add_component<AxisWatcher>();
        for (int f = 1; f <= 12; ++f) {
            if (f == tap_frame) world.input().queue_key("pad_dpright", true, Input::Device::Controller);
            // Let go in the same frame as the press, so the key is already up when the frame runs.
            // The next step can see the push only if it was remembered.
            if (f == tap_frame) world.input().queue_key("pad_dpright", false, Input::Device::Controller);
            world.step(1.0 / 60.0);
        }
        EXPECT_FLOAT_EQ(watcher.largest, 1.0f) << tap_frame;
    }
}

// Adds up what every step and every frame read of an axis.
class MotionTally : public Behaviour<MotionTally> {
public:
    static constexpr std::string_view kTypeName = "MotionTally";
    float steps = 0.0f;
    float frames = 0.0f;
    // Summing shows both kinds of mistake: motion read by two steps makes the total too large, and
    // motion lost between steps makes it too small.
    void FixedUpdate() override { steps += Input::get_axis("Mouse X"); }
    void Update() override { frames += Input::get_axis("Mouse X"); }
};

TEST(Input, MouseMotionIsReadOnceByTheStepsAndOnceByTheFramesAtAnyRate) {
    struct Case {
        double fps;
        int phase;  // frames run before the motion arrives
    };
    // At 30 frames a second a frame covers one or two steps, which must not each count the motion.
    // At 144 and 240 many frames run no step, and the motion has to wait for one.
    const Case cases[] = {{30, 0}, {30, 1}, {60, 0}, {60, 3}, {144, 0}, {144, 1}, {144, 2}, {240, 5}};
    for (const Case& c : cases) {
        World world;
        world.input().bind_analog("Mouse X", "mouse_x", 0.5f);
        MotionTally& tally = create_object("tally").add_component<MotionTally>();
        for (int f = 0; f < c.phase; ++f) world.step(1.0 / c.fps);
        // Two motions in one frame add up before scaling: 30 and 10 make 40, and the scale of 0.5
        // gives the 20 expected below.
        world.input().queue_motion("mouse_x", 30.0f, Input::Device::Keyboard);
        world.input().queue_motion("mouse_x", 10.0f, Input::Device::Keyboard);
        // Even at 240 frames a second, 20 frames last 0.083 seconds, about four steps, so the
        // motion has time to reach one.
        for (int f = 0; f < 20; ++f) world.step(1.0 / c.fps);
        EXPECT_FLOAT_EQ(tally.steps, 20.0f) << c.fps << " fps, phase " << c.phase;
        EXPECT_FLOAT_EQ(tally.frames, 20.0f) << c.fps << " fps, phase " << c.phase;
        EXPECT_EQ(Input::last_device(), Input::Device::Keyboard);
    }
}

TEST(Input, AFrozenClockDoesNotSaveMotionForTheNextStep) {
    World world;
    world.input().bind_analog("Mouse X", "mouse_x", 1.0f);
    MotionTally& tally = create_object("tally").add_component<MotionTally>();
    world.step(1.0 / 60.0);
    // With the clock at a standstill frames go on and physics steps do not, so Update gets the 50
    // and FixedUpdate has no chance to.
    world.set_time_scale(0.0f);
    world.input().queue_motion("mouse_x", 50.0f, Input::Device::Keyboard);
    for (int f = 0; f < 30; ++f) world.step(1.0 / 60.0);
    world.set_time_scale(1.0f);
    // About 0.17 seconds, enough for several steps, so motion held back during the pause would
    // show up in the tally.
    for (int f = 0; f < 10; ++f) world.step(1.0 / 60.0);
    EXPECT_FLOAT_EQ(tally.steps, 0.0f) << "the motion of a paused moment";
    EXPECT_FLOAT_EQ(tally.frames, 50.0f);
}

TEST(Input, AnalogueSourcesFeedTheirBoundAxesScaled) {
    World world;
    world.input().bind_analog("Mouse Y", "mouse_y", -0.1f);
    world.input().bind_analog("Joystick Move X", "pad_leftx", 1.0f);
    // The source value is multiplied by the scale of its binding, sign included: 20 times -0.1
    // gives -2.
    world.input().set_source("mouse_y", 20.0f, Input::Device::Keyboard);
    world.input().set_source("pad_leftx", 0.5f, Input::Device::Controller);
    world.step(1.0 / 60.0);
    EXPECT_FLOAT_EQ(Input::get_axis("Mouse Y"), -2.0f);
    EXPECT_FLOAT_EQ(Input::get_axis("Joystick Move X"), 0.5f);
    // Both sources were set before the same step; the device of the later one is reported.
    EXPECT_EQ(Input::last_device(), Input::Device::Controller);
}

TEST(Input, OnlyAPressSwitchesTheDevice) {
    World world;
    world.input().bind_button("Jump", "space");
    world.input().queue_key("space", true);
    world.step(1.0 / 60.0);
    world.input().note_touch();  // a finger goes back on the stick
    world.input().queue_key("space", false);
    world.step(1.0 / 60.0);
    EXPECT_EQ(Input::last_device(), Input::Device::Touch) << "a key let go says nothing about the device in use";
}

TEST(Input, ControllerBackIsTheBackKey) {
    World world;
    // No button is bound in this world: the back key answers to its own keys, this one and escape.
    world.input().queue_key("pad_back", true, Input::Device::Controller);
    world.step(1.0 / 60.0);
    EXPECT_TRUE(Input::back_key_down());
}

// Counts the back key as the game's screens see it, in frames and in physics steps.
class BackCounter : public Behaviour<BackCounter> {
public:
    static constexpr std::string_view kTypeName = "BackCounter";
    int in_frames = 0;
    int in_steps = 0;
    void Update() override { in_frames += Input::back_key_down() ? 1 : 0; }
    // Counted in steps as well, since a taken key must not turn up late in FixedUpdate after
    // Update was denied it.
    void FixedUpdate() override { in_steps += Input::back_key_down() ? 1 : 0; }
};

TEST(Input, ABackKeyTakenByWhatStandsOverTheAppReachesNothingElse) {
    World world;
    BackCounter& counter = create_object("counter").add_component<BackCounter>();
    bool covering = true;
    int taken = 0;
    // The taker is set through a static call but refers to locals of this test, so it has to be
    // removed before they go out of scope. Returning true uses the key up; returning false leaves
    // it to the game.
    Input::set_back_key_taker([&] {
        if (!covering) return false;
        covering = false;  // the ad closes
        ++taken;
        return true;
    });
    for (const char* key : {"escape", "pad_back"}) {
        SCOPED_TRACE(key);
        covering = true;
        world.input().queue_key(key, true);
        world.step(1.0 / 60.0);
        // By now covering is false and the key is still down. The taker no longer claims it, yet
        // the held key must not reach the game as a new press.
        world.step(1.0 / 60.0);
        EXPECT_TRUE(world.input().key_held(key)) << "still held until let go";
        world.input().queue_key(key, false);
        world.step(1.0 / 60.0);
        EXPECT_EQ(counter.in_frames, 0);
        EXPECT_EQ(counter.in_steps, 0);
    }
    EXPECT_EQ(taken, 2);
    // Nothing has set covering again since the last key, so the taker lets this press through.
    world.input().queue_key("escape", true);
    world.step(1.0 / 60.0);
    EXPECT_EQ(counter.in_frames, 1) << "nothing over the app: the game has the key";
    EXPECT_EQ(taken, 2);
    // The checks above are EXPECTs, which carry on after a failure, so this line is reached in
    // that case too.
    Input::set_back_key_taker({});
}

}  // namespace
}  // namespace rh

#include "content/PlayerData.hpp"

namespace rh {
namespace {

TEST(Input, BindingsFileAnalogueEntriesAreApplied) {
    World world;
    InputBindings bindings;
    // The entry holds the axis, the source and the scale in that order, so 30 from the source
    // reads as 3.
    bindings.analog.push_back({"Mouse X", "mouse_x", 0.1f});
    apply_bindings(bindings, world.input());
    world.input().set_source("mouse_x", 30.0f, Input::Device::Keyboard);
    world.step(1.0 / 60.0);
    EXPECT_FLOAT_EQ(Input::get_axis("Mouse X"), 3.0f);
}

}  // namespace
}  // namespace rh

#include "app/DataDir.hpp"

namespace rh {
namespace {

TEST(Input, DpadPicksTheWeaponSlotsAsTheReadmeSays) {
    World world;
    // Loads the input.toml in the data directory itself, so changing the pad entries there changes
    // the outcome here.
    apply_bindings(load_input_bindings(find_data_dir() + "/input.toml"), world.input());
    // Slots 1 to 4 go clockwise round the pad from the top.
    const struct {
        const char* pad;
        const char* button;
    } cases[] = {{"pad_dpup", "Select Weapon 1"},
                 {"pad_dpright", "Select Weapon 2"},
                 {"pad_dpdown", "Select Weapon 3"},
                 {"pad_dpleft", "Select Weapon 4"}};
    for (const auto& c : cases) {
        world.input().queue_key(c.pad, true, Input::Device::Controller);
        world.step(1.0 / 60.0);
        EXPECT_TRUE(Input::get_button_down(c.button)) << c.pad;
        // Let go and stepped before the next direction, so one direction is held at a time and the
        // next press is a fresh one.
        world.input().queue_key(c.pad, false, Input::Device::Controller);
        world.step(1.0 / 60.0);
    }
}

}  // namespace
}  // namespace rh
