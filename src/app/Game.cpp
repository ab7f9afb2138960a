/*
 * Builds, runs, restarts and tears down one game. Game::create prepares and locks the data
 * directory, opens the stores, loads the content and then builds the world and its services. The
 * service table and many static fields are shared by the whole process, so they are cleared before
 * each build and the table is emptied when the game goes. Each frame takes in quit signals and
 * presenter input, steps the world and then draws it. A restart keeps the lock and the loaded
 * content but reopens the stores and rebuilds the world.
 */
#include "app/Game.hpp"

#include <unistd.h>

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "ads/AdsUtility.hpp"
#include "ads/Consent.hpp"
#include "ads/GDPR_InitializeOnGameStart.hpp"
#include "app/AdSettingsFile.hpp"
#include "app/DataDir.hpp"
#include "app/QuitSignals.hpp"
#include "engine/DataDirLock.hpp"
#include "engine/DebugLog.hpp"
#include "platform/Log.hpp"
#include "engine/Quality.hpp"
#include "engine/SqlitePrefStore.hpp"
#include "engine/StaticFields.hpp"
#include "level/Gameplay_Script_Handler.hpp"
#include "state/ControlSettings.hpp"
#include "state/GamePrefs.hpp"
#include "state/MyGameConstants.hpp"
#include "state/PrefKeys.hpp"
#include "platform/Audio.hpp"
#include "platform/Device.hpp"
#include "platform/Joystick.hpp"
#include "platform/PrefStore.hpp"
#include "platform/Random.hpp"
#include "platform/Services.hpp"
#include "kit/CreatureSwarm.hpp"
#include "kit/FishKinds.hpp"
#include "presentation/DialogueFalseScript.hpp"
#include "presentation/FirstTouchHint.hpp"
#include "presentation/Hint_Populate_Data.hpp"
#include "presentation/ObjectiveDialougVideo.hpp"
#include "content/DataFile.hpp"
#include "content/PlayerData.hpp"
#include "scenes/SceneCatalog.hpp"
#include "services/CurlWebFetch.hpp"
#include "services/LocalServices.hpp"
#include "services/SqliteNotificationStore.hpp"
#include "shell/ControlsPanel.hpp"
#include "services/SqliteRecordStore.hpp"
#include "shell/SoundManager_Script.hpp"

namespace rh {

namespace {

void list_game_constants(FieldVisitor& v) {
    v.field("Total_Fish_To_Be_Killed", MyGameConstants::Total_Fish_To_Be_Killed);
    v.field("total_Enemies", MyGameConstants::total_Enemies);
    v.field("enemyHealth", MyGameConstants::enemyHealth);
    v.field("currentControls", MyGameConstants::currentControls);
    v.field("buttons_Visible", MyGameConstants::buttons_Visible);
}

void list_reward_dialog(FieldVisitor& v) { v.field("AllEnemiesDie", DialogueFalseScript::AllEnemiesDie); }

void list_ads_utility(FieldVisitor& v) {
    v.field("CPCheck", AdsUtility::CPCheck);
    v.field("BigbannerView", AdsUtility::BigbannerView);
    v.field("fullClassName", AdsUtility::fullClassName);
}

// Process-wide state: what scenarios may read by class name, and what a restart clears.
void register_process_state() {
    register_static_fields("MyGameConstants", list_game_constants);
    register_static_fields("DialogueFalseScript", list_reward_dialog);
    register_static_fields("AdsUtility", list_ads_utility);
    // Statics outlive a world, so a class whose static values must not carry over into the next
    // game needs its reset in this list. The + turns the lambda into a plain function pointer like
    // the others, without which the type of the braced list could not be deduced.
    for (StaticReset reset :
         {&MyGameConstants::reset_statics, &Gameplay_Script_Handler::reset_statics,
          &ObjectiveDialougVideo::reset_statics, &DialogueFalseScript::reset_statics,
          &SoundManager_Script::reset_statics, &AdsUtility::reset_statics, &CreatureSwarm::reset_statics,
          &ControlSettings::reset_statics, &Device::reset_vibration_count, &TouchAxes::reset_statics,
          &Hint_Populate_Data::reset_statics, &Consent::reset_statics, &FirstTouchHint::reset_statics,
          &ControlsPanel::reset_statics, &GDPR_InitializeOnGameStart::reset_statics, &reset_quality,
          +[] { AudioListener::set_volume(1.0f); }}) {
        register_static_reset(reset);
    }
}

}  // namespace

std::vector<std::string> fish_kind_names() {
    std::vector<std::string> names;
    names.reserve(kFishKinds.size());
    for (const FishKind& k : kFishKinds) names.emplace_back(k.name);
    return names;
}

// Registration comes first, so that the resets are known when reset_all_statics runs.
void reset_process_state() {
    register_process_state();
    reset_all_statics();
}

Result<void> prepare_data_dir(const std::string& dir) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::create_directories(dir, ec);
    // A directory that is already there is no error; parents that are missing are created along
    // the way.
    if (ec) return fail("cannot create data directory " + dir + ": " + ec.message());
    if (!fs::is_directory(dir, ec)) return fail("data directory " + dir + " is not a directory");
    // A directory the player cannot write still holds a store to play with; the store says
    // that nothing will be saved.
    if (access(dir.c_str(), R_OK | X_OK) != 0) {
        return fail("data directory " + dir + " cannot be read: " + std::generic_category().message(errno));
    }
    return {};
}

