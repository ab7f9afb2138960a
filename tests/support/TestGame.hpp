#pragma once
// The real game for tests and benchmarks: scenario mode (nothing opened, no
// network) in a data directory the caller keeps.
#include <memory>
#include <stdexcept>
#include <string>

#include "app/Game.hpp"
#include "support/TestSupport.hpp"

namespace rh::test {

// with_sound: the clips are synthesised, as for a window that plays them.
inline std::unique_ptr<Game> make_test_game(const TempDir& dir, const std::string& levels_file = {},
                                            bool with_sound = false) {
    GameConfig config;
    config.with_sound = with_sound;
    config.data_dir = dir.path().string();
    config.levels_file = levels_file;
    config.scenario_mode = true;
    auto created = Game::create(config);
    if (!created) throw std::runtime_error(created.message());
    return created.take();
}

}  // namespace rh::test
