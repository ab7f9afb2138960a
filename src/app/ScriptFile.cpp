/*
 * Opens a script, checks its type and size, then reads it whole up to the cap. The checks and the
 * reads share one descriptor, so they concern the same file even if the path is replaced
 * meanwhile. A failure returns no text and a message that starts with the path; success returns
 * the text and an empty error.
 */
#include "app/ScriptFile.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace rh {

namespace {

// Closes the descriptor on every return path. Copying is deleted because two owners would close it
// twice.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

ScriptText failure(const std::string& path, const std::string& message) {
    return {std::nullopt, path + ": " + message};
}

}  // namespace

ScriptText read_script_file(const std::string& path, std::size_t max_bytes) {
    // Non-blocking, so that opening a FIFO with no writer does not hang before the type check.
    const FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    if (fd.get() < 0) return failure(path, std::string("cannot open the script: ") + std::strerror(errno));
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0) {
        return failure(path, std::string("cannot read the script: ") + std::strerror(errno));
    }
    if (S_ISDIR(st.st_mode)) return failure(path, "is a directory, not a script");
    if (!S_ISREG(st.st_mode)) return failure(path, "is not a regular file");
    const std::string too_large = "is larger than " + std::to_string(max_bytes) + " bytes, too large for a script";
    if (static_cast<unsigned long long>(st.st_size) > max_bytes) return failure(path, too_large);

    // Read to the cap, plus one byte to notice a file that grew since fstat.
    std::string text(static_cast<std::size_t>(st.st_size) + 1, '\0');
    std::size_t used = 0;
    while (true) {
        // A 100-byte file gets a 101-byte buffer, so its end is seen without growing. A reported
        // size of 0 starts at 1 byte and grows to 66.
        if (used == text.size()) {
            if (text.size() > max_bytes) return failure(path, too_large);
            text.resize(std::min(text.size() * 2 + 64, max_bytes + 1));
        }
        const ssize_t n = ::read(fd.get(), text.data() + used, text.size() - used);
        // A signal interrupted the read before any data arrived, so it is simply retried.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return failure(path, std::string("cannot read the script: ") + std::strerror(errno));
        if (n == 0) break;
        used += static_cast<std::size_t>(n);
    }
    if (used > max_bytes) return failure(path, too_large);
    text.resize(used);
    return {std::move(text), {}};
}

}  // namespace rh