Game::Game(GameConfig config) : config_(std::move(config)) {}

// The presenter lets go of the world while it still exists, and the world goes before the services
// it uses. The shared table is emptied here because the stores it points to are members, destroyed
// after this body ends.
Game::~Game() {
    set_presenter(nullptr);
    world_.reset();
    local_services_.reset();
    services() = Services{};
}

// The order matters: the lock needs the directory, and the store needs to know whether the lock is
// taken elsewhere. The statics are reset before build_world, which sets the quality and control
// settings that a later reset would wipe. The first failure is returned, and the half-built game
// is destroyed with it.
Result<std::unique_ptr<Game>> Game::create(const GameConfig& config) {
    if (auto prepared = prepare_data_dir(config.data_dir); !prepared) return prepared.failure();
    std::unique_ptr<Game> game(new Game(config));
    game->dir_lock_ = std::make_unique<DataDirLock>(config.data_dir);
    if (auto opened = game->open_store(); !opened) return opened.failure();
    if (auto loaded = game->load_data(); !loaded) return loaded.failure();
    // A game made after another in the same process (tests, tools) starts from clean statics too.
    reset_process_state();
    game->build_world();
    return game;
}

// Only the preference store is essential, and its failure is returned. When the reminders or
// records cannot be opened, the failure is logged and their pointer stays null, so whoever uses
// them through the service table must allow for null.
Result<void> Game::open_store() {
    const auto file = std::filesystem::path(config_.data_dir) / "prefs.sqlite3";
    PrefStoreOptions options;
    // A lock held elsewhere does not stop the game; it is passed on as an option of the store.
    options.in_use = dir_lock_ != nullptr && dir_lock_->taken_elsewhere();
    auto opened = SqlitePrefStore::open(file, options);
    if (!opened) return opened.failure();
    prefs_ = opened.take();
    // Beside the preferences, opened after them: a damaged file has been set aside by now. A
    // store that is not to be written (read-only, a newer game's) gets no reminders either.
    const PrefStoreState state = prefs_->status().state;
    const bool writable = state != PrefStoreState::ReadOnly && state != PrefStoreState::Newer;
    auto reminders = SqliteNotificationStore::open(
        file, {}, writable ? NotificationAccess::ReadWrite : NotificationAccess::ReadOnly);
    notifications_ = reminders ? reminders.take() : nullptr;
    if (!reminders) log_line("Notifications: " + reminders.message());
    auto records =
        SqliteRecordStore::open(file, fish_kind_names(), writable ? RecordAccess::ReadWrite : RecordAccess::ReadOnly);
    records_ = records ? records.take() : nullptr;
    if (!records) log_line("Records: " + records.message());
    // Cleared for each store opened, so a restart that meets the same trouble tells the player
    // again.
    told_unsaved_ = false;
    prefs_->on_status_change([this](const PrefStoreStatus& status) { tell_player(status); });
    return {};
}

