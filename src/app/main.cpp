#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>
#include <cstdlib>
#include <filesystem>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <cerrno>
#include <string_view>
#include <thread>
#include <vector>

#include "app/AdSettingsFile.hpp"
#include "app/Autoplay.hpp"
#include "app/DataDir.hpp"
#include "app/CommandLine.hpp"
#include "app/Game.hpp"
#include "app/QuitSignals.hpp"
#include "app/RecordsListing.hpp"
#include "app/ScenarioRunner.hpp"
#include "engine/DebugLog.hpp"
#include "engine/sdl/WindowBackend.hpp"
#include "content/DataFile.hpp"
#include "content/GameContent.hpp"
#include "services/SqliteNotificationStore.hpp"

namespace {

// Exit status of a run that ended with progress it could not save.
constexpr int kProgressLost = 3;

// Headless play with nobody at the controls: real-time frames until asked to stop.
int run_headless(rh::Game& game) {
    auto next = std::chrono::steady_clock::now();
    while (!game.quit_requested()) {
        game.frame();
        next += std::chrono::microseconds(16667);
        std::this_thread::sleep_until(next);
    }
    game.quit();
    return 0;
}

// Validates every data file.
int check_data(const std::string& levels_file) {
    try {
        const std::string dir = rh::find_data_dir();
        rh::load_game_content(dir, levels_file);
        rh::load_ad_settings(dir + "/ads.toml");
    } catch (const rh::DataError& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 2;
    }
    std::printf("data ok\n");
    return 0;
}

// Windowed play: frames as long as they really take (a stall counts as a short one).
int run_windowed(rh::Game& game) {
    auto last = std::chrono::steady_clock::now();
    while (!game.quit_requested()) {
        const auto now = std::chrono::steady_clock::now();
        const double dt = std::chrono::duration<double>(now - last).count();
        last = now;
        game.frame(std::clamp(dt, 0.0001, 0.1));
    }
    game.quit();
    return 0;
}

// Runs until the first scene has settled (a second without a scene change), then writes that frame.
int run_screenshot(rh::Game& game, const std::string& file) {
    int steady = 0;
    int scene = game.world().current_scene();
    for (int frame = 0; frame < 1200 && steady < 60 && !game.quit_requested(); ++frame) {
        game.frame();
        const bool changed = game.world().current_scene() != scene || game.world().load_pending();
        scene = game.world().current_scene();
        steady = changed ? 0 : steady + 1;
    }
    std::string error;
    const bool written = game.screenshot(file, error);
    game.quit();
    if (!written) {
        std::fprintf(stderr, "reefhunt: %s\n", error.c_str());
        return 1;
    }
    return 0;
}

// Every start-up failure ends here, with its cause.
int report(const rh::Failure& failure) {
    std::fprintf(stderr, "reefhunt: %s\n", failure.message.c_str());
    return failure.status;
}

// The reminders the game has placed, from the database in the data directory.
int list_notifications(const std::string& data_dir) {
    const std::filesystem::path file = std::filesystem::path(data_dir) / "prefs.sqlite3";
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) {
        std::printf("no reminders scheduled\n");
        return 0;
    }
    // Listing changes nothing: the store may be a newer game's, or another process's.
    auto store = rh::SqliteNotificationStore::open(file, {}, rh::NotificationAccess::ReadOnly);
    if (!store) return report(store.failure());
    const auto scheduled = store.value()->scheduled();
    if (scheduled.empty()) std::printf("no reminders scheduled\n");
    for (const rh::ScheduledNotification& n : scheduled) std::printf("%s\n", rh::describe(n).c_str());
    return 0;
}

// The commands that answer and exit without starting the game; nothing when it is to start.
std::optional<int> answer_command(const rh::Options& opts) {
    if (opts.help) {
        std::fputs(rh::usage_text().c_str(), stdout);
        return 0;
    }
    if (opts.version) {
        std::printf("reefhunt %s\n", REEFHUNT_VERSION);
        return 0;
    }
    if (opts.check_data) return check_data(opts.levels_file);
    if (opts.list_notifications || opts.list_records || opts.list_catch_log) {
        auto dir = opts.data_dir.empty() ? rh::default_data_dir() : rh::Result<std::string>(opts.data_dir);
        if (!dir) return report(dir.failure());
        if (opts.list_notifications) return list_notifications(dir.value());
        return opts.list_records ? rh::list_records(dir.value()) : rh::list_catch_log(dir.value());
    }
    return std::nullopt;
}

// A window unless told otherwise (none: headless). Without a display, screenshots and
// scripts still render offscreen; a player gets to watch the bot play headless instead.
rh::Result<std::unique_ptr<rh::Presenter>> open_window(rh::Options& opts) {
    std::unique_ptr<rh::Presenter> window;
    if (opts.headless) return window;
    const bool scripted = !opts.script.empty();
    const bool offscreen = !rh::sdl::display_present();
    if (offscreen && (scripted || !opts.screenshot.empty())) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    std::string why;
    if (!offscreen || scripted || !opts.screenshot.empty()) {
        // Scripts and screenshots run frames as fast as they draw, not at the display's pace.
        // The bot is watched at real speed: its fixed frames are shown 1/60 s apart.
        const double pace = opts.autoplay && !scripted && opts.screenshot.empty() ? rh::Game::kFrameSeconds : 0.0;
        window = rh::sdl::open_window(
            {opts.show_fps, offscreen, scripted || !opts.screenshot.empty(), pace, pace > 0.0}, why);
    } else {
        why = "no display";
    }
    if (window) return window;
    if (!opts.screenshot.empty()) return rh::fail("no window for the screenshot (" + why + ")", 1);
    const bool interactive = !scripted && !opts.autoplay;
    std::fprintf(stderr, "reefhunt: no window (%s); %s\n", why.c_str(),
                 interactive ? "the autoplay bot plays headless instead" : "running headless");
    if (interactive) opts.autoplay = true;
    return window;
}

