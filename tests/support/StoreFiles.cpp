/*
 * Opens stores, and also reaches their files from outside the store class: as raw bytes, through
 * plain SQLite or from a process without root rights. Opening and reading report failure by a null
 * or empty result, while writing and running SQL report it to the test framework.
 */
#include "support/StoreFiles.hpp"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iterator>

#include "engine/SqlitePrefStore.hpp"

namespace rh::test {

std::unique_ptr<SqlitePrefStore> open_store(const std::filesystem::path& file) {
    auto opened = SqlitePrefStore::open(file);
    return opened ? opened.take() : nullptr;
}

// The child's result travels as an exit status, which holds only 0 to 255. A result of 10 can also
// mean that root could not be given up.
int as_ordinary_user(const std::function<int()>& check) {
    if (geteuid() != 0) return check();
    const pid_t child = fork();
    if (child < 0) return -1;
    constexpr uid_t kNobody = 65534;
    // The group must change first, because a process that has given up root may no longer change
    // it. _exit keeps the child from running the parent's exit handlers.
    if (child == 0) _exit(setgid(kNobody) == 0 && setuid(kNobody) == 0 ? check() : 10);
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string read_bytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void write_bytes(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    EXPECT_TRUE(out.good()) << file;
}

void run_sql(const std::filesystem::path& file, const char* sql, bool keep_wal) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    // Without this, closing the last connection checkpoints the WAL into the database and deletes
    // it.
    if (keep_wal) sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
}

}  // namespace rh::test
