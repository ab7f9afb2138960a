#pragma once
// The whole game in one process: data directory, preference store, services,
// the world and its scenes. Backends and the scenario runner drive it frame by frame.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Presenter.hpp"
#include "engine/World.hpp"
#include "platform/PrefStore.hpp"
#include "platform/Result.hpp"
#include "content/GameContent.hpp"
#include "scenes/SoundBank.hpp"
#include "services/AdSettings.hpp"

namespace rh {

class SqlitePrefStore;
class DataDirLock;
class LocalServices;
class SqliteNotificationStore;
class SqliteRecordStore;
class CurlWebFetch;

// What a store that was to be saved holds in memory only: lost if the game ends now.
struct UnsavedProgress {
    std::size_t changes = 0;
    std::string progress;  // the player's progress among them ("unlockLevel 9"), if it is
    std::string saved;     // what the save holds for it instead ("3", "nothing")
    // "2 changes not saved, unlockLevel 9 among them (the save holds 3)"
    std::string summary() const;
};

struct GameConfig {
    std::string data_dir;
    std::string levels_file;    // empty: the shipped data/levels.toml
    std::string start_scene;    // empty: scene 0
    std::string game_data_dir;  // the game's data/*.toml files; empty: find_data_dir()
    std::uint64_t seed = 1;
    bool scenario_mode = false;  // URLs recorded, never opened; nothing waits on the wall clock
    bool offline = false;        // no web requests (scenario runs and the bot)
    bool with_sound = false;     // synthesise the clips' samples (a backend that plays them)
    std::string video_dir;       // the splash videos; empty: find_video_dir()
};

class Game {
public:
    static constexpr double kFrameSeconds = 1.0 / 60.0;

    // Opens the data directory, the store and the data files; the cause when one is unusable.
    static Result<std::unique_ptr<Game>> create(const GameConfig& config);
    ~Game();

    // Loads the first scene.
    Result<void> start();
    void frame() { frame(kFrameSeconds); }
    // One frame of real_dt seconds; with a presenter, device events come in first and the frame is drawn after.
    void frame(double real_dt);
    // The window that shows the frames (not owned); nullptr: headless. A window let go is
    // first told to release the world (its sound stops reading the game's clips).
    void set_presenter(Presenter* presenter);
    Presenter* presenter() const { return presenter_; }
    // Writes the current frame; headless there is nothing to write and it holds.
    bool screenshot(const std::string& png_file, std::string& error);
    // A fresh process state on the same data directory.
    Result<void> restart();
    void quit();
    bool quit_requested() const { return quit_requested_; }

    World& world() { return *world_; }
    const GameContent& content() const { return *content_; }
    PrefStore& prefs();
    // Whether progress is being saved; the player has been told once when it is not.
    PrefStoreStatus store_status() const;
    // What could not be saved, after one more try. Nothing for a store that was never to be
    // written (read-only, a newer game's): the player was told so at start.
    UnsavedProgress unsaved();
    LocalServices& local_services() { return *local_services_; }
    // Null when the database refused the table (reminders are then skipped).
    SqliteNotificationStore* notifications() { return notifications_.get(); }
    // Null when the database refused the tables (dives are then not recorded).
    SqliteRecordStore* records() { return records_.get(); }
    const GameConfig& config() const { return config_; }

private:
    explicit Game(GameConfig config);
    Result<void> open_store();
    Result<void> load_data();
    void build_world();
    void tell_player(const PrefStoreStatus& status);

    GameConfig config_;
    std::unique_ptr<DataDirLock> dir_lock_;  // held for the process, across restarts
    std::unique_ptr<GameContent> content_;
    std::unique_ptr<SqlitePrefStore> prefs_;
    bool told_unsaved_ = false;  // the "cannot be saved" toast, once per process state
    AdSettings ad_settings_;
    std::unique_ptr<World> world_;
    std::unique_ptr<LocalServices> local_services_;  // its objects live in world_
    Presenter* presenter_ = nullptr;
    std::unique_ptr<SqliteNotificationStore> notifications_;
    std::unique_ptr<SqliteRecordStore> records_;
    std::unique_ptr<CurlWebFetch> web_;
    SoundSynthesis sound_;  // with_sound only: the clips' samples, arriving between frames
    // The worker starts once the first frame is out, so on a machine of few cores it does not
    // hold the first picture back.
    bool sound_to_start_ = false;
    bool quit_requested_ = false;
};

// The fish kinds by the names the data and the catch log use, in the kinds' order.
std::vector<std::string> fish_kind_names();

// Every process-wide static back to its start value (a new game, a restart, each test).
void reset_process_state();

// Creates dir (and parents) when missing; the cause when it cannot be written.
Result<void> prepare_data_dir(const std::string& dir);

}  // namespace rh
