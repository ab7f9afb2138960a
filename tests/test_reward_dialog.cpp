/*
 * Opens the coins dialog for a won and a lost level, presses one of its buttons or none, and
 * checks when it closes and what it leaves active. Game time is all but stopped, so the dialog's
 * waits have to run on real time. Each table row gets its own world, is stepped to just before and
 * just after the expected close, and is then watched a little longer.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/World.hpp"
#include "platform/Scene.hpp"
#include "platform/Time.hpp"
#include "presentation/DialogueFalseScript.hpp"

namespace rh {
namespace {

// The coins dialog with its two messages, coins animation and the level-complete dialog,
// under a frozen time scale as at a level's end.
struct RewardDialog {
    // Members are built in this order: the world before the objects made in it, and the dialog
    // before the coins parented to it.
    World world;
    GameObject& complete = create_object("LevelComplete");
    GameObject& dialog = create_object("Coins");
    DialogueFalseScript& script = dialog.add_component<DialogueFalseScript>();
    GameObject& coins = create_object("CoinsAnimation", &dialog);

    explicit RewardDialog(bool won) {
        complete.set_active(false);
        coins.set_active(false);
        script.CongratsText = &create_object("Congrats", &dialog).add_component<Text>();
        script.NotAllEnemieDie = &create_object("NotAll", &dialog).add_component<Text>();
        script.CoinsAnimator = &coins;
        script.LevelCompleteDg = &complete;
        // This flag is static and outlives the fixture, so it is set for each case before the
        // dialog opens.
        DialogueFalseScript::AllEnemiesDie = won;
        dialog.set_active(false);
        world.set_time_scale(Time::kFrozen);
    }
    void seconds(double s) {
        // Rounding turns a span into whole frames, so 0.05 s is 3 steps and 0.1 s is 6. A negative
        // span runs none.
        for (long i = 0; i < std::lround(s * 60.0); ++i) world.step(1.0 / 60.0);
    }
};

// With no button a won dialog closes at 3.0 s. A reward press closes it 1.7 s later if that comes
// sooner: 0.5 gives 2.2, while 2.0 would give 3.7 and so stays at 3.0.
TEST(RewardDialog, HandsOverOnceAtTheEarlierOfItsTwoWaits) {
    struct Case {
        const char* name;
        bool won;
        double press_at;     // < 0: no button
        bool reward_button;  // else the close button
        double open_until;   // the dialog closes here (real seconds after opening)
        bool hands_over;
        bool coins;
    };
    const Case cases[] = {
        {"won, no button", true, -1, true, 3.0, true, false},
        {"won, reward at 0.5 s", true, 0.5, true, 2.2, true, true},
        {"won, reward at 2.0 s", true, 2.0, true, 3.0, true, true},
        {"won, close button", true, 0.5, false, 2.2, true, false},
        {"not won, no button", false, -1, true, 3.0, false, false},
        {"not won, reward button", false, 0.5, true, 0.5, false, false},
        {"not won, close button", false, 0.5, false, 0.5, false, false},
    };
    for (const Case& c : cases) {
        RewardDialog d(c.won);
        d.dialog.set_active(true);
        EXPECT_EQ(d.script.CongratsText->game_object().active_self(), c.won) << c.name;
        EXPECT_EQ(d.script.NotAllEnemieDie->game_object().active_self(), !c.won) << c.name;
        if (c.press_at >= 0) {
            d.seconds(c.press_at);
            if (c.reward_button) {
                d.script.OnGetCoinsButton();
            } else {
                d.script.OnCrossBtn();
            }
        }
        const double elapsed = c.press_at >= 0 ? c.press_at : 0.0;
        d.seconds(c.open_until - elapsed - 0.05);
        // A lost dialog closes at the press itself, leaving 0 s to wait, so it is expected shut
        // here already. The other rows have at least 1 s left and must still be open.
        EXPECT_EQ(d.dialog.active_self(), c.open_until - elapsed > 0.06) << c.name << ": open until the end";
        d.seconds(0.1);
        EXPECT_FALSE(d.dialog.active_self()) << c.name;
        EXPECT_EQ(d.complete.active_self(), c.hands_over) << c.name;
        EXPECT_EQ(d.coins.active_self(), c.coins) << c.name;
        // A press at 0.5 s closes the dialog at 2.2 s, before the unpressed wait would end at 3.0
        // s. Running past that moment shows that the second wait does not hand over again.
        d.seconds(3.0);
        EXPECT_EQ(d.complete.active_self(), c.hands_over) << c.name << ": nothing later changes it";
    }
}

}  // namespace
}  // namespace rh
