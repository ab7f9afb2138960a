#pragma once
// A shipped level in a window as a player sees it when the hunt starts: the objective
// confirmed, the HUD over the reef, the sound playing, at a quality of the settings dialog.
#include <memory>
#include <string>

#include "app/Game.hpp"
#include "engine/Presenter.hpp"
#include "shell/QualityChoice.hpp"
#include "support/LevelFixture.hpp"
#include "views/GlSurface.hpp"

namespace rh::bench {

// What the settings dialog's three buttons set.
struct PlayerQuality {
    const char* name;
    int level;         // in the project's quality list
    int antialiasing;  // samples asked for
};
inline constexpr PlayerQuality kPlayerQualities[] = {
    {"low", kLowQualityLevel, 0},
    {"medium", kMediumQualityLevel, 0},
    {"high", kHighQualityLevel, 1},
};

// The number of levels data/levels.toml ships.
int shipped_level_count();

// The level's world at the start of the hunt, headless (level counts from 1).
std::unique_ptr<test::LevelFixture> level_at_start(int level, bool with_sound);

class LevelView {
public:
    // The window opens first, as the game's own start does; error() says why it did not.
    explicit LevelView(int level);
    ~LevelView();
    LevelView(const LevelView&) = delete;
    LevelView& operator=(const LevelView&) = delete;

    bool is_open() const { return level_ != nullptr; }
    const std::string& error() const { return error_; }
    int level() const { return number_; }
    // As the settings dialog sets it; the window takes it up with the next frame.
    void set_quality(const PlayerQuality& quality);
    void frame() { level_->game().frame(); }
    Game& game() { return level_->game(); }
    Presenter& window() { return *window_; }
    const reference::GlSurface& surface() const { return surface_; }

private:
    int number_;
    std::string error_;
    std::unique_ptr<Presenter> window_;
    reference::GlSurface surface_;  // the game's window and context, as it opened them
    std::unique_ptr<test::LevelFixture> level_;
};

}  // namespace rh::bench
