#pragma once
// The engine's graphics quality: a level in the project's quality list, the
// vertical sync count and the antialiasing sample count. Not stored: every
// launch starts at the project's launch level.
#include <string>

namespace rh {

class QualitySettings {
public:
    static int level();
    static int level_count();
    static std::string level_name(int level);  // empty for a level not in the list
    // A level outside the list is refused with a log line.
    static void set_level(int level, bool apply_expensive_changes);
    static int vsync_count();
    static void set_vsync_count(int count);
    static int antialiasing();
    static void set_antialiasing(int samples);
};

}  // namespace rh
