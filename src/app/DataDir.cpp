/*
 * Each lookup prefers a non-empty environment variable and otherwise returns the directory fixed
 * at compile time by a macro.
 */
#include "app/DataDir.hpp"

#include <cstdlib>

namespace rh {

std::string find_data_dir() {
    if (const char* dir = std::getenv("REEFHUNT_DATA"); dir != nullptr && *dir != '\0') return dir;
    return REEFHUNT_DATA_DIR;
}

std::string find_video_dir() {
    if (const char* dir = std::getenv("REEFHUNT_VIDEOS"); dir != nullptr && *dir != '\0') return dir;
    return REEFHUNT_VIDEO_DIR;
}

}  // namespace rh