rh::GameConfig config_for(const rh::Options& opts) {
    const bool scripted = !opts.script.empty();
    rh::GameConfig config;
    config.data_dir = opts.data_dir;  // play() fills in the default
    config.start_scene = opts.scene;
    config.levels_file = opts.levels_file;
    config.scenario_mode = scripted;
    config.with_sound = !opts.headless;
    config.offline = opts.autoplay;
    // Scenario runs are reproducible unless a seed is given; play is not.
    config.seed = opts.seed.value_or(
        scripted || opts.autoplay
            ? 1u
            : static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    return config;
}

// A directory of the run's own, removed with everything in it when the run ends.
struct ScratchDir {
    std::string path;  // empty: none was made
    ScratchDir() = default;
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
    ~ScratchDir() {
        std::error_code ignored;
        if (!path.empty()) std::filesystem::remove_all(path, ignored);
    }
};

// How the game runs once it has started.
enum class Mode { screenshot, scenario, autoplay, windowed, headless };

Mode choose_mode(const rh::Options& opts, bool windowed) {
    if (!opts.screenshot.empty() && windowed) return Mode::screenshot;
    if (!opts.script.empty()) return Mode::scenario;
    if (opts.autoplay) return Mode::autoplay;
    return windowed ? Mode::windowed : Mode::headless;
}

int run_mode(Mode mode, rh::Game& game, const rh::Options& opts) {
    switch (mode) {
        case Mode::screenshot: return run_screenshot(game, opts.screenshot);
        case Mode::scenario: return rh::run_scenario_file(game, opts.script);
        case Mode::autoplay: return rh::run_autoplay(game);
        case Mode::windowed: return run_windowed(game);
        case Mode::headless: break;
    }
    return run_headless(game);
}

// Starts the game and runs it in the mode the command line and the display chose. The
// window is a parameter, so it outlives the game: the game's last frame may still be drawing.
int play(const rh::Options& opts, std::unique_ptr<rh::Presenter> window) {
    rh::GameConfig config = config_for(opts);
    // The bot plays on a fresh store of its own unless told where, never on a player's progress.
    ScratchDir bot_dir;
    if (opts.autoplay && opts.data_dir.empty()) {
        std::string pattern = "/tmp/reefhunt-autoplay-XXXXXX";
        if (mkdtemp(pattern.data()) == nullptr) {
            return report(
                rh::fail("cannot make a data directory for the bot in /tmp: " + std::string(std::strerror(errno))));
        }
        bot_dir.path = config.data_dir = pattern;
    } else if (config.data_dir.empty()) {
        auto home = rh::default_data_dir();
        if (!home) return report(home.failure());
        config.data_dir = home.take();
    }

    rh::install_quit_signals();
    auto created = rh::Game::create(config);
    if (!created) return report(created.failure());
    const std::unique_ptr<rh::Game> game = created.take();
    if (auto started = game->start(); !started) return report(started.failure());
    game->set_presenter(window.get());
    struct Detach {
        rh::Game& game;
        ~Detach() { game.set_presenter(nullptr); }
    } detach{*game};
    const Mode mode = choose_mode(opts, window != nullptr);
    int status = run_mode(mode, *game, opts);
    if (window && window->display_lost()) {
        std::fprintf(stderr, "reefhunt: the display went away; the game has ended (what was saved stays saved)\n");
        if (status == 0) status = 1;
    }
    // Progress the game showed as made but could not write fails the run; a script's status
    // stays its own verdict on its lines.
    if (const rh::UnsavedProgress lost = game->unsaved(); lost.changes > 0) {
        std::fprintf(stderr, "reefhunt: progress was lost: %s (%s)\n", lost.summary().c_str(),
                     game->store_status().problem.c_str());
        if (status == 0 && mode != Mode::scenario) status = kProgressLost;
    }
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    // A write to a closed socket (the display server gone, a web fetch cut) is an error to
    // handle where it happens, not a reason to die.
    std::signal(SIGPIPE, SIG_IGN);
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    const rh::ParsedCommandLine parsed = rh::parse_command_line(args);
    if (!parsed.options) {
        std::fprintf(stderr, "reefhunt: %s\n%s", parsed.error.c_str(), rh::usage_text().c_str());
        return 2;
    }
    rh::Options opts = *parsed.options;
    rh::DebugLog::instance().set_verbose(opts.verbose);
    if (const std::optional<int> answered = answer_command(opts)) return *answered;
    auto window = open_window(opts);
    if (!window) return report(window.failure());
    return play(opts, window.take());
}
