#include "app/Game.hpp"

#include <unistd.h>

#include <charconv>
#include <filesystem>
#include <system_error>

#include "ads/AdsUtility.hpp"
#include "app/AdSettingsFile.hpp"
#include "app/DataDir.hpp"
#include "engine/DebugLog.hpp"
#include "engine/SqlitePrefStore.hpp"
#include "engine/StaticFields.hpp"
#include "level/Gameplay_Script_Handler.hpp"
#include "level/MyGameConstants.hpp"
#include "platform/Device.hpp"
#include "platform/Joystick.hpp"
#include "platform/PrefStore.hpp"
#include "platform/Random.hpp"
#include "platform/Render.hpp"
#include "platform/Services.hpp"
#include "kit/CreatureDamage.hpp"
#include "kit/PlayerCharacter.hpp"
#include "presentation/DialogueFalseScript.hpp"
#include "presentation/ObjectiveDialougVideo.hpp"
#include "scenes/DataFile.hpp"
#include "scenes/PlayerData.hpp"
#include "scenes/SceneCatalog.hpp"
#include "services/LocalServices.hpp"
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
    for (StaticReset reset : {&MyGameConstants::reset_statics, &Gameplay_Script_Handler::reset_statics,
                              &ObjectiveDialougVideo::reset_statics, &DialogueFalseScript::reset_statics,
                              &SoundManager_Script::reset_statics, &AdsUtility::reset_statics,
                              &PlayerCharacter::reset_statics, &CreatureDamage::reset_statics,
                              &Device::reset_vibration_count, &TouchAxes::reset_statics,
                              &QualitySettings::reset}) {
        register_static_reset(reset);
    }
}

}  // namespace

std::optional<std::string> prepare_data_dir(const std::string& dir) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) return "cannot create data directory " + dir + ": " + ec.message();
    if (!fs::is_directory(dir, ec)) return "data directory " + dir + " is not a directory";
    if (access(dir.c_str(), R_OK | W_OK | X_OK) != 0) {
        return "data directory " + dir + " cannot be read and written: " + std::generic_category().message(errno);
    }
    return std::nullopt;
}

Game::Game(GameConfig config) : config_(std::move(config)) {}

Game::~Game() {
    world_.reset();
    local_services_.reset();
    services() = Services{};
}

std::unique_ptr<Game> Game::create(const GameConfig& config, std::string& error) {
    if (auto problem = prepare_data_dir(config.data_dir)) {
        error = *problem;
        return nullptr;
    }
    std::unique_ptr<Game> game(new Game(config));
    if (!game->open_store(error) || !game->load_data(error)) return nullptr;
    register_process_state();
    game->build_world();
    return game;
}

bool Game::open_store(std::string& error) {
    const auto file = std::filesystem::path(config_.data_dir) / "prefs.sqlite3";
    prefs_ = SqlitePrefStore::open(file);
    if (!prefs_) {
        error = "cannot open the preference store " + file.string();
        return false;
    }
    return true;
}

bool Game::load_data(std::string& error) {
    const std::string dir = config_.game_data_dir.empty() ? find_data_dir() : config_.game_data_dir;
    try {
        content_ = std::make_unique<GameContent>(load_game_content(dir, config_.levels_file));
        ad_settings_ = load_ad_settings(dir + "/ads.toml");
    } catch (const DataError& e) {
        error = e.what();
        return false;
    }
    return true;
}

void Game::build_world() {
    world_ = std::make_unique<World>();
    Random::seed(config_.seed);
    services().prefs = prefs_.get();
    local_services_ = std::make_unique<LocalServices>(
        ad_settings_, LocalServiceOptions{config_.data_dir, config_.scenario_mode, [this] { quit(); }});
    local_services_->install(services());
    register_scenes(*world_, *content_);
    apply_bindings(content_->bindings, world_->input());
}

bool Game::start(std::string& error) {
    int index = 0;
    if (!config_.start_scene.empty()) {
        const std::string& s = config_.start_scene;
        int n = 0;
        const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), n);
        if (ec == std::errc{} && end == s.data() + s.size()) {
            index = n;
        } else if (auto found = world_->scene_index(s)) {
            index = *found;
        } else {
            index = -1;
        }
        if (index < 0 || index >= world_->scene_count()) {
            error = "no scene " + s;
            return false;
        }
    }
    world_->load_now(index);
    return true;
}

bool Game::restart(std::string& error) {
    world_->application_quit();
    world_.reset();
    local_services_.reset();
    services() = Services{};
    prefs_.reset();
    reset_all_statics();
    DebugLog::instance().clear();
    quit_requested_ = false;
    if (!open_store(error)) return false;
    build_world();
    config_.start_scene.clear();
    return start(error);
}

void Game::frame(double real_dt) {
    if (presenter_ != nullptr) {
        presenter_->poll(*world_);
        if (presenter_->close_requested()) quit();
    }
    world_->step(real_dt);
    if (presenter_ != nullptr) presenter_->present(*world_);
}

bool Game::screenshot(const std::string& png_file, std::string& error) {
    return presenter_ == nullptr || presenter_->screenshot(*world_, png_file, error);
}

void Game::quit() {
    if (quit_requested_) return;
    world_->application_quit();
    quit_requested_ = true;
}

}  // namespace rh
