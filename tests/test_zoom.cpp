// Aiming down the sights as a player gives it, in a real level: the on-screen Aim
// toggle, the right mouse button and the left trigger, held or tapped in any order,
// and a switch from one device to another, never leave the sights stuck.
#include <gtest/gtest.h>

#include "kit/PlayerCharacter.hpp"
#include "platform/Scene.hpp"
#include "player/InputControl.hpp"
#include "player/RotateCamera.hpp"
#include "support/LevelFixture.hpp"

namespace rh {
namespace {

using test::LevelFixture;

// A running hunt in level 1 with shorthands for a player's actions. The actions that send input
// also let game time pass, because queued input only takes effect once frames have run. Components
// are looked up on each call rather than kept.
struct Hunt {
    LevelFixture f{1};
    Hunt() { f.start_hunting(); }
    InputControl& input() { return *find_component<InputControl>(); }
    PlayerCharacter& player() { return *find_component<PlayerCharacter>(); }
    InputSystem& keys() { return f.game().world().input(); }
    bool zoomed() { return player().isZoomed; }
    float look_speed() { return find_component<RotateCamera>()->RotationSpeed; }
    void seconds(double s) { f.seconds(s); }
    // What a finger on the screen does first: the device in use is touch.
    void touch() {
        keys().note_touch();
        seconds(0.05);
    }
    // Touch is made the current device before the toggle's handler is called, as it would be for a
    // real finger.
    void aim_button() {
        touch();
        input().zoomWeapon();
        seconds(0.1);
    }
    void key(const char* name, bool down) {
        keys().queue_key(name, down);
        seconds(0.05);
    }
    // Down and up are queued with no time between them, so both arrive in the same frame. Code
    // that only looked at whether the button is held at the end of a frame would miss the click.
    void click(const char* name) {
        keys().queue_key(name, true);
        keys().queue_key(name, false);
        seconds(0.1);
    }
};

// The toggle's flag and the actual view must agree after the second tap, however soon it comes.
// aim_button already waits 0.1 s, so the taps are 0.12 to 0.6 s apart.
TEST(Zoom, TwoQuickTapsOnAimLeaveTheSightsAsTheButtonSays) {
    for (double gap : {0.02, 0.1, 0.25, 0.5}) {
        Hunt h;
        h.aim_button();
        EXPECT_TRUE(h.zoomed()) << gap;
        h.seconds(gap);
        h.input().zoomWeapon();
        h.seconds(0.1);
        EXPECT_FALSE(h.input().zoomWeapon_now) << gap;
        EXPECT_FALSE(h.zoomed()) << "a gap of " << gap << " s: the toggle reads off, so is the view";
        // Look speed is checked along with the zoom because it has to return to its hip value when
        // the sights go down.
        EXPECT_FLOAT_EQ(h.look_speed(), InputControl::kHipLookSpeed) << gap;
    }
}

// The same button works in two ways by length of press: a click toggles and stays, while a press
// held for about 0.65 s aims only until it is released.
TEST(Zoom, AMouseClickOnAimTogglesAndAHoldAimsWhileHeld) {
    Hunt h;
    h.click("mouse_right");
    EXPECT_TRUE(h.zoomed()) << "a click within one frame is a tap: it toggles";
    h.click("mouse_right");
    EXPECT_FALSE(h.zoomed());
    h.key("mouse_right", true);
    h.seconds(0.6);
    EXPECT_TRUE(h.zoomed());
    h.key("mouse_right", false);
    h.seconds(0.1);
    EXPECT_FALSE(h.zoomed()) << "letting go of a long press leaves the sights";
}

// Each row enters a zoom state on one device and then uses another. Afterwards the view, the
// toggle flag, the hold flag and the look speed must all be back at the hip, since any one left
// behind would make the next press act the wrong way round.
TEST(Zoom, ADeviceSwitchInEveryZoomStateLeavesNothingStuck) {
    struct Case {
        const char* state;
        void (*enter)(Hunt&);
        void (*switch_device)(Hunt&);
    };
    const Case cases[] = {
        {"toggled on screen, then a key", [](Hunt& h) { h.aim_button(); },
         [](Hunt& h) {
             h.key("w", true);
             h.key("w", false);
         }},
        {"toggled on screen, then the trigger", [](Hunt& h) { h.aim_button(); },
         [](Hunt& h) {
             h.keys().set_source("pad_leftx", 0.9f, Input::Device::Controller);
             h.seconds(0.05);
             h.keys().set_source("pad_leftx", 0.0f, Input::Device::Controller);
         }},
        {"toggled by a mouse click, then a finger", [](Hunt& h) { h.click("mouse_right"); },
         [](Hunt& h) { h.touch(); }},
        {"held on the mouse, then a finger", [](Hunt& h) { h.key("mouse_right", true); },
         [](Hunt& h) {
             // The finger comes first and the mouse button is released after it, so the late
             // release belongs to a device no longer in use and must not bring the sights back.
             h.touch();
             h.key("mouse_right", false);
         }},
        {"held on the trigger, then a finger",
         [](Hunt& h) {
             // The trigger stays down for 0.6 s here and another 0.3 s in the loop, so the switch
             // happens in the middle of a long hold.
             h.keys().set_source("pad_lefttrigger", 0.8f, Input::Device::Controller);
             h.seconds(0.6);
         },
         [](Hunt& h) {
             h.touch();
             h.keys().set_source("pad_lefttrigger", 0.0f, Input::Device::Controller);
         }},
        {"out of the sights, then a key", [](Hunt&) {}, [](Hunt& h) { h.key("w", true); }},
    };
    for (const Case& c : cases) {
        Hunt h;
        c.enter(h);
        h.seconds(0.3);
        c.switch_device(h);
        h.seconds(0.3);
        EXPECT_FALSE(h.zoomed()) << c.state << ": the sights let go";
        EXPECT_FALSE(h.input().zoomWeapon_now) << c.state;
        EXPECT_FALSE(h.input().zoomHold) << c.state;
        EXPECT_FLOAT_EQ(h.look_speed(), InputControl::kHipLookSpeed) << c.state;
        // The device now in use aims in and out again with one press each.
        if (h.input().useSystem_Controls) {
            h.click("mouse_right");
            EXPECT_TRUE(h.zoomed()) << c.state;
            h.click("mouse_right");
        } else {
            h.input().zoomWeapon();
            h.seconds(0.1);
            EXPECT_TRUE(h.zoomed()) << c.state;
            h.input().zoomWeapon();
            h.seconds(0.1);
        }
        EXPECT_FALSE(h.zoomed()) << c.state;
    }
}

}  // namespace
}  // namespace rh
