/*
 * Opens connections, prepares and binds statements, and turns failures into text. A failure comes
 * back as false, an empty handle or a result code, while its details stay on the connection, so
 * cannot_share_read_only and sqlite_error must be asked before another call on that connection
 * replaces them.
 */
#include "engine/SqliteHandle.hpp"

#include <cstring>

namespace rh {

bool open_database(SqliteDb& db, const std::string& name, int flags, const char* vfs) {
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(name.c_str(), &raw, flags, vfs);
    // Owned before rc is looked at, because a failed open usually still leaves a connection that
    // has to be closed.
    db.reset(raw);
    if (rc == SQLITE_OK) sqlite3_busy_timeout(raw, kBusyTimeoutMs);
    return rc == SQLITE_OK;
}

bool cannot_share_read_only(sqlite3* db) {
    return sqlite3_errcode(db) == SQLITE_READONLY || sqlite3_errcode(db) == SQLITE_CANTOPEN;
}

TableShape table_shape(sqlite3* db, std::string_view table, std::span<const char* const> columns) {
    SqliteStatement info = prepare_persistent(db, "PRAGMA table_info(" + std::string(table) + ")");
    if (!info) return TableShape::Unreadable;
    std::size_t i = 0;
    bool matches = true;
    while (sqlite3_step(info.get()) == SQLITE_ROW) {
        const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(info.get(), 1));
        // Column 1 is the column's name. Counting goes on after a mismatch: with key and type
        // expected, a table of key, type and value ends at i = 3 and is Other.
        matches = matches && i < columns.size() && name != nullptr && std::string_view(name) == columns[i];
        ++i;
    }
    if (i == 0) return TableShape::Absent;
    return matches && i == columns.size() ? TableShape::Ours : TableShape::Other;
}

SqliteStatement prepare_persistent(sqlite3* db, std::string_view sql) {
    sqlite3_stmt* raw = nullptr;
    // The length is passed along, so sql may be a view without a terminating zero.
    const int rc =
        sqlite3_prepare_v3(db, sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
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

std::string file_uri(const std::filesystem::path& path) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string uri = "file:";
    for (const char c : path.string()) {
        const auto byte = static_cast<unsigned char>(c);
        // A bare ? or # would end the path and a % would start an escape. A space (0x20) becomes
        // %20; the unsigned byte keeps the kHex index within 0 to 15 for bytes above 0x7f.
        if (c == '%' || c == '?' || c == '#' || byte < 0x21 || byte > 0x7e) {
            uri += '%';
            uri += kHex[byte >> 4];
            uri += kHex[byte & 0xf];
        } else {
            uri += c;
        }
    }
    return uri;
}

std::string sqlite_error(sqlite3* db) {
    if (db == nullptr) return "out of memory";
    const int code = sqlite3_extended_errcode(db);
    std::string text = std::string(sqlite3_errmsg(db)) + " (code " + std::to_string(code);
    // For file errors the operating system's view (ENOSPC, EACCES…) says more than "disk I/O
    // error"; for other errors its last errno is stale.
    switch (code & 0xff) {
        // An extended code keeps its primary code in the low byte: SQLITE_IOERR_WRITE is 778, and
        // 778 & 0xff is 10, SQLITE_IOERR.
        case SQLITE_IOERR:
        case SQLITE_FULL:
        case SQLITE_CANTOPEN:
        case SQLITE_PERM:
        case SQLITE_READONLY:
            if (const int os_error = sqlite3_system_errno(db); os_error != 0) {
                text += ", " + std::string(std::strerror(os_error));
            }
            break;
        default: break;
    }
    return text + ")";
}

}  // namespace rh
