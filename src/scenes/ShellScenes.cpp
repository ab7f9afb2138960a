/*
 * Assembles the splash, the ad test screen and two pieces that other scenes can add, a return
 * reminder and a hint line. A scene builder creates its canvas, puts the working components on an
 * object under it and fills their fields from the settings. Buttons are bound to components by
 * handler name, so the components come before the buttons that call them.
 */
#include "scenes/ShellScenes.hpp"

#include "ads/Demo.hpp"
#include "platform/Scene.hpp"
#include "platform/Video.hpp"
#include "presentation/Hint_Populate_Data.hpp"
#include "scenes/SceneFlow.hpp"
#include "scenes/UiBuilder.hpp"
#include "shell/DailyNotification.hpp"
#include "shell/SplashVideo.hpp"

namespace rh {

using ui::Place;

void build_splash_scene(const GameContent& content) {
    GameObject& root = ui::canvas("SplashCanvas");
    // Black behind the video, which is drawn over everything with its aspect kept.
    GameObject& screen = ui::panel(root, "SplashScreen", Place::fill(), {0, 0, 0, 1});
    VideoPlayer& player = screen.add_component<VideoPlayer>();
    // The player waits to be started; SplashVideo gets a pointer to it below.
    player.playOnAwake = false;
    SplashVideo& splash = screen.add_component<SplashVideo>();
    const GameSettings& s = content.settings;
    // The clips are matched by position, so the order of settings.splash matters and five entries
    // are needed.
    splash.briskSplash = s.splash[0];
    splash.orvSplash = s.splash[1];
    splash.cobaltSplash = s.splash[2];
    splash.lanternSplash = s.splash[3];
    splash.moskSplash = s.splash[4];
    splash.videoFolder = content.video_dir;
    splash.videoPlayer = &player;
    add_return_reminder(screen, s, false);
}

DailyNotification& add_return_reminder(GameObject& holder, const GameSettings& settings, bool withdraw_at_start) {
    DailyNotification& reminder = holder.add_component<DailyNotification>();
    reminder.Hours = settings.reminder_hours;
    reminder.MessageText = settings.reminder_text;
    reminder.withdrawAtStart = withdraw_at_start;
    return reminder;
}

// With a clearance of 64 the line lies 66 to 100 units above the lower edge, 2 clear of the
// banner's margin.
GameObject& add_hint_line(GameObject& loading_screen, const std::vector<std::string>& hints) {
    // Above the standard banner, which the menu shows over its loading screen.
    GameObject& line =
        ui::label(loading_screen, "HintLine", "Get ready to dive...",
                  Place{{0, 1}, {1, 1}, {40, -ui::kBannerClearance - 36}, {-40, -ui::kBannerClearance - 2}}, 16.0f,
                  {0.8f, 0.92f, 1.0f, 1.0f});
    line.add_component<Hint_Populate_Data>().hint_data = hints;
    return line;
}

void build_ad_test_scene(const GameContent& content) {
    // Opened straight from the command line it asks first, as the menu does: ads start
    // only once the player has answered.
    build_consent_front_ends(content.settings);
    GameObject& root = ui::canvas("AdTestCanvas");
    ui::panel(root, "Backdrop", Place::fill(), {0.06f, 0.06f, 0.1f, 1.0f});
    ui::label(root, "Title", "Ad test", Place::at({0.5f, 0}, {300, 40}, {0, 34}), 28.0f);
    GameObject& holder = ui::group(root, "Demo");
    Demo& demo = holder.add_component<Demo>();
    add_return_reminder(holder, content.settings, false);
    // The handlers belong to Demo and are bound without an argument; a name Demo lacks ends the
    // program while the scene is built.
    struct Entry {
        const char* name;
        const char* caption;
        const char* handler;
    };
    const Entry entries[] = {{"InterstitialButton", "Interstitial", "showInter"},
                             {"RewardedButton", "Rewarded video", "showRewarded"},
                             {"BannerButton", "Banner", "showBanner"},
                             {"LargeBannerButton", "Large banner", "showLargeBanner"},
                             {"RemoteValuesButton", "Remote values", "getRemoteValues"}};
    // Buttons 38 high at steps of 48 leave gaps of 10. The fifth is centred at 90 + 4 * 48 = 282
    // and ends at 301.
    float y = 90.0f;
    for (const Entry& e : entries) {
        ui::button(root, e.name, e.caption, Place::at({0.5f, 0}, {200, 38}, {-110, y}), demo, e.handler);
        y += 48.0f;
    }
    SceneFlow& flow = holder.add_component<SceneFlow>();
    // Top right: the bottom centre is the standard banner's.
    ui::button(root, "MenuButton", "Menu", Place::at({1, 0}, {110, 38}, {-70, 34}), flow, "open_scene", "Menu");
}

}  // namespace rh
