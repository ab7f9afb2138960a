#include "engine/SqlitePrefStore.hpp"

#include <array>
#include <cfloat>
#include <climits>
#include <cmath>
#include <ctime>
#include <system_error>
#include <utility>

#include "engine/SqliteHandle.hpp"
#include "platform/Log.hpp"

namespace rh {
namespace {

namespace fs = std::filesystem;

enum class ValueType : int { Int = 1, Float = 2, String = 3 };

// Tables our own code keeps in this file. Anything else in an unstamped file means the file
// belongs to someone else.
constexpr std::array<std::string_view, 2> kOwnTables = {"prefs", "notifications"};

// Companion files SQLite keeps next to a database; they travel with it when it is moved.
constexpr std::array<const char*, 3> kCompanionSuffixes = {"-wal", "-shm", "-journal"};

constexpr int kBusyTimeoutMs = 2000;

// The table keeps the type each value was written with, so a read with another type can
// answer "absent" instead of converting.
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs("
    "key TEXT PRIMARY KEY NOT NULL COLLATE BINARY, type INTEGER NOT NULL, value) WITHOUT ROWID";
constexpr std::string_view kSelectValue = "SELECT type, value FROM prefs WHERE key = ?1";
constexpr std::string_view kUpsertValue =
    "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value";
constexpr std::string_view kDeleteValue = "DELETE FROM prefs WHERE key = ?1";

enum class OpenStatus {
    Ok,
    Unusable,  // the file is not a database we can use: move it aside
    Failed,    // the file may be fine but we cannot use it now (locked, disk full, no memory)
};

std::string quoted(std::string_view key) {
    std::string text;
    text.reserve(key.size() + 2);
    text.append(1, '\'').append(key).append(1, '\'');
    return text;
}

OpenStatus classify(int rc) {
    switch (rc & 0xff) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
        case SQLITE_NOMEM:
        case SQLITE_FULL:
        case SQLITE_INTERRUPT:
            return OpenStatus::Failed;
        default:
            return OpenStatus::Unusable;
    }
}

// Runs a query and hands its first column of each row to on_row; returns the final code.
template <typename OnRow>
int query(sqlite3* db, std::string_view sql, OnRow&& on_row) {
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &raw, nullptr);
    const SqliteStatement stmt(raw);
    if (rc != SQLITE_OK) return rc;
    while ((rc = sqlite3_step(raw)) == SQLITE_ROW) on_row(raw);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

std::string column_text(sqlite3_stmt* stmt, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    return text != nullptr ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt, column)))
                           : std::string();
}

ValueType stored_type(sqlite3_stmt* stmt) { return static_cast<ValueType>(sqlite3_column_int(stmt, 0)); }

std::optional<int> int_of(sqlite3_stmt* stmt) {
    if (stored_type(stmt) != ValueType::Int || sqlite3_column_type(stmt, 1) != SQLITE_INTEGER) return {};
    const sqlite3_int64 value = sqlite3_column_int64(stmt, 1);
    if (value < INT_MIN || value > INT_MAX) return {};
    return static_cast<int>(value);
}

std::optional<float> float_of(sqlite3_stmt* stmt) {
    if (stored_type(stmt) != ValueType::Float || sqlite3_column_type(stmt, 1) != SQLITE_FLOAT) return {};
    // Every float is exactly a double, so this gives back the bits that were written.
    const double value = sqlite3_column_double(stmt, 1);
    if (!(std::fabs(value) <= FLT_MAX)) return {};
    return static_cast<float>(value);
}

bool holds_string(sqlite3_stmt* stmt) {
    return stored_type(stmt) == ValueType::String && sqlite3_column_type(stmt, 1) == SQLITE_TEXT;
}

struct Attempt {
    OpenStatus status = OpenStatus::Failed;
    std::string reason;
};

// Renames file and its companions to "<file>.corrupt-<unix time>"; the new name, or empty.
fs::path move_aside(const fs::path& file) {
    const std::string base = file.string() + ".corrupt-" + std::to_string(static_cast<long long>(std::time(nullptr)));
    std::string target = base;
    std::error_code ec;
    for (int n = 1; fs::exists(target, ec) || fs::exists(target + "-wal", ec); ++n) {
        target = base + "." + std::to_string(n);
    }
    fs::rename(file, target, ec);
    if (ec) return {};
    for (const char* suffix : kCompanionSuffixes) {
        const fs::path companion = file.string() + suffix;
        if (!fs::exists(companion, ec)) continue;
        // A stale WAL left next to the fresh store would be replayed into it, so this must work too.
        fs::rename(companion, target + suffix, ec);
        if (ec) return {};
    }
    return target;
}

}  // namespace

struct SqlitePrefStore::Connection {
    SqliteDb db;
    SqliteStatement select_value;
    SqliteStatement upsert_value;
    SqliteStatement delete_value;

