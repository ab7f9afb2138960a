#pragma once
// The whole game in one process: data directory, preference store, services,
// the world and its scenes. Backends and the scenario runner drive it frame by frame.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/Presenter.hpp"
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
    void frame() { frame(kFrameSeconds); }
    // One frame of real_dt seconds; with a presenter, device events come in first and the frame is drawn after.
    void frame(double real_dt);
    // The window that shows the frames (not owned); nullptr: headless.
    void set_presenter(Presenter* presenter) { presenter_ = presenter; }
    Presenter* presenter() const { return presenter_; }
    // Writes the current frame; headless there is nothing to write and it holds.
    bool screenshot(const std::string& png_file, std::string& error);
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
    Presenter* presenter_ = nullptr;
    bool quit_requested_ = false;
};

// Creates dir (and parents) when missing; an error text when it cannot be written.
std::optional<std::string> prepare_data_dir(const std::string& dir);

}  // namespace rh
