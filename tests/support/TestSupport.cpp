/*
 * Creates a uniquely named directory, aborting the process if that fails, and later removes the
 * whole tree while ignoring errors.
 */
#include "support/TestSupport.hpp"

#include <cstdlib>
#include <string>

namespace rh::test {

TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "reefhunt-test-XXXXXX").string();
    // mkdtemp writes the chosen name over the X's in pattern.
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    path_ = pattern;
}

TempDir::~TempDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

}  // namespace rh::test
