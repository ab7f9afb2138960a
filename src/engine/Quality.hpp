#pragma once
// The project's quality list, set up by the app from its data before the first scene.
#include <string>
#include <vector>

namespace rh {

void configure_quality(std::vector<std::string> level_names, int launch_level);
// Back to the launch level, vsync and antialiasing of a fresh start.
void reset_quality();

}  // namespace rh
