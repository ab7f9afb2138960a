#pragma once
// Reading a whole input file (a data file, a scenario script) without trusting
// what the path names: only regular files are read, and never more than a cap,
// so /dev/zero, a FIFO or a runaway file cannot exhaust memory or block start-up.
#include <cstddef>
#include <string>

namespace rh {

// Big enough for any data file or script the game ships, by two orders of magnitude.
inline constexpr std::size_t kMaxInputFileBytes = std::size_t{1} << 20;

struct BoundedFile {
    std::string text;
    std::string error;  // why nothing was read ("is a directory", ...); empty when read
    bool ok() const { return error.empty(); }
};

// A descriptor for reading the regular file at path, opened without blocking on what the
// path names (a FIFO with no writer, a device), or -1 with why not ("is a pipe, not a
// regular file"). The caller closes it; reads on it block as usual.
int open_regular_file(const std::string& path, std::string& error);

// The whole content of the regular file at path when it holds at most max_bytes.
// Directories, devices, FIFOs and sockets are refused without reading from them;
// a file that grows past the cap while it is read is refused as well.
BoundedFile read_bounded_file(const std::string& path, std::size_t max_bytes = kMaxInputFileBytes);

}  // namespace rh
