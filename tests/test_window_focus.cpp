// The menu played in a window from the keyboard and a controller: the arrows and the
// d-pad move a framed focus, Enter and A press it, B backs out. Needs a display; ctest
// runs it under Xvfb.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdio>
#include <memory>
#include <string>

#include "engine/World.hpp"
#include "level/Gameplay_Script_Handler.hpp"
#include "engine/sdl/WindowBackend.hpp"
#include "platform/GameObject.hpp"
#include "platform/Input.hpp"
#include "platform/Scene.hpp"
#include "player/InputControl.hpp"
#include "support/LevelFixture.hpp"
#include "support/MenuFixture.hpp"

namespace rh {
namespace {

void push_key(SDL_Keycode key) {
    for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = key;
        SDL_PushEvent(&e);
    }
}

void push_pad(SDL_GameControllerButton button) {
    for (Uint32 type : {SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLERBUTTONUP}) {
        SDL_Event e{};
        e.type = type;
        e.cbutton.button = static_cast<Uint8>(button);
        SDL_PushEvent(&e);
    }
}

// A window on the (virtual) display; none, and the test is skipped, without a display.
std::unique_ptr<Presenter> open_test_window() {
    if (!sdl::display_present()) return nullptr;
    std::string error;
    std::unique_ptr<Presenter> window = sdl::open_window({false, true, true}, error);
    EXPECT_TRUE(window) << error;
    return window;
}

TEST(WindowFocus, ArrowsEnterAndThePadPlayTheMenu) {
    std::unique_ptr<Presenter> window = open_test_window();
    if (!window) GTEST_SKIP() << "no display";
    test::MenuFixture f([](PrefStore& p) {
        p.set_int("ConsentValue", 2);
        p.set_int("GDRPEnable", 1);
    });
    f.game().set_presenter(window.get());
    World& w = f.game().world();
    const auto focused = [&] {
        const Component* c = w.ui().focus(w);
        return c != nullptr ? c->game_object().name() : std::string("(none)");
    };
    f.seconds(5.2);  // the menu's loading overlay has gone

    push_key(SDLK_DOWN);  // the first arrow shows the focus, on the top button
    f.seconds(0.1);
    EXPECT_EQ(focused(), "PlayButton");
    push_key(SDLK_DOWN);
    f.seconds(0.1);
    EXPECT_EQ(focused(), "SettingsButton");
    // The frame is drawn with the rest (a picture of it is taken, as a screen's would be).
    const std::string picture = ::testing::TempDir() + "focus_menu.png";
    std::string error;
    EXPECT_TRUE(window->screenshot(w, picture, error)) << error;
    std::remove(picture.c_str());
    push_key(SDLK_RETURN);
    f.seconds(0.3);
    EXPECT_TRUE(f.menu().settings_Dialoug->active_self()) << "Enter pressed the focused Settings";

    // The controller: the d-pad moves on in the dialog, A presses, B backs out of the menu's level list.
    push_pad(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    f.seconds(0.1);
    EXPECT_EQ(focused(), "ControlsButton") << "the dialog's top row comes first";
    push_pad(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    f.seconds(0.1);
    EXPECT_EQ(focused(), "HighButton") << "down goes to the quality choice under Controls";
    f.menu().settingsDialoug(false);
    f.seconds(0.1);
    push_pad(SDL_CONTROLLER_BUTTON_DPAD_UP);
    f.seconds(0.1);
    push_pad(SDL_CONTROLLER_BUTTON_DPAD_UP);
    f.seconds(0.1);
    EXPECT_EQ(focused(), "PlayButton");
    push_pad(SDL_CONTROLLER_BUTTON_A);
    f.seconds(0.3);
    EXPECT_TRUE(f.menu().inLevelSelection);
    EXPECT_EQ(Input::last_device(), Input::Device::Controller);
    push_pad(SDL_CONTROLLER_BUTTON_B);
    f.seconds(0.3);
    EXPECT_FALSE(f.menu().inLevelSelection) << "B is the back key";
    f.game().set_presenter(nullptr);
}

// A keyboard player who takes the objective dialog with the arrows and Enter plays the
// hunt with the keyboard: the mouse looks around (relative mode), the on-screen look pad
// under the middle of the screen notwithstanding, and is handed back when a dialog opens.
TEST(WindowFocus, TheMouseLooksAroundInTheHuntAndIsHandedBackForADialog) {
    std::unique_ptr<Presenter> window = open_test_window();
    if (!window) GTEST_SKIP() << "no display";
    test::LevelFixture f(1);
    f.game().set_presenter(window.get());
    f.seconds(2.0);
    ASSERT_TRUE(f.controller().objective_dailoug->active_self());
    push_key(SDLK_DOWN);
    f.seconds(0.1);
    push_key(SDLK_RETURN);
    f.seconds(2.1);
    EXPECT_FALSE(f.controller().objective_dailoug->active_self()) << "Enter took the objective";
    EXPECT_EQ(Input::last_device(), Input::Device::Keyboard);
    EXPECT_TRUE(window->mouse_looks_around());
    f.controller().pause_game_play();
    f.seconds(0.2);
    EXPECT_FALSE(window->mouse_looks_around());
    f.game().set_presenter(nullptr);
}

}  // namespace
}  // namespace rh

namespace rh {
namespace {

void push_axis(SDL_GameControllerAxis axis, float value) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.axis = static_cast<Uint8>(axis);
    e.caxis.value = static_cast<Sint16>(value * 32767.0f);
    SDL_PushEvent(&e);
}

// The controller's sticks and triggers reach the input mapping as the pad reports them:
// the mapping's own thresholds (a radial 0.25 on the sticks, 0.1 on the triggers) are the only ones.
TEST(WindowController, TheSticksAndTriggersHaveOnlyTheMappingsThresholds) {
    std::unique_ptr<Presenter> window = open_test_window();
    if (!window) GTEST_SKIP() << "no display";
    test::LevelFixture f(1);
    f.game().set_presenter(window.get());
    f.start_hunting();
    InputControl& input = *find_component<InputControl>();
    struct Case {
        SDL_GameControllerAxis axis;
        float raw;
        float Vec2::*part;
        Vec2 InputControl::*read;
        float expected;
    };
    const Case cases[] = {
        {SDL_CONTROLLER_AXIS_LEFTX, 0.3f, &Vec2::x, &InputControl::moveInput, (0.3f - 0.25f) / 0.75f},
        {SDL_CONTROLLER_AXIS_LEFTX, 0.2f, &Vec2::x, &InputControl::moveInput, 0.0f},
        {SDL_CONTROLLER_AXIS_RIGHTX, 0.5f, &Vec2::x, &InputControl::lookInput, (0.5f - 0.25f) / 0.75f},
        {SDL_CONTROLLER_AXIS_RIGHTX, 1.0f, &Vec2::x, &InputControl::lookInput, 1.0f},
    };
    for (const Case& c : cases) {
        push_axis(c.axis, c.raw);
        f.seconds(0.1);
        EXPECT_NEAR((input.*c.read).*c.part, c.expected, 2e-3f) << c.raw;
        push_axis(c.axis, 0.0f);
        f.seconds(0.1);
    }
    push_axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0.12f);
    f.seconds(0.1);
    EXPECT_TRUE(input.fireHold) << "a trigger pulled past a tenth fires";
    push_axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0.0f);
    f.seconds(0.1);
    EXPECT_FALSE(input.fireHold);
    f.game().set_presenter(nullptr);
}

}  // namespace
}  // namespace rh
