/*
 * Builds files the store must either replace or keep, opens each through the store and checks what
 * is then on disk and in the log. A replaced file must turn up under a new name with its bytes
 * unchanged while a fresh store works at the old path; a kept one must still have its tables and
 * values. Both tables of cases use a new directory per case because they look for moved-aside
 * files in it, and they clear the shared log after building the file and before opening it. The
 * last test reads a new file's stamps through plain SQLite.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "engine/DebugLog.hpp"
#include "engine/SqlitePrefStore.hpp"
#include "support/StoreFiles.hpp"
#include "support/TestSupport.hpp"

namespace rh {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps the bytes as given. The stream is a temporary, so it is flushed and closed by
// the end of the statement and the file can be opened at once.
void write_bytes(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

using test::read_bytes;
using test::run_sql;

bool has_table(const fs::path& file, const char* table) {
    sqlite3* db = nullptr;
    // Opened read-only so that asking cannot create or change the file.
    sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, "SELECT 1 FROM sqlite_schema WHERE type = 'table' AND name = ?1", -1, &stmt, nullptr);
    sqlite3_bind_text(stmt, 1, table, -1, SQLITE_STATIC);
    const bool found = sqlite3_step(stmt) == SQLITE_ROW;
    sqlite3_finalize(stmt);
    // The statement has to be finalized first: sqlite3_close refuses to close a connection that
    // still has one.
    sqlite3_close(db);
    return found;
}

// Files in dir that hold a moved-aside database, not counting its -wal/-shm.
std::vector<fs::path> moved_aside(const fs::path& dir) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        // rfind with position 0 tests for a prefix. A database moved together with its WAL leaves
        // two files, and dropping the side files makes that count as one.
        if (name.rfind("prefs.sqlite3.corrupt-", 0) == 0 && name.find("-wal") == std::string::npos &&
            name.find("-shm") == std::string::npos) {
            found.push_back(entry.path());
        }
    }
    return found;
}

// The values alone come to 400 times 200, or 80,000 bytes. The store closes on return, before the
// caller reads and cuts the file.
void make_real_store(const fs::path& file) {
    auto store = test::open_store(file);
    ASSERT_TRUE(store);
    // Enough rows to spread over many pages, so a cut lands in the middle of the data.
    for (int i = 0; i < 400; ++i)
        store->set_string(std::string("key").append(std::to_string(i)), std::string(200, 'x'));
}

struct Unusable {
    const char* what;
    std::function<void(const fs::path&)> make;
    // True where the maker must leave a WAL with content behind. The test asserts this before
    // opening, so the case cannot quietly lose what it is there to check.
    bool leaves_wal = false;
};

TEST(PrefStoreRecovery, UnusableFilesAreMovedAsideAndAFreshStoreStarts) {
    const std::vector<Unusable> cases = {
        {"garbage bytes", [](const fs::path& f) { write_bytes(f, std::string(4096, '\x5a') + "not a database"); }},
        {"text file", [](const fs::path& f) { write_bytes(f, "Selected_level=3\nunlockLevel=4\n"); }},
        {"truncated database",
         [](const fs::path& f) {
             make_real_store(f);
             const std::string whole = read_bytes(f);
             // Half the size plus 100 does not fall on a page boundary: a file of 98,304 bytes is
             // cut at 49,252. The start of the file survives, so the header still looks like a
             // database and only the data gives the damage away.
             write_bytes(f, whole.substr(0, whole.size() / 2 + 100));
         }},
        {"database of another application",
         [](const fs::path& f) {
             run_sql(f,
                     "PRAGMA application_id = 305419896; CREATE TABLE scores(name TEXT, points INTEGER);"
                     "INSERT INTO scores VALUES('ann', 10);");
         }},
        {"unstamped database with a table that is not ours",
         [](const fs::path& f) {
             run_sql(f, "CREATE TABLE savegames(slot INTEGER); INSERT INTO savegames VALUES(1);");
         }},
        {"unstamped database with an odd prefs table",
         [](const fs::path& f) { run_sql(f, "CREATE TABLE prefs(name TEXT, data BLOB);"); }},
        {"foreign database with its WAL",
         [](const fs::path& f) {
             // SQLite normally removes the WAL when the last connection closes, so this case needs
             // one left on purpose, holding content that the main file may lack.
             run_sql(f,
                     "PRAGMA application_id = 7; PRAGMA journal_mode = WAL; CREATE TABLE t(x);"
                     "INSERT INTO t VALUES(1);",
                     true);
         },
         true},
    };
    for (const Unusable& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempDir dir;
        const fs::path file = dir.path() / "prefs.sqlite3";
        c.make(file);
        const std::string original = read_bytes(file);
        const std::string original_wal = read_bytes(file.string() + "-wal");
        ASSERT_EQ(!original_wal.empty(), c.leaves_wal);
        // Cleared after the maker has run, since some makers open a store themselves and may log.
        DebugLog::instance().clear();

        auto store = test::open_store(file);
        ASSERT_TRUE(store);
        EXPECT_TRUE(DebugLog::instance().contains("moved aside to"));
        const auto aside = moved_aside(dir.path());
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_TRUE(read_bytes(aside[0]) == original) << "moved-aside bytes differ";
        if (c.leaves_wal) {
            // SQLite looks for a WAL under the database's own name plus "-wal", so the pair must
            // be renamed alike for the moved database to keep its content.
            EXPECT_TRUE(read_bytes(aside[0].string() + "-wal") == original_wal) << "moved-aside WAL differs";
        }

        // key0 was in the truncated store. A fresh store must start empty and not with rows picked
        // out of the damaged file.
        EXPECT_FALSE(store->has_key("key0"));
        store->set_int("unlockLevel", 3);
        store.reset();
        auto reopened = test::open_store(file);
        ASSERT_TRUE(reopened);
        EXPECT_EQ(reopened->get_int("unlockLevel"), 3);
        // Still one: the fresh store is accepted on the second opening and not moved aside in its
        // turn.
        EXPECT_EQ(moved_aside(dir.path()).size(), 1u);
    }
}

// A file the store must accept. table_kept has to exist once the store has closed; for the empty
// file that is the prefs table the store makes itself.
struct Tolerated {
    const char* what;
    std::function<void(const fs::path&)> make;
    const char* table_kept;
    int value_kept;  // what "unlockLevel" reads afterwards (absent reads -1)
};

TEST(PrefStoreRecovery, OurFilesAndOurOwnTablesAreKept) {
    const std::vector<Tolerated> cases = {
        {"empty file", [](const fs::path& f) { write_bytes(f, ""); }, "prefs", -1},
        {"unstamped database holding our notifications table",
         [](const fs::path& f) { run_sql(f, "CREATE TABLE notifications(id INTEGER PRIMARY KEY, at INTEGER);"); },
         "notifications", -1},
        {"our store with a table of the platform's",
         [](const fs::path& f) {
             // The store here is a temporary that closes at the end of the statement, before the
             // other table is added. An unknown table is tolerated in this file but not in the
             // unstamped one holding savegames above.
             test::open_store(f)->set_int("unlockLevel", 5);
             run_sql(f, "CREATE TABLE platform_cache(k TEXT, v TEXT); INSERT INTO platform_cache VALUES('a', 'b');");
         },
         "platform_cache", 5},
    };
    for (const Tolerated& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempDir dir;
        const fs::path file = dir.path() / "prefs.sqlite3";
        c.make(file);
        DebugLog::instance().clear();

        auto store = test::open_store(file);
        ASSERT_TRUE(store);
        EXPECT_FALSE(DebugLog::instance().contains("moved aside"));
        EXPECT_TRUE(moved_aside(dir.path()).empty());
        EXPECT_EQ(store->get_int("unlockLevel", -1), c.value_kept);
        store->set_int("Selected_level", 2);
        store.reset();
        EXPECT_TRUE(has_table(file, c.table_kept));
        auto reopened = test::open_store(file);
        ASSERT_TRUE(reopened);
        EXPECT_EQ(reopened->get_int("Selected_level"), 2);
        EXPECT_TRUE(moved_aside(dir.path()).empty());
    }
}

TEST(PrefStoreRecovery, NewFilesAreStampedAsOurs) {
    test::TempDir dir;
    const fs::path file = dir.path() / "prefs.sqlite3";
    // Opened and closed within this statement, so the stamps read below are those of an untouched
    // new file.
    ASSERT_TRUE(test::open_store(file));
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    const auto pragma = [db](const char* sql) {
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
        const sqlite3_int64 value = sqlite3_step(stmt) == SQLITE_ROW ? sqlite3_column_int64(stmt, 0) : -1;
        sqlite3_finalize(stmt);
        return value;
    };
    EXPECT_EQ(pragma("PRAGMA application_id"), SqlitePrefStore::kApplicationId);
    EXPECT_EQ(pragma("PRAGMA user_version"), SqlitePrefStore::kSchemaVersion);
    sqlite3_close(db);
}

}  // namespace
}  // namespace rh
