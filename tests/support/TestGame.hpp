#pragma once
// The real game for tests and benchmarks: scenario mode (nothing opened, no
// network) in a data directory the caller keeps.
#include <memory>
#include <stdexcept>
#include <string>

#include "app/Game.hpp"
#include "support/TestSupport.hpp"

namespace rh::test {

inline std::unique_ptr<Game> make_test_game(const TempDir& dir) {
    GameConfig config;
    config.data_dir = dir.path().string();
    config.scenario_mode = true;
    std::string error;
    auto game = Game::create(config, error);
    if (!game) throw std::runtime_error(error);
    return game;
}

}  // namespace rh::test
