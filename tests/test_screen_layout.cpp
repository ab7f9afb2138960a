// Layouts at every screen shape: the level's on-screen controls sit clear of each
// other, of the HUD and of the screen's edges; no button of a shell screen lies
// under the standard banner.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ads/AdsUtility.hpp"
#include "ads/GDPR_InitializeOnGameStart.hpp"
#include "platform/Scene.hpp"
#include "platform/Ui.hpp"
#include "support/LevelFixture.hpp"
#include "support/MenuFixture.hpp"
#include "support/ScreenShapes.hpp"

namespace rh {
namespace {

using test::inside;
using test::overlap;
using test::rect_of;
using test::text;
using test::visible_buttons;
using test::visible_texts;

// A rectangle with the name it is reported under, so that a failed pair check can say which two
// controls it means.
struct Named {
    std::string name;
    Rect rect;
};

// The whole canvas, from the origin to the size the UI gives at the time of the call. A test that
// changes the screen's shape has to ask again afterwards.
Rect screen_rect(World& w) {
    const Vec2 canvas = w.ui().canvas_size(w);
    return {0, 0, canvas.x, canvas.y};
}

// The ads state is static and outlives a test, so it is reset on both sides: before, so nothing an
// earlier test left can matter here, and after, so a banner shown here does not reach the next
// test.
class ScreenLayout : public ::testing::Test {
protected:
    void SetUp() override { AdsUtility::reset_statics(); }
    void TearDown() override { AdsUtility::reset_statics(); }
};

TEST_F(ScreenLayout, TouchControlsKeepClearOfEachOtherTheHudAndTheEdges) {
    constexpr const char* kHud[] = {"Crosshair", "fish_Killed", "gp_1", "gp_2", "gp_3", "KillMarkers"};
    for (const test::ScreenShape& shape : test::kScreenShapes) {
        SCOPED_TRACE(shape.name);
        test::LevelFixture f(1);
        // The shape is set before the hunt starts, so the controls first appear on the screen they
        // are measured on.
        f.game().world().screen() = {shape.width, shape.height, shape.dpi};
        f.game().local_services().ads().set_interstitial_fill(false);
        f.start_hunting();
        World& w = f.game().world();
        Gameplay_Script_Handler& gp = f.controller();
        ASSERT_TRUE(gp.vorn_movementControls->active_in_hierarchy());
        ASSERT_TRUE(gp.vorn_weaponControls->active_in_hierarchy());
        // Both calls add to the same list, so the count checked next is for the two panels
        // together.
        std::vector<Button*> buttons;
        visible_buttons(*gp.vorn_movementControls.get(), buttons);
        visible_buttons(*gp.vorn_weaponControls.get(), buttons);
        // With the stick a full push sprints: no Sprint button.
        ASSERT_EQ(buttons.size(), 6u) << "Rise, Dive, Fire, Aim, Net, Swap";
        std::vector<Named> controls;
        for (Button* b : buttons) {
            const Rect r = rect_of(b->game_object());
            // A touch at the button's centre has to reach this very button. This also catches a
            // cover that is in neither the list of controls nor the list of HUD names.
            EXPECT_EQ(w.ui().receiver_at(w, r.center()), b) << b->game_object().name() << " is covered";
            controls.push_back({b->game_object().name(), r});
        }
        // The stick and the hint are not among the six buttons gathered above, so they are looked
        // up by name and join the same list for the checks below.
        GameObject* stick = find_object("MoveStick");
        ASSERT_NE(stick, nullptr);
        controls.push_back({"MoveStick", rect_of(*stick)});
        // The line that says so, shown as the controls first appear under a finger.
        GameObject* hint = find_object("SprintHint");
        ASSERT_TRUE(hint != nullptr && hint->active_in_hierarchy());
        controls.push_back({"SprintHint", rect_of(*hint)});
        const Rect screen = screen_rect(w);
        for (std::size_t i = 0; i < controls.size(); ++i) {
            const Named& c = controls[i];
            EXPECT_TRUE(inside(c.rect, screen)) << c.name << " " << text(c.rect);
            // Comparing with the earlier entries alone takes each pair once: the eight controls
            // make 28 pairs, and the first has nothing to compare with.
            for (std::size_t j = 0; j < i; ++j) {
                EXPECT_FALSE(overlap(c.rect, controls[j].rect)) << c.name << " and " << controls[j].name;
            }
            for (const char* hud : kHud) {
                // A HUD object that has gone or been renamed fails here, rather than letting its
                // overlap check drop out unnoticed.
                GameObject* h = find_object(hud);
                ASSERT_NE(h, nullptr) << hud;
                EXPECT_FALSE(overlap(c.rect, rect_of(*h))) << c.name << " and " << hud;
            }
        }
    }
}

// One shell screen on show, the others hidden, as a player meets it.
struct ShellScreen {
    const char* name;
    // Puts the screen up and returns the root under which its buttons and texts are gathered. It
    // counts on the caller having hidden the other screens first.
    std::function<GameObject&(Menus_Script_Handler&, GDPR_InitializeOnGameStart&)> show;
    bool buttons = true;  // the loading screen is only read
};

// It throws because gtest's ASSERT macros cannot be used in a function that returns a value. The
// exception fails the test, and callers get a reference they need not check.
GameObject& shown(GameObject* o) {
    if (o == nullptr) throw std::runtime_error("screen object missing");
    o->set_active(true);
    return *o;
}

// The notice has one pair of controls before acceptance and another after it. All four are set on
// each call, so the state left by the previous case does not show in this one.
GameObject& notice(GDPR_InitializeOnGameStart& n, bool accepted) {
    set_active(n.IAccetptedButton, !accepted);
    set_active(n.OkButton, !accepted);
    set_active(n.IAcceptedDone, accepted);
    set_active(n.AfterOkButton, accepted);
    return shown(n.GDPRPopup.get());
}

// Exactly one of the two is up: a locked card offers the video button, an open one the play
// button.
GameObject& selection(Menus_Script_Handler& m, bool locked) {
    set_active(m.playButtonLSS, !locked);
    set_active(m.watchVideoButton, locked);
    return shown(m.level_selection.get());
}

// The three buttons are switched on by hand, so the layout is checked with all of them up whatever
// state the screen was in. The last test counts on exactly these three.
GameObject& consent_screen() {
    GameObject& screen = shown(find_object("ConsentScreen"));
    for (const char* b : {"AcceptButton", "DeclineButton", "PrivacyPolicyButton"}) shown(screen.find_child(b));
    return screen;
}

const ShellScreen kShellScreens[] = {
    {"main menu",
     [](Menus_Script_Handler& m, GDPR_InitializeOnGameStart&) -> GameObject& {
         return shown(m.main_menu_screen.get());
     }},
    {"carousel, open card",
     [](Menus_Script_Handler& m, GDPR_InitializeOnGameStart&) -> GameObject& { return selection(m, false); }},
    {"carousel, locked card",
     [](Menus_Script_Handler& m, GDPR_InitializeOnGameStart&) -> GameObject& { return selection(m, true); }},
    {"settings",
     [](Menus_Script_Handler& m, GDPR_InitializeOnGameStart&) -> GameObject& {
         // The dialog stands over the main menu, so the menu is put up too. With the dialog as
         // root the menu's own buttons are not checked, but one that took the touch from a dialog
         // button would fail the receiver check.
         shown(m.main_menu_screen.get());
         return shown(m.settings_Dialoug.get());
     }},
    {"consent screen",
     [](Menus_Script_Handler&, GDPR_InitializeOnGameStart&) -> GameObject& { return consent_screen(); }},
    {"notice", [](Menus_Script_Handler&, GDPR_InitializeOnGameStart& n) -> GameObject& { return notice(n, false); }},
    {"notice accepted",
     [](Menus_Script_Handler&, GDPR_InitializeOnGameStart& n) -> GameObject& { return notice(n, true); }},
    {"privacy settings popup",
     [](Menus_Script_Handler&, GDPR_InitializeOnGameStart& n) -> GameObject& {
         return shown(n.GDRPSettingPopup.get());
     }},
    {"exit dialog",
     [](Menus_Script_Handler&, GDPR_InitializeOnGameStart&) -> GameObject& {
         return shown(find_object("ExitDialog"));
     }},
    {"loading",
     [](Menus_Script_Handler& m, GDPR_InitializeOnGameStart&) -> GameObject& {
         return shown(m.loadingScreenObject.get());
     },
     false},
};

// A missing or hidden strip throws instead of giving an empty rectangle, which could overlap
// nothing and let the banner checks pass without testing anything.
Rect standard_banner(World& w) {
    (void)w;
    GameObject* strip = find_object("StandardBanner");
    if (strip == nullptr || !strip->active_in_hierarchy()) throw std::runtime_error("no standard banner on show");
    return rect_of(*strip);
}

// Searches depth first in child order and returns the first match, so a match deep under an early
// child wins over a later direct child. The root's own name is not looked at, and null means no
// match.
GameObject* descendant(GameObject& o, std::string_view name) {
    for (std::size_t i = 0; i < o.child_count(); ++i) {
        GameObject& c = *o.child(i);
        if (c.name() == name) return &c;
        if (GameObject* found = descendant(c, name)) return found;
    }
    return nullptr;
}

// The screen's texts: none lies under the banner, not even in part.
void expect_texts_clear_of_banner(World& w, GameObject& root) {
    const Rect banner = standard_banner(w);
    std::vector<Text*> texts;
    visible_texts(root, texts);
    // Without a text the loop below would pass having checked nothing. A failure here leaves this
    // helper alone; the caller still goes on to the buttons.
    ASSERT_FALSE(texts.empty());
    for (Text* t : texts) {
        const Rect r = rect_of(t->game_object());
        EXPECT_FALSE(overlap(r, banner)) << t->game_object().name() << " \"" << t->text << "\" " << text(r)
                                         << " banner " << text(banner);
    }
}

// The screen's buttons: on screen, reachable, none under the banner, none behind the
// screen's own fish showcase and none touching another; its texts clear of the banner too.
void expect_clear_of_banner(World& w, GameObject& root, bool has_buttons = true) {
    expect_texts_clear_of_banner(w, root);
    const Rect banner = standard_banner(w);
    // Null on a screen that has no showcase, and the check against it is then skipped.
    GameObject* showcase = descendant(root, "FishShowcase");
    const Rect screen = screen_rect(w);
    std::vector<Button*> buttons;
    visible_buttons(root, buttons);
    // The flag lifts just the demand that there be buttons. If such a screen does have one, it
    // goes through the same checks.
    if (has_buttons) {
        ASSERT_FALSE(buttons.empty());
    }
    for (Button* b : buttons) {
        const std::string& name = b->game_object().name();
        const Rect r = rect_of(b->game_object());
        EXPECT_FALSE(overlap(r, banner)) << name << " " << text(r) << " banner " << text(banner);
        if (showcase != nullptr && showcase->active_in_hierarchy()) {
            EXPECT_FALSE(overlap(r, rect_of(*showcase))) << name << " behind the fish showcase";
        }
        EXPECT_TRUE(inside(r, screen)) << name << " " << text(r);
        EXPECT_EQ(w.ui().receiver_at(w, r.center()), b) << name << " is covered";
        for (Button* other : buttons) {
            // The pair is compared on the turn of the name that sorts first. Two buttons of the
            // same name are compared on both turns, so they are not missed.
            if (other == b || other->game_object().name() < name) continue;  // each pair once
            EXPECT_FALSE(overlap(r, rect_of(other->game_object())))
                << name << " " << text(r) << " and " << other->game_object().name() << " "
                << text(rect_of(other->game_object()));
        }
    }
}

TEST_F(ScreenLayout, NoButtonOrTextOfAShellScreenLiesUnderTheStandardBanner) {
    for (const test::ScreenShape& shape : test::kScreenShapes) {
        SCOPED_TRACE(shape.name);
        // Both preferences are set here, unlike in the last test, where nothing is answered and
        // both front-ends want to be seen. The loop below is to decide alone which screen is up.
        test::MenuFixture f([](PrefStore& p) {
            p.set_int("ConsentValue", 2);
            p.set_int("GDRPEnable", 1);
        });
        World& w = f.game().world();
        w.screen() = {shape.width, shape.height, shape.dpi};
        // The banner is asked for and a frame is run before anything is measured, since
        // standard_banner throws while the strip is not on show.
        AdsUtility::showBanner();
        f.seconds(1.0 / 60.0);
        Menus_Script_Handler& menu = f.menu();
        GDPR_InitializeOnGameStart* n = find_component<GDPR_InitializeOnGameStart>();
        ASSERT_NE(n, nullptr);
        for (const ShellScreen& s : kShellScreens) {
            SCOPED_TRACE(s.name);
            // All eight roots are hidden before each of the ten cases, as a screen left up by the
            // case before could cover the buttons of the next.
            for (GameObject* o : {menu.main_menu_screen.get(), menu.level_selection.get(), menu.settings_Dialoug.get(),
                                  menu.loadingScreenObject.get(), find_object("ConsentScreen"), n->GDPRPopup.get(),
                                  n->GDRPSettingPopup.get(), find_object("ExitDialog")}) {
                ASSERT_NE(o, nullptr);
                o->set_active(false);
            }
            GameObject& root = s.show(menu, *n);
            // No frame runs between showing the screen and measuring it, so no script's update can
            // change what the case has set up.
            expect_clear_of_banner(w, root, s.buttons);
        }
        find_object("ExitDialog")->set_active(false);
        f.load("AdTest");
        // The scene has changed, so the banner is asked for again and given its frame as before.
        AdsUtility::showBanner();
        f.seconds(1.0 / 60.0);
        SCOPED_TRACE("ad test screen");
        GameObject* ad_test = find_object("AdTestCanvas");
        ASSERT_NE(ad_test, nullptr);
        expect_clear_of_banner(w, *ad_test);
    }
}

TEST_F(ScreenLayout, TheConsentScreenHidesTheNoticeFullyWhenBothAreUp) {
    test::MenuFixture f;  // nothing answered: both front-ends want to be seen
    World& w = f.game().world();
    GDPR_InitializeOnGameStart* n = find_component<GDPR_InitializeOnGameStart>();
    ASSERT_NE(n, nullptr);
    GameObject& screen = consent_screen();
    GameObject& popup = notice(*n, false);
    f.seconds(1.0 / 60.0);
    // Each is a screen of its own: an opaque backing over the whole canvas.
    for (GameObject* front : {&screen, &popup}) {
        SCOPED_TRACE(front->name());
        EXPECT_FLOAT_EQ(front->get_component<Image>()->color.a, 1.0f);
        // The arguments are the other way round from the checks above: the canvas has to lie
        // inside the screen's backing, which may be larger.
        EXPECT_TRUE(inside(screen_rect(w), rect_of(*front)));
    }
    std::vector<Button*> covered;
    visible_buttons(popup, covered);
    ASSERT_FALSE(covered.empty());
    for (Button* b : covered) {
        // Null means that the touch reaches no button at all. A consent button lying over one of
        // these centres would fail here as well.
        EXPECT_EQ(w.ui().receiver_at(w, rect_of(b->game_object()).center()), nullptr)
            << b->game_object().name() << " shows through the consent screen";
    }
    std::vector<Button*> front;
    visible_buttons(screen, front);
    ASSERT_EQ(front.size(), 3u);
    // The screen in front still has to work: the backing that stops touches for the notice must
    // not stop them for its own buttons.
    for (Button* b : front) EXPECT_EQ(w.ui().receiver_at(w, rect_of(b->game_object()).center()), b);
}

}  // namespace
}  // namespace rh
