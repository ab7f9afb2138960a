// The menu scene: main menu, level carousel, settings dialog and loading
// overlay, laid out for 640 × 360 canvas units and anchored to any window.
#include <iterator>
#include <string>

#include "ads/GDPR_InitializeOnGameStart.hpp"
#include "platform/Quality.hpp"
#include "platform/Scene.hpp"
#include "scenes/FishShowcase.hpp"
#include "scenes/SettingsDialog.hpp"
#include "scenes/ShellScenes.hpp"
#include "scenes/SoundBank.hpp"
#include "scenes/UiBuilder.hpp"
#include "shell/ControlsPanel.hpp"
#include "shell/DailyNotification.hpp"
#include "shell/MenuRecords.hpp"
#include "shell/Menus_Script_Handler.hpp"

namespace rh {

namespace {

using ui::Place;

using ui::kGold;
constexpr Color kPale{0.8f, 0.92f, 1.0f, 1.0f};
// Dark enough that the dive's own text does not fight the padlock drawn over it.
constexpr Color kLockShade{0.0f, 0.02f, 0.06f, 0.93f};
using ui::kBannerClearance;

std::string level_type_text(const LevelData& level) {
    const int seconds = level.total_Time;
    const std::string clock =
        std::to_string(seconds / 60) + ":" + (seconds % 60 < 10 ? "0" : "") + std::to_string(seconds % 60);
    return std::to_string(level.total_Fish) + " fish  |  " + clock +
           (level.killOnly_currentLevelKillFishType_Bool ? "  |  strict" : "");
}

// Card i: child 0 what the dive asks, child 1 its lock overlay (shown until unlocked). The card
// takes the colour of the place's water; its record line is written when the menu starts.
GameObject& level_card(GameObject& parent, std::size_t index, const LevelData& data, MenuRecords& records) {
    const Vec3 water = data.place.water.colour;
    GameObject& card = ui::panel(parent, "LevelCard" + std::to_string(index + 1), Place::fill(),
                                 {0.02f + water.x * 0.45f, 0.05f + water.y * 0.5f, 0.08f + water.z * 0.5f, 0.96f});
    card.get_component<Image>()->sprite = "level_card";
    GameObject& info = ui::group(card, "Info");
    ui::label(info, "Number", "Dive " + std::to_string(index + 1), Place{{0, 0}, {1, 0}, {12, 8}, {-12, 40}}, 26.0f,
              kGold);
    ui::label(info, "Place", biome_title(data.place.biome), Place{{0, 0}, {1, 0}, {12, 40}, {-12, 58}}, 14.0f, kPale);
    ui::label(info, "Objective", data.objective_Text, Place{{0, 0}, {1, 1}, {16, 60}, {-16, -62}}, 14.0f);
    GameObject& record = ui::label(info, "Record", "", Place{{0, 1}, {1, 1}, {12, -62}, {-12, -40}}, 14.0f, kGold);
    records.cardRecords.emplace_back(&record);
    ui::label(info, "Details", level_type_text(data), Place{{0, 1}, {1, 1}, {12, -40}, {-12, -12}}, 14.0f, kPale);
    GameObject& lock = ui::panel(card, "Lock", Place::fill(), kLockShade);
    GameObject& icon = ui::panel(lock, "LockIcon", Place::at({0.5f, 0.42f}, {44, 44}), kGold);
    icon.get_component<Image>()->sprite = "lock";
    ui::label(lock, "LockText", "Locked", Place::at({0.5f, 0.72f}, {200, 30}), 20.0f);
    card.set_active(index == 0);
    return card;
}

void build_main_menu(Menus_Script_Handler& menu, MenuRecords& records, GameObject& canvas) {
    GameObject& screen = ui::group(canvas, "MainMenu");
    // Beside the buttons on every screen shape, never behind them; it swims while the
    // main menu is up (the carousel's arrows would be where it is).
    build_fish_showcase(screen, Place::at({0, 0.5f}, {120, 72}, {70, 0}));
    ui::label(screen, "Title", "Reef Hunt", Place::at({0.5f, 0.15f}, {420, 60}), 46.0f, kGold);
    ui::label(screen, "Tagline", "Spearfishing in the deep", Place::at({0.5f, 0.24f}, {420, 24}), 16.0f, kPale);
    GameObject& play =
        ui::button(screen, "PlayButton", "Play", Place::at({0.5f, 0.36f}, {200, 48}), menu, "showMainMenuAds");
    ui::bind_click(play, menu, "playButton");
    ui::button(screen, "SettingsButton", "Settings", Place::at({0.5f, 0.49f}, {170, 32}), menu, "settingsDialoug",
               "true");
    ui::button(screen, "CatchLogButton", "Catch log", Place::at({0.5f, 0.595f}, {170, 32}), records, "showCatchLog");
    GameObject& coins = ui::label(screen, "Coins", "", Place::at({1, 0}, {150, 28}, {-85, 24}), 18.0f, kGold);
    records.coinsText = coins.get_component<Text>();
    struct Link {
        const char* name;
        const char* caption;
        const char* handler;
    };
    const Link links[] = {{"RateButton", "Rate us", "rateUSButton"},
                          {"MoreAppsButton", "More games", "moreAppsButton"},
                          {"PrivacyButton", "Privacy", "privacyPolicy"},
                          {"FeedbackButton", "Feedback", "feedbackButton"}};
    // One row that fits the narrowest screen, its bottom kBannerClearance above the
    // screen's lower edge: the standard banner takes the bottom 50 units.
    GameObject& row = ui::group(screen, "LinkRow", Place::at({0.5f, 1.0f}, {464, 34}, {0, -kBannerClearance - 17}));
    const auto n = static_cast<float>(std::size(links));
    for (std::size_t i = 0; i < std::size(links); ++i) {
        const Link& l = links[i];
        const float from = static_cast<float>(i) / n;
        const float to = static_cast<float>(i + 1) / n;
        ui::button(row, l.name, l.caption, Place{{from, 0}, {to, 1}, {4, 0}, {-4, 0}}, menu, l.handler);
    }
    menu.main_menu_screen = &screen;
}

void build_level_selection(Menus_Script_Handler& menu, DailyNotification& reminder, MenuRecords& records,
                           GameObject& canvas, const std::vector<LevelData>& levels) {
    GameObject& screen = ui::group(canvas, "LevelSelection");
    screen.set_active(false);
    ui::label(screen, "Title", "Choose your dive", Place::at({0.5f, 0.09f}, {400, 40}), 28.0f, kGold);
    ui::button(screen, "BackButton", "Back", Place::at({0, 0}, {90, 34}, {60, 30}), menu, "backButton");
    GameObject& cards = ui::group(screen, "Cards", Place::at({0.5f, 0.44f}, {320, 180}));
    for (std::size_t i = 0; i < levels.size(); ++i) menu.level.emplace_back(&level_card(cards, i, levels[i], records));
    ui::button(screen, "LeftArrow", "<", Place::at({0.5f, 0.44f}, {50, 70}, {-205, 0}), menu, "leftArrow");
    ui::button(screen, "RightArrow", ">", Place::at({0.5f, 0.44f}, {50, 70}, {205, 0}), menu, "rightArrow");
    GameObject& dive = ui::button(screen, "PlayLevelButton", "Dive",
                                  Place::at({0.5f, 1}, {220, 44}, {0, -kBannerClearance - 22}), menu, "PlayLevel");
    // Setting off on a dive is when the player will want reminding to come back.
    ui::bind_click(dive, reminder, "ScheduleCustom");
    GameObject& watch =
        ui::button(screen, "WatchVideoButton", "Watch a video to unlock",
                   Place::at({0.5f, 1}, {260, 44}, {0, -kBannerClearance - 22}), menu, "watch_Video_toUnlockNextLevel");
    watch.set_active(false);
    menu.level_selection = &screen;
    menu.playButtonLSS = &dive;
    menu.watchVideoButton = &watch;
}

// The catch log: every fish speared, by kind, over the main menu until closed.
void build_catch_log(Menus_Script_Handler& menu, MenuRecords& records, GameObject& canvas) {
    GameObject& screen = ui::panel(canvas, "CatchLog", Place::fill(), {0, 0, 0, 0.7f});
    screen.set_active(false);
    // Hung from the top and ending above the link row, clear of the standard banner.
    GameObject& box = ui::panel(screen, "Box", Place{{0.5f, 0}, {0.5f, 0}, {-200, 4}, {200, 264}});
    ui::label(box, "Title", "Catch log", Place{{0, 0}, {1, 0}, {10, 8}, {-10, 40}}, 24.0f, kGold);
    GameObject& list = ui::label(box, "List", "", Place{{0, 0}, {1, 1}, {24, 44}, {-24, -48}}, 14.0f);
    ui::button(box, "CloseButton", "Close", Place::at({0.5f, 1}, {110, 36}, {0, -26}), records, "hideCatchLog");
    records.catchLog = &screen;
    records.catchLogText = list.get_component<Text>();
    menu.catchLogScreen = &screen;
}

}  // namespace

void build_menu_scene(const GameContent& content) {
    const GameSettings& s = content.settings;
    // The first scene to run keeps this manager for the app's life; later copies remove themselves.
    build_sound_manager(false);
    // First in the scene, so they start first: an answered consent starts the ads before the
    // menu asks for its banner, which the mediation would otherwise refuse.
    GDPR_InitializeOnGameStart& notice = build_consent_front_ends(s);

    GameObject& canvas = ui::canvas("MenuCanvas");
    GameObject& backdrop = ui::panel(canvas, "Backdrop", Place::fill(), {0.0f, 0.1f, 0.2f, 1.0f});
    backdrop.get_component<Image>()->sprite = "menu_backdrop";

    GameObject& controller = create_object("MenuController");
    Menus_Script_Handler& menu = controller.add_component<Menus_Script_Handler>();
    menu.enableHints_loadingScreen = s.enable_hints;
    menu.moreAppsLink = s.developer_page;
    menu.privacyLink = s.privacy_policy;
    DailyNotification& reminder = add_return_reminder(controller, s, true);

    MenuRecords& records = controller.add_component<MenuRecords>();
    build_main_menu(menu, records, canvas);
    build_level_selection(menu, reminder, records, canvas, content.levels);
    ControlsPanel& controls = controller.add_component<ControlsPanel>();
    build_settings_dialog(canvas,
                          {menu, menu.settings_Dialoug, menu.lowCheck, menu.mediumCheck, menu.highCheck,
                           menu.volumeSilder_ref, menu.musicSilder_ref, &notice},
                          controls);
    build_controls_dialog(canvas, controls);
    build_catch_log(menu, records, canvas);

    GameObject& loading = ui::panel(canvas, "LoadingScreen", Place::fill(), {0.0f, 0.08f, 0.14f, 1.0f});
    ui::label(loading, "Loading", "Loading...", Place::at({0.5f, 0.45f}, {300, 40}), 26.0f);
    add_hint_line(loading, s.hints);
    loading.set_active(false);
    menu.loadingScreenObject = &loading;
}

}  // namespace rh
