/*
 * Tries once, without waiting, to lock the directory, and counts it as taken only when the lock is
 * held elsewhere.
 */
#include "engine/DataDirLock.hpp"

#include <fcntl.h>
#include <sys/file.h>

#include <cerrno>

namespace rh {

DataDirLock::DataDirLock(const std::string& dir)
    : fd_(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NOCTTY)) {
    if (!fd_.valid()) return;
    int rc = 0;
    do {
        rc = ::flock(fd_.get(), LOCK_EX | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    taken_ = rc != 0 && errno == EWOULDBLOCK;
}

}  // namespace rh
