#pragma once
// Files of the data directory as tests make and inspect them: stores, raw databases, bytes.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace rh {
class SqlitePrefStore;
}

namespace rh::test {

// The store at file, or null when it cannot be opened (the reason is in the debug log).
std::unique_ptr<SqlitePrefStore> open_store(const std::filesystem::path& file);

// The whole content of file; empty when it cannot be read.
std::string read_bytes(const std::filesystem::path& file);

// Writes bytes as the whole content of file; a failure fails the calling test.
void write_bytes(const std::filesystem::path& file, const std::string& bytes);

// The result of check (0 when it held), run by an ordinary user: in a child process that gives
// up root when the tests run as root, since root may write anything. -1 when the child died.
int as_ordinary_user(const std::function<int()>& check);

// Runs SQL on a database the way some other program would, leaving its WAL behind if asked;
// a failure fails the calling test.
void run_sql(const std::filesystem::path& file, const char* sql, bool keep_wal = false);

}  // namespace rh::test
