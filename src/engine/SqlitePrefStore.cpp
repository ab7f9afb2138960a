/*
 * Reads and writes typed values by key through one SqlitePrefFile, holding in memory what cannot
 * be written. Opening checks the path, opens the file, moves a corrupt one aside and tries once
 * more, then turns what it found into a status. Accepted writes go through put, which saves at
 * once or parks the value in pending_; reads look in pending_ before the file, so a session sees
 * its own changes either way. While anything is parked, new writes must join the map and be
 * flushed from there: a direct save could later be overwritten by an older parked value.
 */
#include "engine/SqlitePrefStore.hpp"

#include <unistd.h>

#include <array>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <ctime>
#include <system_error>
#include <utility>

#include "engine/SqlitePrefFile.hpp"
#include "platform/Log.hpp"

namespace rh {
namespace {

namespace fs = std::filesystem;

// Companion files SQLite keeps next to a database; they travel with it when it is moved.
constexpr std::array<const char*, 3> kCompanionSuffixes = {"-wal", "-shm", "-journal"};

constexpr std::string_view kReadOnlyProblem = "Progress will not be saved: save is read-only.";
constexpr std::string_view kNewerProblem = "Progress will not be saved: save from a newer game.";
constexpr std::string_view kInUseProblem = "Progress will not be saved: another game is running on this save.";
constexpr std::string_view kUnreadWalProblem =
    "Latest progress cannot be read and none will be saved: save is read-only and its -shm file is missing.";

// The player's line for writes failing with this SQLite code, short enough for a toast; the
// log gets the full message.
std::string unsaved_problem(int code) {
    std::string_view why = "writes are refused.";
    // Extended codes carry the primary code in their low byte, so one case covers a family:
    // SQLITE_IOERR_SHMSIZE is 4874, and 4874 & 0xff is 10, SQLITE_IOERR. The full code is compared
    // there because only that member means a full disk.
    switch (code & 0xff) {
        case SQLITE_FULL: why = "the disk is full."; break;
        case SQLITE_IOERR: why = code == SQLITE_IOERR_SHMSIZE ? "the disk is full." : "a disk error."; break;
        case SQLITE_BUSY:
        case SQLITE_LOCKED: why = "save file in use."; break;
        case SQLITE_READONLY:
        case SQLITE_PERM:
        case SQLITE_CANTOPEN: why = "no write access."; break;
        default: break;
    }
    return "Progress cannot be saved: " + std::string(why);
}

// What keeps a store from being opened at this path at all, before SQLite is asked: it would
// otherwise answer "unable to open database file", or follow a dangling link and create a
// file somewhere else. Nothing there is ever changed.
std::optional<std::string> path_problem(const fs::path& file, const char* vfs_name) {
    std::error_code ec;
    // SQLite opens no file whose full name is longer than its VFS allows, and names the
    // store's companions with a suffix of up to eight bytes ("-journal").
    const sqlite3_vfs* vfs = sqlite3_vfs_find(vfs_name);
    // A limit of 512 leaves 504 bytes for the store's own name. An unknown VFS gives 0, which
    // skips the check and leaves the error to the opening.
    const std::size_t longest =
        vfs != nullptr && vfs->mxPathname > 8 ? static_cast<std::size_t>(vfs->mxPathname) - 8 : 0;
    const std::size_t length = fs::absolute(file, ec).string().size();
    if (longest > 0 && length > longest) {
        return "its path is " + std::to_string(length) + " bytes long, and SQLite opens files of at most " +
               std::to_string(longest) + " (choose a data directory with a shorter path)";
    }
    // Looks at the link itself, not its target, so a dangling link counts as present here and is
    // reported below instead of passing for a store still to be made.
    const fs::file_status link = fs::symlink_status(file, ec);
    if (ec && ec != std::errc::no_such_file_or_directory) return "cannot be examined: " + ec.message();
    if (!fs::exists(link)) {
        // A fresh store is made here, if the folder allows it; SQLite would only say that
        // the file it then tried to read does not exist.
        const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
        if (fs::is_directory(folder, ec) && access(folder.c_str(), W_OK | X_OK) != 0) {
            return "there is none yet, and " + folder.string() + " does not let one be made there (" +
                   std::strerror(errno) + ")";
        }
        // A folder that is itself absent also ends here; open creates it next.
        return std::nullopt;
    }
    const fs::file_status target = fs::status(file, ec);
    if (fs::is_symlink(link) && !fs::exists(target)) {
        const fs::path to = fs::read_symlink(file, ec);
        return "it is a symbolic link to " + to.string() +
               ", which does not exist (reconnect the disk it points to, or remove the link to start afresh)";
    }
    if (fs::is_directory(target)) return "it is a directory, not a file (move it away to start a fresh store)";
    if (!fs::is_regular_file(target)) return "it is not a regular file (move it away to start a fresh store)";
    return std::nullopt;
}

// Renames file and its companions to "<file>.corrupt-<unix time>"; the new name, or the error.
Result<fs::path> move_aside(const fs::path& file) {
    const std::string base = file.string() + ".corrupt-" + std::to_string(static_cast<long long>(std::time(nullptr)));
    std::string target = base;
    std::error_code ec;
    // Rename replaces an existing target on POSIX, so an earlier corrupt copy must not share the
    // name. A second move within the same second gets ".1", then ".2"; a leftover "-wal" alone
    // also rules a name out, since it would pair with the wrong database.
    for (int n = 1; fs::exists(target, ec) || fs::exists(target + "-wal", ec); ++n) {
        target = base + "." + std::to_string(n);
    }
    fs::rename(file, target, ec);
    if (ec) return fail(ec.message());
    for (const char* suffix : kCompanionSuffixes) {
        const fs::path companion = file.string() + suffix;
        if (!fs::exists(companion, ec)) continue;
        // A stale WAL left next to the fresh store would be replayed into it, so this must work too.
        fs::rename(companion, target + suffix, ec);
        if (ec) return fail(companion.string() + ": " + ec.message());
    }
    return fs::path(target);
}

// Logs and returns the same message, so the caller need not log it again.
Failure no_store(const fs::path& file, const std::string& why) {
    const std::string message = "cannot use the preference store " + file.string() + ": " + why;
    log_line("prefs: " + message);
    return fail(message);
}

}  // namespace

Result<std::unique_ptr<SqlitePrefStore>> SqlitePrefStore::open(const fs::path& file, const PrefStoreOptions& options) {
    if (auto problem = path_problem(file, options.vfs)) return no_store(file, *problem);
    std::error_code ec;
    if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);  // a failure shows on open
    // Taken before the file is opened, because opening may create or fill it. An empty file holds
    // nothing worth keeping and is not moved aside.
    const bool had_content = fs::is_regular_file(file, ec) && fs::file_size(file, ec) > 0;