    // Checks that the file is ours (or new), then readies it for use.
    Attempt open(const fs::path& file);
    bool prepare_statements();
    // Steps the cached lookup; true with the row readable when key is stored.
    bool find(std::string_view key);
    template <typename Bind>
    void write(std::string_view key, ValueType type, Bind&& bind_value);
};

Attempt SqlitePrefStore::Connection::open(const fs::path& file) {
    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_EXRESCODE,
                             nullptr);
    db.reset(raw);
    if (rc != SQLITE_OK) return {classify(rc), "cannot be opened: " + sqlite_error(raw)};
    // Until the file is known to be ours, closing must not fold its WAL into it.
    sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_busy_timeout(raw, kBusyTimeoutMs);
    if (sqlite3_db_readonly(raw, "main") == 1) return {OpenStatus::Unusable, "is read-only"};

    sqlite3_int64 app_id = 0;
    rc = query(raw, "PRAGMA application_id", [&](sqlite3_stmt* s) { app_id = sqlite3_column_int64(s, 0); });
    if (rc != SQLITE_OK) return {classify(rc), "cannot be read: " + sqlite_error(raw)};
    if (app_id != 0 && app_id != kApplicationId) {
        return {OpenStatus::Unusable, "belongs to another application (application_id " + std::to_string(app_id) + ")"};
    }
    std::string foreign;
    bool has_prefs = false;
    rc = query(raw, "SELECT name FROM sqlite_schema WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\'",
               [&](sqlite3_stmt* s) {
                   const std::string name = column_text(s, 0);
                   bool own = false;
                   for (std::string_view t : kOwnTables) own = own || name == t;
                   has_prefs = has_prefs || name == "prefs";
                   if (!own && foreign.empty()) foreign = name;
               });
    if (rc != SQLITE_OK) return {classify(rc), "cannot be read: " + sqlite_error(raw)};
    if (app_id == 0 && !foreign.empty()) {
        return {OpenStatus::Unusable, "holds a table that is not ours (" + foreign + ")"};
    }

    std::string check;
    rc = query(raw, "PRAGMA quick_check", [&](sqlite3_stmt* s) {
        if (check.empty()) check = column_text(s, 0);
    });
    if (rc != SQLITE_OK) return {classify(rc), "cannot be checked: " + sqlite_error(raw)};
    if (check != "ok") {
        for (char& c : check) c = c == '\n' ? ' ' : c;  // one log line
        return {OpenStatus::Unusable, "fails its integrity check (" + check + ")"};
    }

    // An existing prefs table must take our statements before anything is written to the file.
    if (has_prefs && !prepare_statements()) {
        return {classify(sqlite3_errcode(raw)), "has an unexpected prefs table: " + sqlite_error(raw)};
    }

    std::string mode;
    rc = query(raw, "PRAGMA journal_mode = WAL", [&](sqlite3_stmt* s) { mode = column_text(s, 0); });
    if (rc != SQLITE_OK) return {classify(rc), "cannot switch to WAL: " + sqlite_error(raw)};
    if (mode != "wal") log_line("prefs: " + file.string() + " stays in journal mode " + mode);
    // In WAL mode NORMAL syncs only at checkpoints: a committed write is in the OS's hands
    // and survives the process being killed; only a power cut can cost the latest writes.
    if (!exec_sql(raw, "PRAGMA synchronous = NORMAL")) {
        return {classify(sqlite3_errcode(raw)), "rejects settings: " + sqlite_error(raw)};
    }

    std::string schema = "BEGIN IMMEDIATE; ";
    schema += kCreateTable;
    schema += "; ";
    if (app_id == 0) {
        schema += "PRAGMA application_id = " + std::to_string(kApplicationId) + "; ";
        schema += "PRAGMA user_version = " + std::to_string(kSchemaVersion) + "; ";
    }
    schema += "COMMIT;";
    if (!exec_sql(raw, schema.c_str())) {
        const Attempt failed{classify(sqlite3_errcode(raw)), "cannot be initialised: " + sqlite_error(raw)};
        exec_sql(raw, "ROLLBACK");
        return failed;
    }

    if (!has_prefs && !prepare_statements()) {
        return {classify(sqlite3_errcode(raw)), "cannot prepare its statements: " + sqlite_error(raw)};
    }

    sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return {OpenStatus::Ok, {}};
}

bool SqlitePrefStore::Connection::prepare_statements() {
    select_value = prepare_persistent(db.get(), kSelectValue);
    upsert_value = prepare_persistent(db.get(), kUpsertValue);
    delete_value = prepare_persistent(db.get(), kDeleteValue);
    return select_value && upsert_value && delete_value;
}

bool SqlitePrefStore::Connection::find(std::string_view key) {
    sqlite3_stmt* stmt = select_value.get();
    int rc = bind_text(stmt, 1, key);
    if (rc == SQLITE_OK) rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW) return true;
    if (rc != SQLITE_DONE) log_line("prefs: cannot read " + quoted(key) + ": " + sqlite_error(db.get()));
    return false;
}

