#pragma once
// The scenario lines of the simulated ad, analytics, native and link services:
// `ad …` commands and the expectations that read what those services recorded.

namespace rh {

// Safe to call more than once.
void register_ad_scenario_commands();

}  // namespace rh
