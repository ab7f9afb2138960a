#pragma once
// The whole game in one process: data directory, preference store, services,
// the world and its scenes. Backends and the scenario runner drive it frame by frame.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/World.hpp"
#include "scenes/GameContent.hpp"
#include "services/AdSettings.hpp"

namespace rh {

class PrefStore;
class LocalServices;

struct GameConfig {
    std::string data_dir;
    std::string levels_file;      // empty: the shipped data/levels.toml
    std::string start_scene;      // empty: scene 0
    std::string game_data_dir;    // the game's data/*.toml files; empty: find_data_dir()
    std::uint64_t seed = 1;
    bool scenario_mode = false;  // URLs recorded, never opened; nothing waits on the wall clock
};

class Game {
public:
    static constexpr double kFrameSeconds = 1.0 / 60.0;

    // Opens the data directory and the store; nullopt with a message when unusable.
    static std::unique_ptr<Game> create(const GameConfig& config, std::string& error);
    ~Game();

    // Loads the first scene.
    bool start(std::string& error);
    void frame() { world_->step(kFrameSeconds); }
    // A fresh process state on the same data directory.
    bool restart(std::string& error);
    void quit();
    bool quit_requested() const { return quit_requested_; }

    World& world() { return *world_; }
    const GameContent& content() const { return *content_; }
    PrefStore& prefs() { return *prefs_; }
    LocalServices& local_services() { return *local_services_; }
    const GameConfig& config() const { return config_; }

private:
    explicit Game(GameConfig config);
    bool open_store(std::string& error);
    bool load_data(std::string& error);
    void build_world();

    GameConfig config_;
    std::unique_ptr<GameContent> content_;
    std::unique_ptr<PrefStore> prefs_;
    AdSettings ad_settings_;
    std::unique_ptr<World> world_;
    std::unique_ptr<LocalServices> local_services_;  // its objects live in world_
    bool quit_requested_ = false;
};

// Every process-wide static back to its start value (a new game, a restart, each test).
void reset_process_state();

// Creates dir (and parents) when missing; an error text when it cannot be written.
std::optional<std::string> prepare_data_dir(const std::string& dir);

}  // namespace rh
