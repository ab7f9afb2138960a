#pragma once
// Owning handles for SQLite connections and statements, shared by the stores that live in
// the data directory's database.
#include <sqlite3.h>

#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace rh {

struct SqliteCloser {
    void operator()(sqlite3* db) const noexcept { sqlite3_close_v2(db); }
};
struct SqliteFinalizer {
    void operator()(sqlite3_stmt* stmt) const noexcept { sqlite3_finalize(stmt); }
};

using SqliteDb = std::unique_ptr<sqlite3, SqliteCloser>;
using SqliteStatement = std::unique_ptr<sqlite3_stmt, SqliteFinalizer>;

// Puts a cached statement back to its unused state when the scope ends, so a statement
// never keeps a read transaction open or points at a caller's freed buffer.
class StatementScope {
public:
    explicit StatementScope(sqlite3_stmt* stmt) : stmt_(stmt) {}
    ~StatementScope() {
        if (stmt_ == nullptr) return;
        sqlite3_reset(stmt_);
        sqlite3_clear_bindings(stmt_);
    }
    StatementScope(const StatementScope&) = delete;
    StatementScope& operator=(const StatementScope&) = delete;

private:
    sqlite3_stmt* stmt_;
};

// How long a store waits for another connection's lock before it reports the store busy.
inline constexpr int kBusyTimeoutMs = 2000;

// Opens the database at name (a path or a "file:" URI) into db, with the stores' busy timeout;
// vfs null is SQLite's own. On failure db still holds the connection, for its error message.
bool open_database(SqliteDb& db, const std::string& name, int flags, const char* vfs = nullptr);

// Whether reading through a read-only connection failed because the folder cannot be written
// either: a store in WAL mode then has no shared index to read through, and a store with an
// unfinished change cannot be rolled back.
bool cannot_share_read_only(sqlite3* db);

// What a store finds where it keeps a table: none yet, one with exactly its columns in order,
// someone else's, or nothing it can read.
enum class TableShape { Absent, Ours, Other, Unreadable };
TableShape table_shape(sqlite3* db, std::string_view table, std::span<const char* const> columns);

// Prepares a statement meant to be kept and reused; empty on error (see sqlite3_errmsg).
SqliteStatement prepare_persistent(sqlite3* db, std::string_view sql);

// Runs statements that return no rows; false on error.
bool exec_sql(sqlite3* db, const char* sql);

// Binds text without copying; the caller keeps the bytes alive until the statement is reset.
int bind_text(sqlite3_stmt* stmt, int index, std::string_view text);

// "file:" URI of path, for opening with URI parameters ("?immutable=1").
std::string file_uri(const std::filesystem::path& path);

// "message (code N)" for the connection's most recent error, with the OS error text when
// there is one ("… (code 13, No space left on device)").
std::string sqlite_error(sqlite3* db);

}  // namespace rh
