#pragma once
// Registers the scenario commands and expectations of every subsystem.

namespace rh {

void register_scenario_commands();
void register_level_scenario_commands();
void register_shell_scenario_commands();

}  // namespace rh
