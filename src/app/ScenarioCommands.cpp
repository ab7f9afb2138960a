/*
 * Builds the vocabulary on the first call by passing one object through each subsystem's add
 * function in turn; later calls return that same object.
 */
#include "app/ScenarioCommands.hpp"

namespace rh {

const ScenarioVocabulary& scenario_vocabulary() {
    static const ScenarioVocabulary vocabulary = [] {
        ScenarioVocabulary v;
        for (auto add : {&add_core_scenario_lines, &add_scene_expectation_lines, &add_level_scenario_lines,
                         &add_ad_scenario_lines, &add_player_scenario_lines, &add_shell_scenario_lines}) {
            add(v);
        }
        return v;
    }();
    return vocabulary;
}

}  // namespace rh