    auto connection = std::make_unique<SqlitePrefFile>();
    SqlitePrefFile::Opened opened = connection->open(file, options.vfs, options.in_use);
    // A store the other game is using is never judged, let alone moved aside, from here.
    if (opened.verdict == SqlitePrefFile::Verdict::Corrupt && had_content && !options.in_use) {
        connection.reset();  // closed before its files are renamed
        const Result<fs::path> moved = move_aside(file);
        if (!moved) return no_store(file, "it " + opened.reason + ", and it cannot be moved aside: " + moved.message());
        log_line("prefs: " + file.string() + " " + opened.reason + "; moved aside to " + moved.value().string() +
                 ", starting a fresh store");
        connection = std::make_unique<SqlitePrefFile>();
        opened = connection->open(file, options.vfs, false);
    }
    // Also catches a fresh store that fails: the move is tried once only, so a second Corrupt
    // verdict ends here and cannot loop.
    if (opened.verdict != SqlitePrefFile::Verdict::Ok) return no_store(file, "it " + opened.reason);

    std::unique_ptr<SqlitePrefStore> store(new SqlitePrefStore(file, std::move(connection)));
    const SqlitePrefFile& f = *store->file_;
    // The first match wins, so the order counts. A newer file reports read_only() too and must be
    // told apart before the plain read-only cases, and it keeps its own message even when another
    // game is using it.
    if (options.in_use && !f.newer()) {
        store->set_status(PrefStoreState::ReadOnly, std::string(kInUseProblem),
                          "is in use by another game on this data directory; reading it, nothing will be saved");
    } else if (f.newer()) {
        store->set_status(PrefStoreState::Newer, std::string(kNewerProblem),
                          "written by a newer version of the game; reading it, never writing it");
    } else if (f.read_only() && f.unread_wal()) {
        store->set_status(PrefStoreState::ReadOnly, std::string(kUnreadWalProblem),
                          "cannot be written, and the progress saved last is in " + file.filename().string() +
                              "-wal, which cannot be read without " + file.filename().string() +
                              "-shm (missing, and it cannot be made on a disk that cannot be written); playing with "
                              "the progress saved before it, nothing will be saved");
    } else if (f.read_only()) {
        store->set_status(PrefStoreState::ReadOnly, std::string(kReadOnlyProblem),
                          "cannot be written; playing with its values, nothing will be saved");
    } else if (f.fallback_code() != 0) {
        // Unsaved here is a warning, not a lasting state: the first write that succeeds turns it
        // to Writable.
        store->set_status(PrefStoreState::Unsaved, unsaved_problem(f.fallback_code()),
                          f.fallback_reason() + "; opened for this process alone, writes will be tried");
    } else if (!f.ready()) {
        store->set_status(PrefStoreState::Unsaved, unsaved_problem(f.last_code()),
                          "cannot be written yet; writes will be tried");
    }
    return store;
}

