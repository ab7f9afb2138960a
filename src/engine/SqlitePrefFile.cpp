#include "engine/SqlitePrefFile.hpp"

#include <array>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "engine/SqliteCompanions.hpp"
#include "engine/SqlitePrefStore.hpp"
#include "platform/Log.hpp"

namespace rh {
namespace {

namespace fs = std::filesystem;

constexpr sqlite3_int64 kApplicationId = SqlitePrefStore::kApplicationId;
constexpr sqlite3_int64 kSchemaVersion = SqlitePrefStore::kSchemaVersion;

enum class ValueType : int { Int = 1, Float = 2, String = 3 };

// Tables our own code keeps in this file. Anything else in an unstamped file means the file
// belongs to someone else.
constexpr std::array<std::string_view, 2> kOwnTables = {"prefs", "notifications"};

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

// Runs a query and hands each row to on_row; returns the final code.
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

// "name" with inner quotes doubled, for a statement naming a schema object.
std::string quoted_identifier(std::string_view name) {
    std::string text = "\"";
    for (const char c : name) text.append(c == '"' ? 2 : 1, c);
    return text + "\"";
}

// Only SQLite's own verdict on the bytes makes a file corrupt. Anything about the disk, locks
// or permissions says nothing about the file, which must then be left alone.
bool reports_corruption(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// Errors that may be about the shared-memory index rather than the file: worth one more try
// without it.
bool may_be_storage(int rc) {
    switch (rc & 0xff) {
        case SQLITE_IOERR:
        case SQLITE_FULL:
        case SQLITE_CANTOPEN:
        case SQLITE_READONLY:
        case SQLITE_PERM: return true;
        default: return false;
    }
}

}  // namespace

SqlitePrefFile::Opened SqlitePrefFile::open(const fs::path& file, const char* vfs, bool read_only) {
    name_ = file.string();
    keep_read_only_ = read_only;
    // With no room or no permission for the shared-memory file (a full disk, a read-only
    // directory) the database can still be used by this process alone.
    Attempt first = open_once(file, vfs, Access::Shared);
    Attempt last = first;
    for (const Access fallback : {Access::Exclusive, Access::Immutable}) {
        // Beside another game, neither: one would lock it out, the other read past its WAL.
        if (last.step != Step::Retry || keep_read_only_) break;
        if (fallback == Access::Immutable) {
            // Read as it stands, the file would give a change that was never committed as
            // if it had been: refused, with what to do, and left as it is.
            if (hot_journal_beside(file)) {
                last = {Step::Failed, unfinished_change_reason(file), SQLITE_READONLY_ROLLBACK};
                break;
            }
            unread_wal_ = unread_wal_beside(file);
        }
        last = open_once(file, vfs, fallback);
    }
    if (last.step == Step::Ok && first.step == Step::Retry) {
        fallback_code_ = first.code;
        fallback_reason_ = first.reason;
    }
    if (last.step == Step::Retry) last.step = Step::Failed;
    switch (last.step) {
        case Step::Ok: return {Verdict::Ok, {}};
        case Step::Corrupt: return {Verdict::Corrupt, std::move(last.reason)};
        default: return {Verdict::Failed, std::move(last.reason)};
    }
}

SqlitePrefFile::Attempt SqlitePrefFile::open_once(const fs::path& file, const char* vfs, Access access) {
    select_value_.reset();
    upsert_value_.reset();
    delete_value_.reset();
    db_.reset();
    sqlite3* raw = nullptr;
    // Immutable: nothing else may change the file while we read it, which holds on a read-only
    // disk; a cleanly closed store keeps nothing in a -wal file for this to miss.
    const bool immutable = access == Access::Immutable;
    const std::string name = immutable ? file_uri(file) + "?immutable=1" : file.string();
    const int flags = immutable         ? SQLITE_OPEN_READONLY | SQLITE_OPEN_URI
                      : keep_read_only_ ? SQLITE_OPEN_READONLY
                                        : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    const int rc = sqlite3_open_v2(name.c_str(), &raw, flags | SQLITE_OPEN_EXRESCODE, vfs);
    db_.reset(raw);
    if (rc != SQLITE_OK) {
        return {reports_corruption(rc) ? Step::Corrupt : Step::Failed, "cannot be opened: " + sqlite_error(raw), rc};
    }
    // Until the file is known to be ours, closing must not fold its WAL into it.
    sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_busy_timeout(raw, kBusyTimeoutMs);
    read_only_ = sqlite3_db_readonly(raw, "main") == 1;
    if (access == Access::Exclusive && !exec_sql(raw, "PRAGMA locking_mode = EXCLUSIVE")) {
        return {Step::Failed, "cannot be opened alone: " + sqlite_error(raw), sqlite3_extended_errcode(raw)};
    }
    return check_contents(raw);
}

SqlitePrefFile::Attempt SqlitePrefFile::check_contents(sqlite3* raw) {
    const auto failed_read = [raw](const std::string& what) {
        const int code = sqlite3_extended_errcode(raw);
        const Step step = reports_corruption(code) ? Step::Corrupt : may_be_storage(code) ? Step::Retry : Step::Failed;
        return Attempt{step, what + ": " + sqlite_error(raw), code};
    };

    sqlite3_int64 app_id = 0;
    if (query(raw, "PRAGMA application_id", [&](sqlite3_stmt* s) { app_id = sqlite3_column_int64(s, 0); }) !=
        SQLITE_OK) {
        return failed_read("cannot be read");
    }
    if (app_id != 0 && app_id != kApplicationId) {
        return {Step::Corrupt, "belongs to another application (application_id " + std::to_string(app_id) + ")"};
    }
    stamped_ = app_id == kApplicationId;
    sqlite3_int64 version = 0;
    if (query(raw, "PRAGMA user_version", [&](sqlite3_stmt* s) { version = sqlite3_column_int64(s, 0); }) !=
        SQLITE_OK) {
        return failed_read("cannot be read");
    }
    newer_ = version > kSchemaVersion;

    std::string foreign;
    bool has_prefs = false;
    if (query(raw, "SELECT name FROM sqlite_schema WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\'",
              [&](sqlite3_stmt* s) {
                  const std::string name = column_text(s, 0);
                  bool own = false;
                  for (std::string_view t : kOwnTables) own = own || name == t;
                  has_prefs = has_prefs || name == "prefs";
                  if (!own && foreign.empty()) foreign = name;
              }) != SQLITE_OK) {
        return failed_read("cannot be read");
    }
    if (app_id == 0 && !foreign.empty()) return {Step::Corrupt, "holds a table that is not ours (" + foreign + ")"};

    std::string check;
    if (query(raw, "PRAGMA quick_check", [&](sqlite3_stmt* s) {
            if (check.empty()) check = column_text(s, 0);
        }) != SQLITE_OK) {
        return failed_read("cannot be checked");
    }
    if (check != "ok") {
        for (char& c : check) c = c == '\n' ? ' ' : c;  // one log line
        return {Step::Corrupt, "fails its integrity check (" + check + ")"};
    }

    if (newer_) {
        // A newer game may have changed the table: read what we can, write nothing, ever.
        exec_sql(raw, "PRAGMA query_only = 1");
        std::string error;
        if (has_prefs && !prepare_statements(error)) {
            log_line("prefs: " + name_ + " (version " + std::to_string(version) +
                     ") has a prefs table this version cannot read: " + error + "; playing with defaults");
        }
        return {Step::Ok, {}};
    }
    // An existing prefs table must take our statements before anything is written to the file.
    std::string error;
    if (has_prefs && !prepare_statements(error)) {
        return {Step::Corrupt, "has a prefs table of another shape: " + error};
    }
    if (read_only_) return {Step::Ok, {}};
    std::string reason;
    if (!initialise(reason)) log_line("prefs: " + name_ + " cannot be readied for writing: " + reason);
    return {Step::Ok, {}};
}

bool SqlitePrefFile::fail_with(std::string& reason, std::string what) {
    sqlite3* raw = db_.get();
    last_code_ = sqlite3_extended_errcode(raw);
    reason = std::move(what) + ": " + sqlite_error(raw);
    return false;
}

bool SqlitePrefFile::initialise(std::string& reason) {
    if (ready_) return true;
    if (read_only()) {
        last_code_ = SQLITE_READONLY;
        reason = "is opened read-only";
        return false;
    }
    sqlite3* raw = db_.get();
    std::string mode;
    if (query(raw, "PRAGMA journal_mode = WAL", [&](sqlite3_stmt* s) { mode = column_text(s, 0); }) != SQLITE_OK) {
        return fail_with(reason, "cannot switch to WAL");
    }
    if (mode != "wal") log_line("prefs: " + name_ + " stays in journal mode " + mode);
    // In WAL mode NORMAL syncs only at checkpoints: a committed write is in the OS's hands
    // and survives the process being killed; only a power cut can cost the latest writes.
    if (!exec_sql(raw, "PRAGMA synchronous = NORMAL")) return fail_with(reason, "rejects settings");

    // The game makes no triggers; one on our table (say, one that aborts every write) is not ours.
    std::vector<std::string> triggers;
    if (query(raw, "SELECT name FROM sqlite_schema WHERE type = 'trigger' AND tbl_name = 'prefs'",
              [&](sqlite3_stmt* s) { triggers.push_back(column_text(s, 0)); }) != SQLITE_OK) {
        return fail_with(reason, "cannot be read");
    }
    std::string schema = "BEGIN IMMEDIATE; ";
    schema += kCreateTable;
    schema += "; ";
    for (const std::string& trigger : triggers) schema += "DROP TRIGGER IF EXISTS " + quoted_identifier(trigger) + "; ";
    if (!stamped_) {
        schema += "PRAGMA application_id = " + std::to_string(kApplicationId) + "; ";
        schema += "PRAGMA user_version = " + std::to_string(kSchemaVersion) + "; ";
    }
    schema += "COMMIT;";
    if (!exec_sql(raw, schema.c_str())) {
        fail_with(reason, "cannot be initialised");
        exec_sql(raw, "ROLLBACK");
        return false;
    }
    stamped_ = true;
    for (const std::string& trigger : triggers) {
        log_line("prefs: " + name_ + " had a trigger on its prefs table (" + trigger +
                 "), which the game never makes; dropped it");
    }
    if (!select_value_) {
        std::string error;
        if (!prepare_statements(error)) {
            last_code_ = sqlite3_extended_errcode(raw);
            reason = "cannot prepare its statements: " + error;
            return false;
        }
    }
    sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    ready_ = true;
    return true;
}

bool SqlitePrefFile::prepare_statements(std::string& error) {
    // Stop at the first failure: a later success would overwrite its message.
    for (auto [stmt, sql] : {std::pair{&select_value_, kSelectValue}, std::pair{&upsert_value_, kUpsertValue},
                             std::pair{&delete_value_, kDeleteValue}}) {
        *stmt = prepare_persistent(db_.get(), sql);
        if (!*stmt) {
            error = sqlite_error(db_.get());
            select_value_.reset();
            upsert_value_.reset();
            delete_value_.reset();
            return false;
        }
    }
    return true;
}

sqlite3_stmt* SqlitePrefFile::find(std::string_view key) {
    sqlite3_stmt* stmt = select_value_.get();
    if (stmt == nullptr) return nullptr;
    int rc = bind_text(stmt, 1, key);
    if (rc == SQLITE_OK) rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW) return stmt;
    if (rc != SQLITE_DONE) {
        log_line("prefs: cannot read '" + std::string(key) + "': " + sqlite_error(db_.get()));
    }
    return nullptr;
}

std::optional<PrefValue> SqlitePrefFile::value_of(sqlite3_stmt* row, std::string_view key) {
    const auto type = static_cast<ValueType>(sqlite3_column_int(row, 0));
    const int column_type = sqlite3_column_type(row, 1);
    const auto does_not_fit = [key](const std::string& value, const char* kind) {
        log_line("prefs: '" + std::string(key) + "' holds " + value + ", which is not a " + kind +
                 "; reading it as absent");
    };
    if (type == ValueType::Int && column_type == SQLITE_INTEGER) {
        const sqlite3_int64 value = sqlite3_column_int64(row, 1);
        if (value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max()) {
            return PrefValue(std::in_place_type<int>, static_cast<int>(value));
        }
        does_not_fit(std::to_string(value), "32-bit int");
        return {};
    }
    if (type == ValueType::Float && column_type == SQLITE_FLOAT) {
        // Every float is exactly a double, so this gives back the bits that were written.
        const double value = sqlite3_column_double(row, 1);
        if (std::fabs(value) <= std::numeric_limits<float>::max()) {
            return PrefValue(std::in_place_type<float>, static_cast<float>(value));
        }
        does_not_fit(std::to_string(value), "32-bit float");
        return {};
    }
    if (type == ValueType::String && column_type == SQLITE_TEXT) {
        return PrefValue(std::in_place_type<std::string>, column_text(row, 1));
    }
    return {};
}

bool SqlitePrefFile::save(std::string_view key, const std::optional<PrefValue>& value, std::string& error) {
    sqlite3_stmt* stmt = value ? upsert_value_.get() : delete_value_.get();
    if (stmt == nullptr) {
        error = "has no prefs table yet";
        return false;
    }
    const StatementScope scope(stmt);
    int rc = bind_text(stmt, 1, key);
    if (value && rc == SQLITE_OK) {
        rc = sqlite3_bind_int(stmt, 2, static_cast<int>(value->index()) + 1);  // ValueType follows PrefValue
        if (rc == SQLITE_OK) {
            if (const int* i = std::get_if<int>(&*value)) rc = sqlite3_bind_int(stmt, 3, *i);
            if (const float* f = std::get_if<float>(&*value))
                rc = sqlite3_bind_double(stmt, 3, static_cast<double>(*f));
            if (const std::string* s = std::get_if<std::string>(&*value)) rc = bind_text(stmt, 3, *s);
        }
    }
    if (rc == SQLITE_OK) rc = sqlite3_step(stmt);
    if (rc == SQLITE_DONE) return true;
    last_code_ = sqlite3_extended_errcode(db_.get());
    error = sqlite_error(db_.get());
    return false;
}

static_assert(static_cast<int>(ValueType::Int) == 1 && std::variant_size_v<PrefValue> == 3 &&
                  std::is_same_v<std::variant_alternative_t<0, PrefValue>, int> &&
                  std::is_same_v<std::variant_alternative_t<1, PrefValue>, float> &&
                  std::is_same_v<std::variant_alternative_t<2, PrefValue>, std::string>,
              "the stored type codes are PrefValue's index plus one");

}  // namespace rh
