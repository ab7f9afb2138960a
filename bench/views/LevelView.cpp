#include "views/LevelView.hpp"

#include <chrono>
#include <fstream>
#include <thread>

#include "app/DataDir.hpp"
#include "engine/Quality.hpp"
#include "engine/sdl/WindowBackend.hpp"
#include "platform/Audio.hpp"
#include "platform/GameObject.hpp"
#include "platform/Quality.hpp"

namespace rh::bench {

namespace {

constexpr int kMostFramesToObjective = 60 * 30;

bool sounds_made(const Game& game) {
    for (const auto& [name, length] : game.content().settings.sounds) {
        const AudioClip* clip = AudioClips::find(name);
        if (clip == nullptr || clip->samples.empty()) return false;
    }
    return true;
}

// The clips are made on a worker; a measurement should not share the machine with it.
void wait_for_sounds(Game& game) {
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!sounds_made(game) && std::chrono::steady_clock::now() < give_up) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        game.frame();  // the clips are handed over between frames
    }
}

}  // namespace

int shipped_level_count() {
    std::ifstream in(find_data_dir() + "/levels.toml");
    int count = 0;
    for (std::string line; std::getline(in, line);) count += line == "[[level]]" ? 1 : 0;
    return count;
}

std::unique_ptr<test::LevelFixture> level_at_start(int level, bool with_sound) {
    auto fixture = std::make_unique<test::LevelFixture>(level, std::string{}, with_sound);
    // As a player gets there: the objective comes up (after the cut scene, where a level opens
    // with one) and is confirmed; the controls follow.
    fixture->seconds(2.0);
    for (int frame = 0; frame < kMostFramesToObjective; ++frame) {
        const GameObject* dialog = fixture->controller().objective_dailoug.get();
        if (dialog != nullptr && dialog->active_in_hierarchy()) break;
        fixture->game().frame();
    }
    fixture->controller().Ok_dailoug_pressed();
    fixture->seconds(2.05);
    if (with_sound) wait_for_sounds(fixture->game());
    return fixture;
}

LevelView::LevelView(int level) : number_(level) {
    window_ = sdl::open_window({false, false, true}, error_);
    if (!window_) return;
    surface_ = reference::GlSurface::current();
    level_ = level_at_start(level, true);
    level_->game().set_presenter(window_.get());
    set_quality(kPlayerQualities[1]);
    // The programs, models and labels are made on the first frames that show them.
    level_->seconds(0.5);
}

LevelView::~LevelView() {
    surface_.make_current();  // the window's GL objects go with its own context
    if (level_) level_->game().set_presenter(nullptr);
    level_.reset();
    window_.reset();
    reset_quality();
}

void LevelView::set_quality(const PlayerQuality& quality) {
    QualitySettings::set_level(quality.level, false);
    QualitySettings::set_antialiasing(quality.antialiasing);
    QualitySettings::set_vsync_count(0);
}

}  // namespace rh::bench