// Once per process state, on screen and on stderr, at start or whenever writes begin to
// fail: a player must know when progress is not being kept. The store has said why in the
// log; the menu can show store_status() for as long as it lasts.
void Game::tell_player(const PrefStoreStatus& status) {
    if (status.saving() || told_unsaved_) return;
    NativeUtils* native = services().native;
    // At this point told_unsaved_ is still false, so the call at the end of build_world can
    // deliver the message.
    if (native == nullptr) return;  // told when the services are up
    told_unsaved_ = true;
    std::fprintf(stderr, "reefhunt: %s\n", status.problem.c_str());
    native->showToast(AdsUtility::fullClassName, status.problem);
}

PrefStore& Game::prefs() { return *prefs_; }

PrefStoreStatus Game::store_status() const { return prefs_->status(); }

namespace {

// Renders a stored value for a message. %g keeps six significant digits, so 0.1f reads 0.1;
// strings are quoted, which sets an empty string apart from "nothing".
std::string value_text(const std::optional<PrefValue>& value) {
    if (!value) return "nothing";
    if (const int* i = std::get_if<int>(&*value)) return std::to_string(*i);
    if (const float* f = std::get_if<float>(&*value)) {
        char text[32];
        std::snprintf(text, sizeof text, "%g", static_cast<double>(*f));
        return text;
    }
    return "\"" + std::get<std::string>(*value) + "\"";
}

}  // namespace

// With 2 changes, progress "level 5" and saved "4" this gives "2 changes not saved, level 5 among
// them (the save holds 4)".
std::string UnsavedProgress::summary() const {
    std::string text = std::to_string(changes) + (changes == 1 ? " change" : " changes") + " not saved";
    if (!progress.empty()) text += ", " + progress + " among them (the save holds " + saved + ")";
    return text;
}

// Has the store try to save once more, then reports what is left. The keys are read after that
// attempt, and only the unlock level is named, with its value in play and the one on disk. A
// read-only store or a newer game's returns an empty report without an attempt.
UnsavedProgress Game::unsaved() {
    const PrefStoreState state = prefs_->status().state;
    if (state == PrefStoreState::ReadOnly || state == PrefStoreState::Newer) return {};
    UnsavedProgress lost;
    lost.changes = prefs_->save_unsaved();
    const std::string_view key = PrefKeys::unlockLevel.name;
    for (const std::string& held : prefs_->unsaved_keys()) {
        if (held != key) continue;
        lost.progress = held + " " + value_text(prefs_->get_raw(key));
        lost.saved = value_text(prefs_->saved_value(key));
    }
    return lost;
}

// The loaders report bad data by throwing DataError, which becomes a failure here; other
// exceptions pass through. An empty directory in the config selects the default lookup. Called
// from create alone: a restart reuses what was loaded.
Result<void> Game::load_data() {
    const std::string dir = config_.game_data_dir.empty() ? find_data_dir() : config_.game_data_dir;
    try {
        content_ = std::make_unique<GameContent>(load_game_content(dir, config_.levels_file));
        content_->video_dir = config_.video_dir.empty() ? find_video_dir() : config_.video_dir;
        ad_settings_ = load_ad_settings(dir + "/ads.toml");
    } catch (const DataError& e) {
        return fail(e.what());
    }
    return {};
}

