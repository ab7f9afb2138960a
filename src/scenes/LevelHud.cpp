// The level's heads-up display and its dialogs.
#include <array>
#include <string>

#include "level/Gameplay_Script_Handler.hpp"
#include "level/LevelModels.hpp"
#include "platform/Scene.hpp"
#include "presentation/DialogueFalseScript.hpp"
#include "level/DiveRecorder.hpp"
#include "level/DiveSummary.hpp"
#include "presentation/ObjectiveDialougVideo.hpp"
#include "scenes/FishShowcase.hpp"
#include "scenes/LevelScene.hpp"
#include "scenes/UiBuilder.hpp"

namespace rh {

namespace {

using ui::Place;

using ui::kGold;
constexpr Color kRed{1.0f, 0.35f, 0.3f, 1.0f};

// The dialogs stand in a column on the left, from 5 % to 57 % of the screen's width:
// the big banner beside them starts at 61.6 % of it or further right, whatever the
// screen's shape, so no button of a dialog ever lies under it.
constexpr float kColumnLeft = 0.05f;
constexpr float kColumnRight = 0.57f;
constexpr float kButtonHeight = 40.0f;
constexpr float kButtonGap = 10.0f;

// A dialog: a shade over the whole screen (it also keeps pointers off what lies
// under it) holding the dialog's box as its first child.
GameObject& dialog(GameObject& canvas, std::string_view name, std::string_view title, float height) {
    GameObject& root = ui::panel(canvas, name, Place::fill(), {0, 0, 0, 0.55f});
    root.set_active(false);
    GameObject& box =
        ui::panel(root, "Box", Place{{kColumnLeft, 0.5f}, {kColumnRight, 0.5f}, {0, -height / 2}, {0, height / 2}});
    if (!title.empty()) ui::label(box, "Title", title, Place{{0, 0}, {1, 0}, {10, 8}, {-10, 40}}, 24.0f, kGold);
    return root;
}

// A button of a dialog's box spanning from..to of its width, its centre from_bottom
// above the box's lower edge: buttons share the box's width instead of a fixed one.
Place button_span(float from, float to, float from_bottom) {
    const float top = -from_bottom - kButtonHeight / 2;
    return {{from, 1}, {to, 1}, {kButtonGap, top}, {-kButtonGap, top + kButtonHeight}};
}
// Slot `slot` of `slots` side by side along a row.
Place button_slot(int slot, int slots, float from_bottom) {
    const auto n = static_cast<float>(slots);
    return button_span(static_cast<float>(slot) / n, static_cast<float>(slot + 1) / n, from_bottom);
}
constexpr float kBottomRow = 34.0f;

GameObject& box_of(GameObject& d) { return *d.find_child("Box"); }

// The tally between a dialog's title and its buttons, on as many lines as it has.
void add_summary(GameObject& dialog, Gameplay_Script_Handler& gp, DiveSummary::Moment moment, std::string_view name,
                 int lines = 1) {
    const float bottom = 78.0f + 24.0f * static_cast<float>(lines - 1);
    GameObject& line = ui::label(box_of(dialog), name, "", Place{{0, 0}, {1, 0}, {14, 46}, {-14, bottom}}, 16.0f);
    DiveSummary& summary = dialog.add_component<DiveSummary>();
    summary.moment = moment;
    summary.line = line.get_component<Text>();
    summary.GP = gp;
}

}  // namespace

void build_level_hud(Gameplay_Script_Handler& gp, ObjectiveDialougVideo& preview, GameObject& canvas) {
    // The crosshair in the middle of the view; it never catches a pointer.
    GameObject& crosshair = ui::panel(canvas, "Crosshair", Place::at({0.5f, 0.5f}, {36, 36}), {1, 1, 1, 0.9f});
    crosshair.get_component<Image>()->sprite = "crosshair";
    crosshair.get_component<Image>()->raycast_target = false;

    // Kill counter: icon first, the counter text as the second child. It is in no HUD group:
    // the completion wait hides the groups, and the player must see the last kill's "3/3".
    // The group it stood in stays, where it stood, coming and going with the controls.
    GameObject& gp2 = ui::group(canvas, "gp_2", Place::at({0, 0}, {150, 40}, {85, 28}));
    gp.gp_2 = &gp2;
    GameObject& counter = ui::panel(canvas, "fish_Killed", Place::at({0, 0}, {150, 40}, {85, 28}), {0, 0, 0, 0.35f});
    ui::panel(counter, "Icon", Place::at({0, 0.5f}, {28, 28}, {20, 0}), kGold).get_component<Image>()->sprite =
        "fish_icon";
    ui::label(counter, "Count", "0/0", Place{{0, 0}, {1, 1}, {40, 0}, {-6, 0}}, 20.0f);
    gp.fish_Killed = &counter;

    GameObject& gp3 = ui::group(canvas, "gp_3", Place::at({0.5f, 0}, {110, 36}, {0, 26}));
    ui::label(gp3, "Timer", "0", Place::fill(), 24.0f);
    gp.gp_3 = &gp3;

    GameObject& gp1 = ui::group(canvas, "gp_1", Place::at({1, 0}, {56, 44}, {-40, 28}));
    ui::button(gp1, "PauseButton", "II", Place::fill(), gp, "pause_game_play");
    // The nets left, beside the pause button (the level wires it to the diver's nets).
    ui::label(gp1, "NetsLeft", "", Place::at({0, 0.5f}, {80, 30}, {-50, 0}), 18.0f);
    gp.gp_1 = &gp1;

    // The target kind's icon beside the counter, and the killed-kind markers under it.
    GameObject& icons = ui::group(canvas, "KillMarkers", Place::at({0, 0}, {270, 30}, {145, 64}));
    for (std::size_t k = 0; k < kFishKinds.size(); ++k) {
        const std::string icon(kFishKinds[k].icon);
        const float x = 15.0f + 30.0f * static_cast<float>(k);
        GameObject& target_icon = ui::panel(canvas, icon + "_UI", Place::at({0, 0}, {24, 24}, {180, 28}), kGold);
        target_icon.get_component<Image>()->sprite = "icon_" + icon;
        target_icon.set_active(false);
        *preview.objective_icon(static_cast<ObjectiveDialougVideo::fishes>(kFishKinds[k].preview)) = &target_icon;
        GameObject& killed = ui::panel(icons, icon + "_UI2", Place::at({0, 0.5f}, {26, 26}, {x, 0}), ui::kWhite);
        killed.get_component<Image>()->sprite = "icon_" + icon;
        killed.set_active(false);
        *preview.kill_marker(static_cast<int>(k)) = &killed;
    }
    GameObject& all_icon = ui::panel(canvas, "allFishes_UI", Place::at({0, 0}, {24, 24}, {180, 28}), kGold);
    all_icon.get_component<Image>()->sprite = "icon_allfishes";
    all_icon.set_active(false);
    *preview.objective_icon(ObjectiveDialougVideo::fishes::allfishes) = &all_icon;

    GameObject& message = ui::label(canvas, "upper_Middle_Text", "", Place::at({0.5f, 0}, {520, 30}, {0, 70}), 20.0f);
    message.set_active(false);
    gp.upper_Middle_Text = &message;

    // Kill feedback, centred a little above the crosshair.
    struct Feedback {
        const char* name;
        const char* text;
        Ref<GameObject>* field;
        Color color;
    };
    const Feedback feedback[] = {{"kill_Text", "Killed", &preview.kill_Text, kGold},
                                 {"niceshot_Text", "Nice Shot", &preview.niceshot_Text, kGold},
                                 {"perfect_Text", "Perfect Shot", &preview.perfect_Text, kGold},
                                 {"wrong_Text", "Wrong Fish", &preview.wrong_Text, kRed}};
    for (const Feedback& f : feedback) {
        GameObject& t = ui::label(canvas, f.name, f.text, Place::at({0.5f, 0.35f}, {300, 40}), 28.0f, f.color);
        t.set_active(false);
        *f.field = &t;
    }

    // The on-screen controls: filled by the player rig's touch controls.
    // Each side takes half the screen; the controls hang from its bottom corner.
    gp.vorn_movementControls = &ui::group(canvas, "vorn_movementControls", Place{{0, 0}, {0.5f, 1}, {0, 0}, {0, 0}});
    gp.vorn_weaponControls = &ui::group(canvas, "vorn_weaponControls", Place{{0.5f, 0}, {1, 1}, {0, 0}, {0, 0}});
    gp.vorn_movementControls->set_tag(kTouchControlsTag);
    gp.vorn_weaponControls->set_tag(kTouchControlsTag);
}

void build_level_dialogs(Gameplay_Script_Handler& gp, GameObject& canvas) {
    // Back to front: a later dialog opens over an earlier one. The pause dialog comes
    // last, as the back key opens it over whatever the level shows.
    // The objective text is the dialog's first child's first child.
    GameObject& objective = dialog(canvas, "objective_dailoug", "", 300);
    GameObject& objective_box = box_of(objective);
    // Room for the four lines an objective text may take (the data check holds texts to them).
    ui::label(objective_box, "ObjectiveText", "", Place{{0, 0}, {1, 0}, {16, 44}, {-16, 124}}, 18.0f);
    ui::label(objective_box, "Title", "Objective", Place{{0, 0}, {1, 0}, {10, 8}, {-10, 40}}, 24.0f, kGold);
    // The wanted kind filmed large, across most of the box, about as wide for its height as its picture.
    GameObject& view = ui::panel(objective_box, "PreviewView", Place{{0.08f, 0.5f}, {0.92f, 0.5f}, {0, -24}, {0, 96}},
                                 {0.0f, 0.2f, 0.3f, 1.0f});
    view.get_component<Image>()->sprite = "objective_camera";
    ui::button(objective_box, "OkButton", "OK", button_span(0.25f, 0.75f, 30), gp, "Ok_dailoug_pressed");
    gp.objective_dailoug = &objective;

    // The loading screen hides the objective dialog opened under it, and nothing else:
    // every later dialog, the pause dialog last of all, opens over it.
    GameObject& loading = ui::panel(canvas, "loadingScreenObject", Place::fill(), {0.0f, 0.08f, 0.14f, 1.0f});
    ui::label(loading, "Loading", "Loading...", Place::at({0.5f, 0.5f}, {300, 40}), 26.0f);
    build_fish_showcase(loading, Place::at({0.5f, 0.66f}, {140, 84}));
    loading.set_active(false);
    gp.loadingScreenObject = &loading;

    GameObject& coins = dialog(canvas, "GoldCoinsGetDialogue", "Reward", 250);
    DialogueFalseScript& reward = coins.add_component<DialogueFalseScript>();
    GameObject& coins_box = box_of(coins);
    GameObject& congrats = ui::label(coins_box, "CongratsText", "Well done! Every target is down.",
                                     Place{{0, 0}, {1, 0}, {14, 50}, {-14, 90}}, 18.0f);
    GameObject& not_all = ui::label(coins_box, "NotAllEnemieDie", "Not all the fish are down yet.",
                                    Place{{0, 0}, {1, 0}, {14, 50}, {-14, 90}}, 18.0f);
    GameObject& animation = ui::panel(coins_box, "CoinsAnimation", Place::at({0.5f, 0.55f}, {80, 40}), kGold);
    animation.get_component<Image>()->sprite = "coins";
    animation.set_active(false);
    // How many coins the dive earned, written when it ends.
    GameObject& earned =
        ui::label(coins_box, "CoinsEarned", "", Place{{0, 0}, {1, 0}, {14, 158}, {-14, 186}}, 22.0f, kGold);
    ui::button(coins_box, "GetCoinsButton", "Collect", button_span(0.25f, 0.75f, kBottomRow), reward,
               "OnGetCoinsButton");
    ui::button(coins_box, "CrossButton", "X", Place::at({1, 0}, {32, 32}, {-22, 22}), reward, "OnCrossBtn");
    // The title stays centred, clear of the close button on either side.
    if (GameObject* title = coins_box.find_child("Title")) ui::inset(*title, 44, 44);
    reward.CongratsText = congrats.get_component<Text>();
    reward.NotAllEnemieDie = not_all.get_component<Text>();
    reward.CoinsAnimator = &animation;
    gp.GoldCoinsGetDialogue = &coins;
    DiveRecorder& recorder = gp.game_object().add_component<DiveRecorder>();
    recorder.GP = gp;
    recorder.coinsLine = earned.get_component<Text>();

    // Next and Home share a place: the last level shows Home there instead.
    GameObject& complete = dialog(canvas, "level_complete", "Level Complete", 196);
    GameObject& complete_box = box_of(complete);
    GameObject& next =
        ui::button(complete_box, "NextBtn", "Next", button_slot(1, 2, kBottomRow), gp, "next_button_pressed");
    GameObject& home = ui::button(complete_box, "HomeBtn", "Home", button_slot(1, 2, kBottomRow), gp, "home");
    home.set_active(false);
    ui::button(complete_box, "RestartButton", "Replay", button_slot(0, 2, kBottomRow), gp, "restart_game_play");
    add_summary(complete, gp, DiveSummary::Moment::won, "CompleteSummary", 3);
    gp.level_complete = &complete;
    gp.NextBtn = &next;
    gp.HomeBtn = &home;
    reward.LevelCompleteDg = &complete;

    GameObject& rate = dialog(canvas, "rate_us_dialoug", "Enjoying Reef Hunt?", 200);
    GameObject& rate_box = box_of(rate);
    ui::label(rate_box, "Ask", "A rating helps other divers find the game.", Place{{0, 0}, {1, 0}, {14, 54}, {-14, 90}},
              16.0f);
    ui::button(rate_box, "RateButton", "Rate", button_slot(0, 2, kBottomRow), gp, "rateUSButton");
    ui::button(rate_box, "NotNowButton", "Not now", button_slot(1, 2, kBottomRow), gp, "not_now_rate");
    gp.rate_us_dialoug = &rate;

    GameObject& fail = dialog(canvas, "level_fail", "Level Failed", 172);
    GameObject& fail_box = box_of(fail);
    ui::button(fail_box, "RestartButton", "Retry", button_slot(0, 2, kBottomRow), gp, "restart_game_play");
    ui::button(fail_box, "HomeButton", "Home", button_slot(1, 2, kBottomRow), gp, "home");
    add_summary(fail, gp, DiveSummary::Moment::lost, "FailSummary", 2);
    gp.level_fail = &fail;

    GameObject& pause = dialog(canvas, "pause_dailoug", "Paused", 196);
    GameObject& pause_box = box_of(pause);
    ui::button(pause_box, "ResumeButton", "Resume", button_span(0.2f, 0.8f, 84), gp, "resume_game_play");
    ui::button(pause_box, "RestartButton", "Restart", button_slot(0, 2, kBottomRow), gp, "restart_game_play");
    ui::button(pause_box, "HomeButton", "Home", button_slot(1, 2, kBottomRow), gp, "home");
    add_summary(pause, gp, DiveSummary::Moment::paused, "PauseSummary");
    gp.pause_dailoug = &pause;
}

}  // namespace rh
