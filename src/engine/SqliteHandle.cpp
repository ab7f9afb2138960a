#include "engine/SqliteHandle.hpp"

namespace rh {

SqliteStatement prepare_persistent(sqlite3* db, std::string_view sql) {
    sqlite3_stmt* raw = nullptr;
    const int rc = sqlite3_prepare_v3(db, sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT,
                                      &raw, nullptr);
    SqliteStatement stmt(raw);
    if (rc != SQLITE_OK) stmt.reset();
    return stmt;
}

bool exec_sql(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

int bind_text(sqlite3_stmt* stmt, int index, std::string_view text) {
    // A non-null pointer even for an empty view, so "" binds as empty text rather than NULL.
    const char* bytes = text.data() != nullptr ? text.data() : "";
    return sqlite3_bind_text(stmt, index, bytes, static_cast<int>(text.size()), SQLITE_STATIC);
}

std::string sqlite_error(sqlite3* db) {
    if (db == nullptr) return "out of memory";
    return std::string(sqlite3_errmsg(db)) + " (code " + std::to_string(sqlite3_extended_errcode(db)) + ")";
}

}  // namespace rh
