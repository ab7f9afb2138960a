#pragma once
// One game per data directory: an advisory lock on the directory itself, held while the game
// runs. A second game on the same directory finds it taken and plays without saving, so the
// two never write over each other's progress or choices (Selected_level) mid-play.
#include <string>

#include "engine/FileDescriptor.hpp"

namespace rh {

class DataDirLock {
public:
    explicit DataDirLock(const std::string& dir);
    DataDirLock(const DataDirLock&) = delete;
    DataDirLock& operator=(const DataDirLock&) = delete;

    // Another game holds the directory. A directory that cannot be locked at all (no
    // permission, a file system without locks) counts as free: nothing is kept from the player.
    bool taken_elsewhere() const { return taken_; }

private:
    FileDescriptor fd_;
    bool taken_ = false;
};

}  // namespace rh
