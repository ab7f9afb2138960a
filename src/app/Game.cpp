#include "app/Game.hpp"

#include <unistd.h>

#include <charconv>
#include <filesystem>
#include <system_error>

#include "engine/DebugLog.hpp"
#include "engine/SqlitePrefStore.hpp"
#include "engine/StaticFields.hpp"
#include "level/MyGameConstants.hpp"
#include "platform/PrefStore.hpp"
#include "platform/Random.hpp"
#include "platform/Joystick.hpp"
#include "platform/Services.hpp"
#include "scenes/DataFile.hpp"
#include "scenes/PlayerData.hpp"
#include "scenes/SceneCatalog.hpp"

namespace rh {

namespace {

void list_game_constants(FieldVisitor& v) {
    v.field("Total_Fish_To_Be_Killed", MyGameConstants::Total_Fish_To_Be_Killed);
    v.field("total_Enemies", MyGameConstants::total_Enemies);
    v.field("enemyHealth", MyGameConstants::enemyHealth);
    v.field("currentControls", MyGameConstants::currentControls);
    v.field("buttons_Visible", MyGameConstants::buttons_Visible);
}

void register_process_state() {
    register_static_fields("MyGameConstants", list_game_constants);
    register_static_reset(&MyGameConstants::reset_statics);
    register_static_reset(&TouchAxes::reset_statics);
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
    services() = Services{};
}

std::unique_ptr<Game> Game::create(const GameConfig& config, std::string& error) {
    if (auto problem = prepare_data_dir(config.data_dir)) {
        error = *problem;
        return nullptr;
    }
    try {
        load_player_data(game_data_dir());
    } catch (const DataError& e) {
        error = e.what();
        return nullptr;
    }
    std::unique_ptr<Game> game(new Game(config));
    if (!game->open_store(error)) return nullptr;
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

void Game::build_world() {
    world_ = std::make_unique<World>();
    Random::seed(config_.seed);
    services().prefs = prefs_.get();
    register_scenes(*world_);
    apply_bindings(input_bindings(), world_->input());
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

void Game::quit() {
    if (quit_requested_) return;
    world_->application_quit();
    quit_requested_ = true;
}

}  // namespace rh