template <typename Bind>
void SqlitePrefStore::Connection::write(std::string_view key, ValueType type, Bind&& bind_value) {
    sqlite3_stmt* stmt = upsert_value.get();
    const StatementScope scope(stmt);
    int rc = bind_text(stmt, 1, key);
    if (rc == SQLITE_OK) rc = sqlite3_bind_int(stmt, 2, static_cast<int>(type));
    if (rc == SQLITE_OK) rc = bind_value(stmt);
    if (rc == SQLITE_OK) rc = sqlite3_step(stmt);
    if (rc != SQLITE_DONE) log_line("prefs: cannot write " + quoted(key) + ": " + sqlite_error(db.get()));
}

std::unique_ptr<SqlitePrefStore> SqlitePrefStore::open(const fs::path& file) {
    std::error_code ec;
    if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);  // a failure shows on open
    const bool had_content = fs::is_regular_file(file, ec) && fs::file_size(file, ec) > 0;

    auto connection = std::make_unique<Connection>();
    Attempt attempt = connection->open(file);
    if (attempt.status == OpenStatus::Unusable && had_content) {
        connection.reset();  // closed before its files are renamed
        const fs::path moved = move_aside(file);
        if (moved.empty()) {
            log_line("prefs: " + file.string() + " " + attempt.reason + ", and it cannot be moved aside");
            return nullptr;
        }
        log_line("prefs: " + file.string() + " " + attempt.reason + "; moved aside to " + moved.string() +
                 ", starting a fresh store");
        connection = std::make_unique<Connection>();
        attempt = connection->open(file);
    }
    if (attempt.status != OpenStatus::Ok) {
        log_line("prefs: no preference store at " + file.string() + ": it " + attempt.reason);
        return nullptr;
    }
    return std::unique_ptr<SqlitePrefStore>(new SqlitePrefStore(file, std::move(connection)));
}

SqlitePrefStore::SqlitePrefStore(fs::path path, std::unique_ptr<Connection> connection)
    : path_(std::move(path)), connection_(std::move(connection)) {}

SqlitePrefStore::~SqlitePrefStore() = default;

int SqlitePrefStore::get_int(std::string_view key, int absent) {
    const StatementScope scope(connection_->select_value.get());
    if (!connection_->find(key)) return absent;
    return int_of(connection_->select_value.get()).value_or(absent);
}

float SqlitePrefStore::get_float(std::string_view key, float absent) {
    const StatementScope scope(connection_->select_value.get());
    if (!connection_->find(key)) return absent;
    return float_of(connection_->select_value.get()).value_or(absent);
}

std::string SqlitePrefStore::get_string(std::string_view key, std::string_view absent) {
    const StatementScope scope(connection_->select_value.get());
    if (!connection_->find(key)) return std::string(absent);
    sqlite3_stmt* stmt = connection_->select_value.get();
    return holds_string(stmt) ? column_text(stmt, 1) : std::string(absent);
}

void SqlitePrefStore::set_int(std::string_view key, int value) {
    connection_->write(key, ValueType::Int, [value](sqlite3_stmt* s) { return sqlite3_bind_int(s, 3, value); });
}

void SqlitePrefStore::set_float(std::string_view key, float value) {
    if (!std::isfinite(value)) {
        log_line("prefs: refused non-finite float for " + quoted(key) + "; the stored value stays");
        return;
    }
    connection_->write(key, ValueType::Float,
                       [value](sqlite3_stmt* s) { return sqlite3_bind_double(s, 3, static_cast<double>(value)); });
}

void SqlitePrefStore::set_string(std::string_view key, std::string_view value) {
    connection_->write(key, ValueType::String, [value](sqlite3_stmt* s) { return bind_text(s, 3, value); });
}

void SqlitePrefStore::delete_key(std::string_view key) {
    sqlite3_stmt* stmt = connection_->delete_value.get();
    const StatementScope scope(stmt);
    int rc = bind_text(stmt, 1, key);
    if (rc == SQLITE_OK) rc = sqlite3_step(stmt);
    if (rc != SQLITE_DONE) log_line("prefs: cannot delete " + quoted(key) + ": " + sqlite_error(connection_->db.get()));
}

bool SqlitePrefStore::has_key(std::string_view key) {
    const StatementScope scope(connection_->select_value.get());
    return connection_->find(key);
}

std::optional<PrefValue> SqlitePrefStore::get_raw(std::string_view key) {
    sqlite3_stmt* stmt = connection_->select_value.get();
    const StatementScope scope(stmt);
    if (!connection_->find(key)) return {};
    std::optional<PrefValue> value;
    if (const auto i = int_of(stmt)) value.emplace(std::in_place_type<int>, *i);
    if (const auto f = float_of(stmt)) value.emplace(std::in_place_type<float>, *f);
    if (holds_string(stmt)) value.emplace(std::in_place_type<std::string>, column_text(stmt, 1));
    return value;
}

}  // namespace rh
