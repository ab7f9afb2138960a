#pragma once
// The game's scenario vocabulary, gathered from every subsystem that has lines.
#include "app/ScenarioVocabulary.hpp"

namespace rh {

// Built once; every parser and runner uses it unless a test hands them another.
const ScenarioVocabulary& scenario_vocabulary();

// One per subsystem, each in its own *ScenarioCommands.cpp.
void add_core_scenario_lines(ScenarioVocabulary& v);      // frames, scenes, buttons, keys, prefs
void add_scene_expectation_lines(ScenarioVocabulary& v);  // objects, texts, fields, the log
void add_level_scenario_lines(ScenarioVocabulary& v);     // fish, the player's death, volumes
void add_ad_scenario_lines(ScenarioVocabulary& v);        // ads, analytics, toasts, links
void add_player_scenario_lines(ScenarioVocabulary& v);    // the stick and the look pad
void add_shell_scenario_lines(ScenarioVocabulary& v);     // quality, reminders

}  // namespace rh
