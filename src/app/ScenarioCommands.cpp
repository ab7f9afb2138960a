#include "app/ScenarioCommands.hpp"

#include "app/AdScenarioCommands.hpp"
#include "app/PlayerScenarioCommands.hpp"

namespace rh {

void register_scenario_commands() {
    // Registering again replaces each entry with itself, so every runner may call this.
    register_level_scenario_commands();
    register_ad_scenario_commands();
    register_player_scenario_commands();
    register_shell_scenario_commands();
}

}  // namespace rh
