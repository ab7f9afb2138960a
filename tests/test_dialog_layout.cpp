// The level's dialogs beside the big banner: on any screen shape no button and no
// text lies under the banner or under another button, and the banner takes the taps over its
// own rectangle.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/AdsUtility.hpp"
#include "engine/DebugLog.hpp"
#include "platform/Scene.hpp"
#include "platform/Ui.hpp"
#include "scenes/UiBuilder.hpp"
#include "services/LocalServices.hpp"
#include "support/AdWorld.hpp"
#include "support/LevelFixture.hpp"
#include "support/ScreenShapes.hpp"

namespace rh {
namespace {

using test::LevelFixture;

using test::inside;
using test::overlap;
using test::text;
using test::visible_buttons;
using test::visible_texts;

// Every dialog of the level, one at a time, as the level would show it.
struct Shown {
    const char* name;
    // A pointer to member, so the one constant table serves the fresh controller that each screen
    // shape builds; it is read as gp.*(s.dialog).
    Ref<GameObject> Gameplay_Script_Handler::*dialog;
    // Picks which of the two buttons, NextBtn or HomeBtn, is active while the dialog is measured.
    bool home_instead_of_next;
};
// level_complete is listed twice, once for each of its button sets. show_only also walks this
// table to hide dialogs, so a dialog left out is neither checked nor switched off.
constexpr Shown kDialogs[] = {
    {"objective", &Gameplay_Script_Handler::objective_dailoug, false},
    {"coins", &Gameplay_Script_Handler::GoldCoinsGetDialogue, false},
    {"complete with Next", &Gameplay_Script_Handler::level_complete, false},
    {"complete with Home", &Gameplay_Script_Handler::level_complete, true},
    {"rate prompt", &Gameplay_Script_Handler::rate_us_dialoug, false},
    {"fail", &Gameplay_Script_Handler::level_fail, false},
    {"pause", &Gameplay_Script_Handler::pause_dailoug, false},
};

// AdsUtility keeps its state in statics that outlive a test, so they are reset on both sides of
// each one.
class DialogLayout : public ::testing::Test {
protected:
    void SetUp() override { AdsUtility::reset_statics(); }
    void TearDown() override { AdsUtility::reset_statics(); }

