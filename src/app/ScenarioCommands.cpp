#include "app/ScenarioCommands.hpp"

namespace rh {

void register_scenario_commands() {
    register_level_scenario_commands();
}

}  // namespace rh
