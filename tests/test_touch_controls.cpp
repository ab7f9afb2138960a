// The on-screen controls show what acts: with the stick, sprinting is a full push (the
// HUD says so once) and no Sprint button is shown; with direction buttons, Sprint is shown
// beside them and holds the sprint.
#include <gtest/gtest.h>

#include "engine/World.hpp"
#include "kit/PlayerCharacter.hpp"
#include "platform/Scene.hpp"
#include "scenes/PlayerRig.hpp"
#include "state/MyGameConstants.hpp"

namespace rh {
namespace {

constexpr double kFrame = 1.0 / 60.0;

// A world with a player and one layout of touch controls, already stepped once with a touch noted.
// Objects are created in the world declared first, so that member has to exist before the
// constructor body runs.
struct TouchHud {
    World world;
    InputControl* input = nullptr;
    GameObject* movement = nullptr;
    TouchControls controls;

    explicit TouchHud(TouchMovement layout) {
        MyGameConstants::buttons_Visible = true;
        GameObject& player = create_object("Player");
        player.add_component<PlayerCharacter>();
        input = &player.add_component<InputControl>();
        movement = &create_object("Movement");
        GameObject& weapon = create_object("Weapon");
        controls = build_touch_controls(*movement, weapon, *input, layout);
        world.input().note_touch();
        seconds(kFrame);
    }
    // The constructor sets a static flag, which would otherwise carry over into the next test.
    ~TouchHud() { MyGameConstants::reset_statics(); }
    void seconds(double s) {
        // Adding 0.5 rounds to the nearest step; a plain cast could turn 0.1 seconds, six steps,
        // into five if the division lands just below.
        for (int i = 0; i < static_cast<int>(s / kFrame + 0.5); ++i) world.step(kFrame);
    }
    // Null both for a control that was never built and for one that is hidden, itself or through a
    // parent, so tests need not tell these apart.
    GameObject* shown(std::string_view name) {
        GameObject* o = movement->find_child(name);
        return o != nullptr && o->active_in_hierarchy() ? o : nullptr;
    }
};

TEST(TouchControls, TheSprintButtonIsShownOnlyWhereItActs) {
    struct Case {
        TouchMovement layout;
        bool stick, sprint_button, direction_buttons;
    };
    const Case cases[] = {{TouchMovement::Stick, true, false, false}, {TouchMovement::Buttons, false, true, true}};
    for (const Case& c : cases) {
        TouchHud h(c.layout);
        const bool buttons = c.layout == TouchMovement::Buttons;
        EXPECT_EQ(h.input->usingJoyStick, c.stick) << buttons;
        EXPECT_EQ(h.controls.stick != nullptr, c.stick) << buttons;
        EXPECT_EQ(h.shown("SprintButton") != nullptr, c.sprint_button) << buttons;
        for (const char* name : {"ForwardButton", "BackButton", "LeftButton", "RightButton"}) {
            EXPECT_EQ(h.shown(name) != nullptr, c.direction_buttons) << name;
        }
        if (!c.sprint_button) continue;
        // Where it is shown it holds the sprint, step after step, with the forward stroke.
        h.input->sprintState("Down");
        // "Down" is sent once and 30 steps follow, so the hold must last without being sent again.
        h.seconds(0.5);
        EXPECT_TRUE(h.input->sprintHold);
        EXPECT_TRUE(h.input->forwardHold);
        h.input->sprintState("Up");
        h.seconds(0.1);
        EXPECT_FALSE(h.input->sprintHold);
    }
}

TEST(TouchControls, WithTheStickTheHudSaysOnceThatAFullPushSprints) {
    TouchHud h(TouchMovement::Stick);
    h.seconds(0.5);
    ASSERT_NE(h.shown("SprintHint"), nullptr) << "told as the controls first show under a finger";
    // Together with the first half second this is 6.5 seconds, past the hint's time on screen.
    h.seconds(6.0);
    EXPECT_EQ(h.shown("SprintHint"), nullptr) << "and gone after a few seconds";
    // Hiding and showing the controls again must not bring the hint back, so it cannot depend on
    // activation alone.
    h.movement->set_active(false);
    h.seconds(0.5);
    h.movement->set_active(true);
    h.seconds(0.5);
    EXPECT_EQ(h.shown("SprintHint"), nullptr) << "told once";
}

}  // namespace
}  // namespace rh