SqlitePrefStore::SqlitePrefStore(fs::path path, std::unique_ptr<SqlitePrefFile> file)
    : path_(std::move(path)), file_(std::move(file)) {}

SqlitePrefStore::~SqlitePrefStore() {
    listener_ = nullptr;  // its owner may be half gone
    // Changes held for a read-only store are dropped without a line, since its status already said
    // that nothing would be saved.
    if (save_unsaved() > 0 && !file_->read_only()) {
        log_line("prefs: " + path_.string() + ": " + std::to_string(pending_.size()) + " change(s) could not be saved");
    }
}

void SqlitePrefStore::set_status(PrefStoreState state, std::string problem, const std::string& detail) {
    // Repeated failures with the same player's line are neither logged nor announced again, even
    // if detail differs; otherwise a full disk would add a log line on every write.
    if (status_.state == state && status_.problem == problem) return;
    status_ = PrefStoreStatus{state, std::move(problem)};
    log_line("prefs: " + path_.string() + " " + detail);
    if (listener_) listener_(status_);
}

// The pointer leads into pending_ and is good only until that entry is erased, so callers copy
// from it at once.
const std::optional<PrefValue>* SqlitePrefStore::pending(std::string_view key) const {
    const auto it = pending_.find(key);
    return it != pending_.end() ? &it->second : nullptr;
}

std::optional<PrefValue> SqlitePrefStore::lookup(std::string_view key) {
    // A held deletion is returned as an empty value instead of falling through to the file. With 5
    // saved under a key and its deletion still pending, the answer is empty, not 5.
    if (const auto* held = pending(key)) return *held;
    return saved_value(key);
}

void SqlitePrefStore::put(std::string_view key, std::optional<PrefValue> value) {
    // Saves directly only when nothing is held. If 1 were still held for a key and 2 went straight
    // to the file, reads would go on giving 1 and the next flush would write 1 over the 2.
    if (!file_->read_only() && pending_.empty() && file_->ready()) {
        std::string error;
        if (file_->save(key, value, error)) {
            if (status_.state == PrefStoreState::Unsaved) set_status(PrefStoreState::Writable, {}, "saves again");
            return;
        }
        pending_.insert_or_assign(std::string(key), std::move(value));
        set_status(PrefStoreState::Unsaved, unsaved_problem(file_->last_code()),
                   "cannot save '" + std::string(key) + "': " + error + "; keeping it in memory and trying again");
        return;
    }
    // Read-only stores keep the session's changes in memory only; the others try again now.
    pending_.insert_or_assign(std::string(key), std::move(value));
    if (!file_->read_only()) save_pending();
}

