#pragma once
// A real game started straight in the level scene, in a fresh data directory.
#include <memory>
#include <string>

#include "app/Game.hpp"
#include "level/Gameplay_Script_Handler.hpp"
#include "level/LevelModels.hpp"
#include "platform/PrefStore.hpp"
#include "platform/Scene.hpp"
#include "support/TestSupport.hpp"

namespace rh::test {

class LevelFixture {
public:
    // stored_level: what the store holds under Selected_level before the scene starts (absent when 0 and not forced).
    explicit LevelFixture(std::optional<int> stored_level = std::nullopt);

    Game& game() { return *game_; }
    PrefStore& prefs() { return game_->prefs(); }
    Gameplay_Script_Handler& controller();
    LevelModels& level();  // the active level's definition
    void seconds(double s);  // runs frames of real time
    // Objective confirmed and the controls shown, as a player would get there.
    void start_hunting();

private:
    TempDir dir_;
    std::unique_ptr<Game> game_;
};

}  // namespace rh::test