    // Hides everything first and activates the wanted dialog last. Doing both in one pass over the
    // table would let the second level_complete entry switch off what the first had just shown.
    static void show_only(Gameplay_Script_Handler& gp, const Shown& shown) {
        for (const Shown& s : kDialogs) set_active(gp.*(s.dialog), false);
        set_active(gp.loadingScreenObject, false);
        set_active(gp.NextBtn, !shown.home_instead_of_next);
        set_active(gp.HomeBtn, shown.home_instead_of_next);
        set_active(gp.*(shown.dialog), true);
    }
};

TEST_F(DialogLayout, NoButtonOrTextOfAnyDialogLiesUnderTheBigBanner) {
    for (const test::ScreenShape& shape : test::kScreenShapes) {
        SCOPED_TRACE(shape.name);
        LevelFixture f(1);
        // The shape is set before the banner is asked for and before the frame runs, so both the
        // banner and the dialogs are placed for this screen.
        f.game().world().screen() = {shape.width, shape.height, shape.dpi};
        AdsUtility::showBigBanner(BigBannerPosition::Right);
        // A banner just asked for is not loaded yet; this frame loads it, and the asserts below
        // stop the test if it did not.
        f.seconds(1.0 / 60.0);
        const auto view = f.game().local_services().banners().newest_view();
        ASSERT_TRUE(view.has_value());
        ASSERT_TRUE(view->loaded);
        // The view's numbers are only cast, not scaled: banner and UI rectangles are compared in
        // the same units.
        const Rect banner{static_cast<float>(view->x), static_cast<float>(view->y), static_cast<float>(view->width),
                          static_cast<float>(view->height)};
        World& w = f.game().world();
        const Vec2 canvas = w.ui().canvas_size(w);
        const Rect screen{0, 0, canvas.x, canvas.y};
        Gameplay_Script_Handler& gp = f.controller();
        for (const Shown& shown : kDialogs) {
            SCOPED_TRACE(shown.name);
            show_only(gp, shown);
            GameObject& dialog = *(gp.*(shown.dialog)).get();
            // The dialog's first child must be its box. The root will not do for this check, as a
            // dialog's shade may reach under the banner.
            const Rect box = dialog.child(0)->get_component<UiRect>()->world_rect();
            EXPECT_FALSE(overlap(box, banner)) << "box " << text(box) << " banner " << text(banner);
            EXPECT_TRUE(inside(box, screen)) << text(box);
            std::vector<Button*> buttons;
            visible_buttons(dialog, buttons);
            // Without this, a dialog with no visible button would pass the loop below unchecked.
            ASSERT_FALSE(buttons.empty());
            for (std::size_t i = 0; i < buttons.size(); ++i) {
                const std::string& name = buttons[i]->game_object().name();
                const Rect r = buttons[i]->game_object().get_component<UiRect>()->world_rect();
                EXPECT_FALSE(overlap(r, banner)) << name << " " << text(r) << " banner " << text(banner);
                EXPECT_TRUE(inside(r, box)) << name << " " << text(r) << " box " << text(box);
                // Asks the UI who would get a tap at the button's centre, which also catches a
                // cover that is not a button and so escapes the pairwise check.
                EXPECT_EQ(w.ui().receiver_at(w, r.center()), buttons[i]) << name << " is covered";
                // Compares each pair once and no button with itself: three buttons give (1,0),
                // (2,0) and (2,1).
                for (std::size_t j = 0; j < i; ++j) {
                    const Rect other = buttons[j]->game_object().get_component<UiRect>()->world_rect();
                    EXPECT_FALSE(overlap(r, other)) << name << " and " << buttons[j]->game_object().name();
                }
            }
            std::vector<Text*> texts;
            visible_texts(dialog, texts);
            ASSERT_FALSE(texts.empty());
            for (Text* t : texts) {
                const Rect r = t->game_object().get_component<UiRect>()->world_rect();
                EXPECT_FALSE(overlap(r, banner)) << t->game_object().name() << " \"" << t->text << "\" " << text(r);
                // A title or a tally is laid out clear of the buttons, not under one.
                const GameObject* holder = t->game_object().parent();
                // A button's own label always lies on its button, so it skips the button check,
                // but only after passing the banner check above. Only the direct parent counts.
                if (holder != nullptr && holder->get_component<Button>() != nullptr) continue;
                for (const Button* b : buttons) {
                    const Rect other = b->game_object().get_component<UiRect>()->world_rect();
                    EXPECT_FALSE(overlap(r, other)) << "\"" << t->text << "\" under " << b->game_object().name();
                }
            }
        }
    }
}

// The test never asks for the banner itself; it has to be up once the controller has opened the
// fail dialog.
TEST_F(DialogLayout, ATapOnTheBannerIsAnAdClickAndPressesNothing) {
    LevelFixture f(1);
    f.game().local_services().ads().set_interstitial_fill(false);  // no full-screen ad over the level
    f.start_hunting();
    Gameplay_Script_Handler& gp = f.controller();
    gp.level_fail_dailoug();
    f.seconds(1.0 / 60.0);
    const auto view = f.game().local_services().banners().newest_view();
    ASSERT_TRUE(view.has_value() && view->loaded);
    EXPECT_EQ(view->clicks, 0);
    // Under the banner lies the fail dialog's shade; over it, Pause opens the pause dialog.
    gp.pause_game_play();
    // Emptied so that the click message found below can only come from this tap.
    DebugLog::instance().clear();
    const Vec2 centre{static_cast<float>(view->x + view->width / 2), static_cast<float>(view->y + view->height / 2)};
    World& w = f.game().world();
    // Press and release are both queued before the frame that handles them, making one whole tap.
    w.ui().queue_pointer(UiSystem::PointerAction::Down, centre);
    w.ui().queue_pointer(UiSystem::PointerAction::Up, centre);
    f.seconds(1.0 / 60.0);
    EXPECT_EQ(f.game().local_services().banners().newest_view()->clicks, 1);
    EXPECT_TRUE(DebugLog::instance().contains("Big banner clicked"));
    // The scene and both dialogs must be as they were before the tap; a press that got through to
    // a button could change them.
    EXPECT_EQ(current_scene_index(), 2) << "nothing under the banner was pressed";
    EXPECT_TRUE(gp.pause_dailoug->active_self());
    EXPECT_TRUE(gp.level_fail->active_self());
}

class Presses : public Behaviour<Presses> {
public:
    static constexpr std::string_view kTypeName = "Presses";
    int count = 0;
    void press() { ++count; }
    // Registers press under the name by which the button below looks up its handler; the two
    // strings must match.
    void reflect_handlers(FieldVisitor& v) { v.handler<&Presses::press>("press"); }
};

class BannerTaps : public test::AdWorld {};

TEST_F(BannerTaps, TheBannerTakesTheTapsOverItsOwnRectangle) {
    // A button over the whole screen, under the banner.
    GameObject& canvas = ui::canvas("GameCanvas");
    Presses& presses = canvas.add_component<Presses>();
    // It fills the canvas, so a tap the banner does not take shows up as one more press.
    ui::button(canvas, "Everywhere", "", ui::Place::fill(), presses, "press");
    AdsUtility::showBigBanner(BigBannerPosition::Right);
    // The rectangle is known before the banner has loaded, and the taps below keep using it.
    const auto before_load = banners().newest_view();
    ASSERT_TRUE(before_load.has_value());
    const Vec2 centre{static_cast<float>(before_load->x + before_load->width / 2),
                      static_cast<float>(before_load->y + before_load->height / 2)};
    tap(centre);
    EXPECT_EQ(presses.count, 1) << "a banner still loading is not on screen";
    frames(1);
    // Both numbers are running totals after the tap, not changes, so the cases depend on their
    // order.
    struct Case {
        Vec2 at;
        int clicks, presses;
    };
    // Presses start at 1 from the tap made before loading. The centre and a point one unit inside
    // the corner raise clicks to 1 and 2; two units left of the banner and two below it raise
    // presses to 2 and 3.
    const Case cases[] = {
        {centre, 1, 1},
        {{static_cast<float>(before_load->x + 1), static_cast<float>(before_load->y + 1)}, 2, 1},
        {{static_cast<float>(before_load->x - 2), centre.y}, 2, 2},
        {{centre.x, static_cast<float>(before_load->y + before_load->height + 2)}, 2, 3},
    };
    for (const Case& c : cases) {
        tap(c.at);
        EXPECT_EQ(banners().newest_view()->clicks, c.clicks) << c.at.x << "," << c.at.y;
        EXPECT_EQ(presses.count, c.presses) << c.at.x << "," << c.at.y;
    }
    // One line for each of the two taps inside the banner, none for the taps that missed it.
    EXPECT_EQ(log_lines_containing("Big banner clicked"), 2);
    AdsUtility::hideBigBanner();
    // The same point that gave a click above now reaches the button, taking presses from 3 to 4.
    tap(centre);
    EXPECT_EQ(presses.count, 4) << "a hidden banner takes nothing";
}

}  // namespace
}  // namespace rh
