#pragma once
// Scenario commands of the player's controls: the movement stick and the look pad.

namespace rh {

void register_player_scenario_commands();

}  // namespace rh
