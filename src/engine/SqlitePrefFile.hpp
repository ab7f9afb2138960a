#pragma once
// One open preference database: tells our file from a damaged or foreign one, readies it for
// writing, and runs the store's statements. SqlitePrefStore decides what the player gets.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/SqliteHandle.hpp"
#include "platform/PrefStore.hpp"

namespace rh {

class SqlitePrefFile {
public:
    enum class Verdict {
        Ok,
        Corrupt,  // SQLite calls it no database or malformed, or it fails our checks: move it aside
        Failed,   // it may be fine, but it cannot be read now: never touch it
    };
    struct Opened {
        Verdict verdict = Verdict::Failed;
        std::string reason;  // why, when not Ok ("fails its integrity check (…)")
    };

    // read_only: never written, whatever the file allows (another game is using it).
    Opened open(const std::filesystem::path& file, const char* vfs, bool read_only = false);

    // Never written: a read-only file, or one from a newer version of the game.
    bool read_only() const { return read_only_ || newer_; }
    bool newer() const { return newer_; }
    // Our table is there and writes can be tried.
    bool ready() const { return ready_; }
    // Opened as it stands while its WAL holds saved changes that cannot be read without the
    // missing shared-memory file: the latest progress is not what is played with.
    bool unread_wal() const { return unread_wal_; }
    // Opened without shared memory (none could be made); the first failure's code, else 0.
    int fallback_code() const { return fallback_code_; }
    const std::string& fallback_reason() const { return fallback_reason_; }

    // Makes the file writable as ours (WAL, our table, our stamp); retried while it fails.
    bool initialise(std::string& reason);

    // The row of key, readable until the statement is reset (see StatementScope); null when absent.
    sqlite3_stmt* find(std::string_view key);
    sqlite3_stmt* select_statement() const { return select_value_.get(); }
    // The value in a row that find returned, with its own type; empty when its type is not
    // one we write or its number does not fit (said in the log).
    static std::optional<PrefValue> value_of(sqlite3_stmt* row, std::string_view key);
    // Writes the value, or deletes the key when value is empty.
    bool save(std::string_view key, const std::optional<PrefValue>& value, std::string& error);

    // Extended SQLite code of the last failed write or initialisation.
    int last_code() const { return last_code_; }
    // What the log says about this file ("/…/prefs.sqlite3").
    const std::string& name() const { return name_; }

private:
    enum class Step { Ok, Corrupt, Failed, Retry };
    // How the file is opened, tried in this order while the one before fails on the disk.
    enum class Access {
        Shared,     // the usual way, other processes welcome
        Exclusive,  // no shared-memory file (none can be made): one process, index in memory
        Immutable,  // a read-only place with no shared-memory file: read without any locks
    };
    struct Attempt {
        Step step = Step::Failed;
        std::string reason;
        int code = 0;
    };

    Attempt open_once(const std::filesystem::path& file, const char* vfs, Access access);
    Attempt check_contents(sqlite3* raw);
    bool prepare_statements(std::string& error);
    bool fail_with(std::string& reason, std::string what);

    SqliteDb db_;
    SqliteStatement select_value_;
    SqliteStatement upsert_value_;
    SqliteStatement delete_value_;
    std::string name_;
    std::string fallback_reason_;
    int fallback_code_ = 0;
    int last_code_ = 0;
    bool stamped_ = false;
    bool read_only_ = false;
    bool newer_ = false;
    bool ready_ = false;
    bool unread_wal_ = false;
    bool keep_read_only_ = false;
};

}  // namespace rh