// Shared by create and restart, and expects the stores open, the content loaded and the statics
// freshly reset. Seeding here means that a restart begins the random sequence again from the same
// seed.
void Game::build_world() {
    world_ = std::make_unique<World>();
    Random::seed(config_.seed);
    services().prefs = prefs_.get();
    const GameSettings& settings = content_->settings;
    configure_quality(settings.quality_levels, settings.quality_launch);
    web_ = std::make_unique<CurlWebFetch>(WebFetchLimits{settings.policy_timeout, settings.policy_max_bytes},
                                          !config_.scenario_mode && !config_.offline);
    // The quit callback holds this game's address, so the services must not outlive the game; the
    // destructor and restart both drop them explicitly.
    local_services_ = std::make_unique<LocalServices>(
        ad_settings_,
        LocalServiceOptions{config_.data_dir, config_.scenario_mode, [this] { quit(); }, &AdsUtility::log});
    // The local services fill in the table first, then this game's own stores and web access are
    // put into it.
    local_services_->install(services());
    services().notifications = notifications_.get();
    services().records = records_.get();
    services().web = web_.get();
    register_scenes(*world_, *content_);
    sound_to_start_ = config_.with_sound;
    apply_bindings(content_->bindings, world_->input());
    ControlSettings::load(game_prefs());
    ControlSettings::load_keys(game_prefs());
    // The store was opened before the services existed, so trouble found then is shown only now.
    tell_player(prefs_->status());
}

Result<void> Game::start() {
    int index = 0;
    if (!config_.start_scene.empty()) {
        const std::string& s = config_.start_scene;
        int n = 0;
        const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), n);
        // The whole text must be a number to count as an index: "3" is scene 3, while "3a" is
        // looked up as a name. "-1" does parse, and the range check below refuses it.
        if (ec == std::errc{} && end == s.data() + s.size()) {
            index = n;
        } else if (auto found = world_->scene_index(s)) {
            index = *found;
        } else {
            index = -1;
        }
        if (index < 0 || index >= world_->scene_count()) return fail("no scene " + s);
    }
    world_->load_now(index);
    return {};
}

// Acts out leaving the game and launching it again within one process. The world is told of the
// quit while its stores and services still exist; then the world, the services and the stores go
// in that order, so nothing is destroyed while something above it still uses it.
Result<void> Game::restart() {
    world_->application_quit();
    world_.reset();
    local_services_.reset();
    services() = Services{};
    notifications_.reset();
    records_.reset();
    prefs_.reset();
    reset_process_state();
    DebugLog::instance().clear();
    quit_requested_ = false;
    // The old world is gone by now, so after a failure here there is nothing left to run a frame
    // on.
    if (auto opened = open_store(); !opened) return opened;
    build_world();
    // The configured start scene applies to the first launch only; without it start() loads scene
    // 0.
    config_.start_scene.clear();
    return start();
}

// The presenter is not owned. One that is being replaced must release what it holds of the world
// first; setting the same one again releases nothing.
void Game::set_presenter(Presenter* presenter) {
    if (presenter_ != nullptr && presenter_ != presenter) presenter_->release_world();
    presenter_ = presenter;
}

// Input is polled before the step so that it counts in this frame, and drawing follows the step so
// that it shows the result. A quit asked for here does not cut the frame short: the world is still
// stepped and drawn once.
void Game::frame(double real_dt) {
    if (quit_signalled()) quit();  // as closing the window would; every frame loop then ends
    sound_.install_when_ready();
    if (presenter_ != nullptr) {
        presenter_->poll(*world_);
        if (presenter_->close_requested()) quit();
    }
    world_->step(real_dt);
    if (presenter_ != nullptr) presenter_->present(*world_);
    // Sound starts once, after the first frame has been stepped and presented, so starting it does
    // not hold up the first picture. From the next frame on, install_when_ready above is called
    // with the start already made.
    if (sound_to_start_) {
        sound_to_start_ = false;
        sound_.start(content_->settings);
    }
}

bool Game::screenshot(const std::string& png_file, std::string& error) {
    // Without a presenter there is nothing to write, and that counts as success.
    return presenter_ == nullptr || presenter_->screenshot(*world_, png_file, error);
}

// Signals, the window, the services and scripts can all ask to quit; the flag keeps the world from
// being told twice. Nothing is destroyed here, so the frame in progress can finish.
void Game::quit() {
    if (quit_requested_) return;
    world_->application_quit();
    quit_requested_ = true;
}

}  // namespace rh
