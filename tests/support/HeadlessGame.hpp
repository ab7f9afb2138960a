#pragma once
// A real game started headless on a fresh data directory, as the benchmarks run it.
#include <memory>
#include <string>

#include "app/Game.hpp"
#include "support/TestSupport.hpp"

namespace rh::test {

// nullptr with the reason in error when the game cannot start.
inline std::unique_ptr<Game> start_headless_game(const TempDir& dir, std::string& error) {
    GameConfig config;
    config.data_dir = dir.path().string();
    config.scenario_mode = true;
    std::unique_ptr<Game> game = Game::create(config, error);
    if (game && !game->start(error)) game.reset();
    return game;
}

}  // namespace rh::test
