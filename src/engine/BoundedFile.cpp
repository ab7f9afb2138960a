/*
 * Opens a path only if it proves to be a regular file, then reads it whole under a size cap. The
 * type is checked on the open descriptor, not on the path, so the file checked is the file read.
 * Failures come back as text, and FileDescriptor closes the file on each early return.
 */
#include "engine/BoundedFile.hpp"
#include "engine/FileDescriptor.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace rh {

namespace {

BoundedFile failed(std::string why) { return BoundedFile{{}, std::move(why)}; }

std::string kind_of(mode_t mode) {
    if (S_ISDIR(mode)) return "is a directory, not a file";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "is a device, not a regular file";
    if (S_ISFIFO(mode)) return "is a pipe, not a regular file";
    if (S_ISSOCK(mode)) return "is a socket, not a regular file";
    return "is not a regular file";
}

std::string too_large(std::size_t max_bytes) {
    return "is larger than the " + std::to_string(max_bytes) + " bytes an input file may hold";
}

}  // namespace

int open_regular_file(const std::string& path, std::string& error) {
    // Non-blocking, so that opening a FIFO with no writer does not hang before the type check.
    FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    struct stat st {};
    // A failed open skips fstat, so errno still tells why the open failed.
    if (fd.get() < 0 || ::fstat(fd.get(), &st) != 0) {
        error = std::strerror(errno);
        return -1;
    }
    if (!S_ISREG(st.st_mode)) {
        error = kind_of(st.st_mode);
        return -1;
    }
    const int flags = ::fcntl(fd.get(), F_GETFL);
    // Only the open had to be non-blocking; the caller gets a descriptor with ordinary blocking
    // reads.
    if (flags < 0 || ::fcntl(fd.get(), F_SETFL, flags & ~O_NONBLOCK) != 0) {
        error = std::strerror(errno);
        return -1;
    }
    return fd.release();
}

BoundedFile read_bounded_file(const std::string& path, std::size_t max_bytes) {
    std::string why;
    const FileDescriptor fd(open_regular_file(path, why));
    if (fd.get() < 0) return failed(why);
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0) return failed(std::strerror(errno));
    if (st.st_size < 0 || static_cast<unsigned long long>(st.st_size) > max_bytes) return failed(too_large(max_bytes));

    BoundedFile out;
    // The spare byte lets an unchanged file end without growing the buffer: 10 bytes get 11, the
    // first read can fill 10 and the next returns 0.
    out.text.resize(static_cast<std::size_t>(st.st_size) + 1);
    std::size_t used = 0;
    // One byte more than the cap is asked for, to notice a file that grew after fstat.
    while (used < out.text.size()) {
        const ssize_t n = ::read(fd.get(), out.text.data() + used, out.text.size() - used);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return failed(std::strerror(errno));
        if (n == 0) break;
        used += static_cast<std::size_t>(n);
        if (used > max_bytes) return failed(too_large(max_bytes));
        // A full buffer means the file outgrew its fstat size, so it doubles, up to one byte past
        // the cap.
        if (used == out.text.size()) out.text.resize(std::min(out.text.size() * 2, max_bytes + 1));
    }
    out.text.resize(used);
    return out;
}

}  // namespace rh
