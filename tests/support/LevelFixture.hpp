#pragma once
// A real game started straight in the level scene, in a fresh data directory.
#include <memory>
#include <string>
#include <vector>

#include "app/Game.hpp"
#include "level/Gameplay_Script_Handler.hpp"
#include "level/LevelModels.hpp"
#include "platform/PrefStore.hpp"
#include "platform/Scene.hpp"
#include "support/TestSupport.hpp"

namespace rh {
class CreatureDamage;
}

namespace rh::test {

// A levels file in dir holding the first count levels of the shipped ones; its path.
std::string write_first_levels(const TempDir& dir, int count);

class LevelFixture {
public:
    // stored_level: what the store holds under Selected_level before the scene starts (absent when 0 and not forced).
    // levels_file: a --levels file instead of the shipped levels.
    // with_sound: the clips are synthesised (in the background), as the windowed game does.
    explicit LevelFixture(std::optional<int> stored_level = std::nullopt, const std::string& levels_file = {},
                          bool with_sound = false);

    Game& game() { return *game_; }
    PrefStore& prefs() { return game_->prefs(); }
    Gameplay_Script_Handler& controller();
    LevelModels& level();    // the active level's definition
    void seconds(double s);  // runs frames of real time
    // Runs frames until the objective dialog is open (at once, or when a cut scene ends).
    void wait_for_objective();
    // Kills n live fish of the active level that count for it (wanted) or do not, as spears would.
    void kill_fish(int n, bool wanted = true);
    // Every fish in the scene, dead or alive, as its damage component.
    static std::vector<CreatureDamage*> all_fish();
    // Objective confirmed and the controls shown, as a player would get there.
    void start_hunting();

private:
    TempDir dir_;
    std::unique_ptr<Game> game_;
};

}  // namespace rh::test
