#include "support/TestSupport.hpp"

#include <cstdlib>
#include <string>

#include "engine/SqlitePrefStore.hpp"

namespace rh::test {

TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "reefhunt-test-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    path_ = pattern;
}

TempDir::~TempDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::unique_ptr<SqlitePrefStore> open_store(const std::filesystem::path& file) {
    auto opened = SqlitePrefStore::open(file);
    return opened ? opened.take() : nullptr;
}

}  // namespace rh::test