// Callers rule out a read-only file first. When initialise fails no key is tried and the whole map
// stays for the next write.
void SqlitePrefStore::save_pending() {
    std::string error;
    if (!file_->initialise(error)) {
        set_status(PrefStoreState::Unsaved, unsaved_problem(file_->last_code()), error);
        return;
    }
    // Every key is tried: one the file refuses (a constraint) holds back no other.
    int failed_code = 0;
    std::string first_failure;
    for (auto it = pending_.begin(); it != pending_.end();) {
        if (file_->save(it->first, it->second, error)) {
            it = pending_.erase(it);
            continue;
        }
        // Only the first failure is reported, and its code and text are taken at once because
        // later saves reuse both. With three keys held and one refused, two are erased, one stays
        // and the status remains Unsaved.
        if (failed_code == 0) {
            failed_code = file_->last_code();
            first_failure = "cannot save '" + it->first + "': " + error;
        }
        ++it;
    }
    if (failed_code != 0) {
        set_status(PrefStoreState::Unsaved, unsaved_problem(failed_code),
                   first_failure + "; keeping it in memory and trying again");
        return;
    }
    set_status(PrefStoreState::Writable, {}, "saves again");
}

std::vector<std::string> SqlitePrefStore::unsaved_keys() const {
    std::vector<std::string> keys;
    for (const auto& held : pending_) keys.push_back(held.first);
    return keys;
}

std::size_t SqlitePrefStore::save_unsaved() {
    if (!pending_.empty() && !file_->read_only()) save_pending();
    return pending_.size();
}

std::optional<PrefValue> SqlitePrefStore::saved_value(std::string_view key) {
    // Declared before the row is fetched so that it outlives it: the value is read out of the row
    // before the scope ends.
    const StatementScope scope(file_->select_statement());
    sqlite3_stmt* row = file_->find(key);
    return row != nullptr ? SqlitePrefFile::value_of(row, key) : std::nullopt;
}

int SqlitePrefStore::get_int(std::string_view key, int absent) {
    const auto value = lookup(key);
    // Types are not converted: a float 3.0 under the key makes get_int(key, 7) return 7, just as a
    // missing key does.
    const int* i = value ? std::get_if<int>(&*value) : nullptr;
    return i != nullptr ? *i : absent;
}

float SqlitePrefStore::get_float(std::string_view key, float absent) {
    const auto value = lookup(key);
    const float* f = value ? std::get_if<float>(&*value) : nullptr;
    return f != nullptr ? *f : absent;
}

std::string SqlitePrefStore::get_string(std::string_view key, std::string_view absent) {
    auto value = lookup(key);
    // The lookup result is this function's own copy, so moving the string out leaves a held value
    // untouched.
    std::string* s = value ? std::get_if<std::string>(&*value) : nullptr;
    return s != nullptr ? std::move(*s) : std::string(absent);
}

void SqlitePrefStore::set_int(std::string_view key, int value) { put(key, PrefValue(std::in_place_type<int>, value)); }

void SqlitePrefStore::set_float(std::string_view key, float value) {
    // SQLite stores NaN as NULL, which would lose the number. Refusing before put leaves both the
    // file and pending_ as they were.
    if (!std::isfinite(value)) {
        log_line("prefs: refused non-finite float for '" + std::string(key) + "'; the stored value stays");
        return;
    }
    put(key, PrefValue(std::in_place_type<float>, value));
}

void SqlitePrefStore::set_string(std::string_view key, std::string_view value) {
    put(key, PrefValue(std::in_place_type<std::string>, value));
}

// Takes the same path as a write, so a deletion that cannot be saved is held and retried too.
void SqlitePrefStore::delete_key(std::string_view key) { put(key, std::nullopt); }

bool SqlitePrefStore::has_key(std::string_view key) {
    if (const auto* held = pending(key)) return held->has_value();
    const StatementScope scope(file_->select_statement());
    // Asks only whether a row exists, without reading its value, so a row whose type value_of
    // rejects still counts as present.
    return file_->find(key) != nullptr;
}

std::optional<PrefValue> SqlitePrefStore::get_raw(std::string_view key) { return lookup(key); }

}  // namespace rh
