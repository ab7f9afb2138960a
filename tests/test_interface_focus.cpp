// The interface played from the keyboard or a controller: a focus moved between the
// controls a tap could reach, pressed as a tap would be.
#include <gtest/gtest.h>

#include <string>

#include "engine/UiSystem.hpp"
#include "engine/World.hpp"
#include "platform/GameObject.hpp"
#include "platform/Input.hpp"
#include "platform/Joystick.hpp"
#include "platform/Ui.hpp"
#include "level/Gameplay_Script_Handler.hpp"
#include "support/LevelFixture.hpp"
#include "support/MenuFixture.hpp"

namespace rh {
namespace {

using test::MenuFixture;

std::string focused(MenuFixture& f) {
    World& w = f.game().world();
    const Component* c = w.ui().focus(w);
    return c != nullptr ? c->game_object().name() : "(none)";
}

TEST(InterfaceFocus, TheMenuAndItsSettingsArePlayedWithoutAPointer) {
    MenuFixture f([](PrefStore& p) {
        p.set_int("ConsentValue", 2);
        p.set_int("GDRPEnable", 1);
    });
    World& w = f.game().world();
    UiSystem& ui = w.ui();
    ui.move_focus(w, {0, 1});
    EXPECT_EQ(focused(f), "(none)") << "the loading overlay covers every button";
    f.seconds(5.2);
    w.input().queue_key("w", true, Input::Device::Keyboard);
    f.seconds(0.1);
    ASSERT_EQ(Input::last_device(), Input::Device::Keyboard);

    // The first move shows the focus on the top control; the next ones move it.
    const struct {
        Vec2 move;
        const char* lands_on;
    } moves[] = {{{0, 1}, "PlayButton"},  {{0, 1}, "SettingsButton"}, {{0, -1}, "PlayButton"},
                 {{0, -1}, "PlayButton"}, {{1, 0}, "PlayButton"},     {{0, 1}, "SettingsButton"}};
    for (const auto& m : moves) {
        ui.move_focus(w, m.move);
        EXPECT_EQ(focused(f), m.lands_on) << m.move.x << "," << m.move.y;
    }
    EXPECT_FALSE(ui.nudge_focus(w, 1.0f)) << "a button is no slider";
    ASSERT_TRUE(ui.press_focus(w));
    f.seconds(0.2);
    ASSERT_TRUE(f.menu().settings_Dialoug->active_self());
    EXPECT_EQ(Input::last_device(), Input::Device::Keyboard) << "a focused press is no touch";
    EXPECT_EQ(focused(f), "(none)") << "the settings dialog covers the button that opened it";

    // In the dialog: its own controls only, the way to the controls page at the top; a wide
    // slider right below the quality choices is the next one down.
    ui.move_focus(w, {0, 1});
    EXPECT_EQ(focused(f), "ControlsButton");
    ui.move_focus(w, {0, 1});
    EXPECT_EQ(focused(f), "HighButton");
    ui.move_focus(w, {0, 1});
    ASSERT_EQ(focused(f), "VolumeSlider");
    auto* slider = dynamic_cast<Slider*>(ui.focus(w));
    ASSERT_NE(slider, nullptr);
    const float before = slider->value;
    EXPECT_TRUE(ui.nudge_focus(w, -1.0f));
    EXPECT_NEAR(slider->value, before - 0.1f * (slider->max_value - slider->min_value), 1e-5f);
    EXPECT_FALSE(ui.press_focus(w)) << "a tap on a slider's middle would jump it";
    ui.move_focus(w, {0, 1});
    ui.move_focus(w, {0, 1});
    EXPECT_EQ(focused(f), "PrivacyOptionsButton");
    ui.move_focus(w, {0, 1});
    EXPECT_EQ(focused(f), "PrivacyOptionsButton") << "nothing further down: the focus stays";
}

// The window steers the focus only where no level is looked around in: it takes the
// middle of the screen catching no pointer but the touch look pad, with a camera on,
// for the hunt.
TEST(InterfaceFocus, TheMiddleOfAHuntedLevelIsTheLookPadOrADialog) {
    test::LevelFixture f(1);
    f.start_hunting();
    World& w = f.game().world();
    const Vec2 middle = w.ui().canvas_size(w) * 0.5f;
    const GameObject* hit = w.ui().hit_test(w, middle);
    EXPECT_TRUE(hit == nullptr || hit->get_component<TouchPad>() != nullptr) << hit->name();
    f.controller().pause_game_play();
    f.seconds(0.1);
    hit = w.ui().hit_test(w, middle);
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->get_component<TouchPad>(), nullptr) << "the pause dialog's shade covers the middle";
}

}  // namespace
}  // namespace rh
