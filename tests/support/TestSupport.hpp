#pragma once
// Small helpers shared by the test files.
#include <filesystem>
#include <memory>
#include <string>

namespace rh {
class SqlitePrefStore;
}

namespace rh::test {

// A fresh directory under the system temp dir, removed when the object goes.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// The store at file, or null when it cannot be opened (the reason is in the debug log).
std::unique_ptr<SqlitePrefStore> open_store(const std::filesystem::path& file);

}  // namespace rh::test
