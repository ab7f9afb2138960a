/*
 * Stores reminders in an SQLite table, one row per id. open() examines the table before it
 * prepares anything: a writable store moves a foreign table aside and creates its own, while a
 * read-only one leaves the file as it is and prepares just the list statement, and that only for a
 * table of ours. The missing statements then mark what a store cannot do: submit and cancel throw,
 * and scheduled() returns an empty list.
 */
#include "services/SqliteNotificationStore.hpp"

#include <chrono>
#include <ctime>
#include <stdexcept>

#include "engine/LinkCheck.hpp"
#include "engine/SqliteCompanions.hpp"
#include "engine/SqliteHandle.hpp"
#include "platform/Log.hpp"

namespace rh {

namespace {

// table_shape uses these names to tell our table from another, so they have to change together
// with kCreate; otherwise a table made here could be taken for a foreign one at the next open.
constexpr const char* kColumns[] = {"id", "due_at", "title", "message", "details", "created_at"};

// scheduled() reads by position: values in columns 0 to 4, their types in 5 to 9 in the same
// order. The types are asked for because SQLite does not enforce declared column types. Reminders
// due at the same second are ordered by id.
constexpr const char* kList =
    "SELECT id, due_at, title, message, details, typeof(id), typeof(due_at), typeof(title), "
    "typeof(message), typeof(details) FROM notifications ORDER BY due_at, id";

constexpr const char* kCreate =
    "CREATE TABLE IF NOT EXISTS notifications ("
    " id INTEGER PRIMARY KEY, due_at INTEGER NOT NULL, title TEXT NOT NULL, message TEXT NOT NULL,"
    " details TEXT NOT NULL, created_at INTEGER NOT NULL)";

std::int64_t system_now() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// Flattens the settings that have no column of their own into one readable line. A vibration
// pattern of 0, 250, 100 becomes "vibration=0,250,100", and no vibration becomes "vibration=off".
// Texts go in unescaped, so the line is for reading and cannot be split reliably at its
// semicolons.
std::string details_of(const NotificationRequest& r) {
    std::string d = "ticker=" + r.ticker;
    d += "; sound=" + std::string(r.sound ? "on" : "off");
    d += "; vibration=";
    if (r.vibrate) {
        for (std::size_t i = 0; i < r.vibration_pattern.size(); ++i) {
            d += (i > 0 ? "," : "") + std::to_string(r.vibration_pattern[i]);
        }
    } else {
        d += "off";
    }
    d += "; light=" +
         (r.light ? r.light_color + " " + std::to_string(r.light_on_ms) + "/" + std::to_string(r.light_off_ms) + "ms"
                  : std::string("off"));
    d += "; small_icon=" + r.small_icon + "; large_icon=" + r.large_icon;
    d += std::string("; timing=") + (r.exact ? "exact" : "inexact");
    d += std::string("; importance=") + (r.importance == NotificationRequest::Importance::Max    ? "max"
                                         : r.importance == NotificationRequest::Importance::High ? "high"
                                                                                                 : "default");
    d += "; data=" + r.callback_data;
    return d;
}

}  // namespace

// The order matters: members are destroyed last to first, so the statements go before the database
// they belong to.
struct SqliteNotificationStore::Connection {
    SqliteDb db;
    SqliteStatement upsert;
    SqliteStatement remove;
    SqliteStatement list;
};

// An empty clock falls back to the system time in whole seconds.
SqliteNotificationStore::SqliteNotificationStore(std::unique_ptr<Connection> connection, Clock clock)
    : connection_(std::move(connection)), clock_(clock ? std::move(clock) : Clock(&system_now)) {}

SqliteNotificationStore::~SqliteNotificationStore() = default;

Result<std::unique_ptr<SqliteNotificationStore>> SqliteNotificationStore::open(const std::filesystem::path& file,
                                                                               Clock clock, NotificationAccess access) {
    const bool read_only = access == NotificationAccess::ReadOnly;
    auto c = std::make_unique<Connection>();
    const std::string where = "the reminders in " + file.string();
    const auto connect = [&](const std::string& name, int flags) { return open_database(c->db, name, flags); };
    // Read-only mode does not create a missing file, so opening one fails here; the writable mode
    // creates it.
    if (!connect(file.string(), read_only ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) {
        return fail("cannot open " + where + ": " + sqlite_error(c->db.get()));
    }
    // SQLite puts off reading the file until the first query, so a file that is no database can
    // pass the open above and come to light only here.
    TableShape table = table_shape(c->db.get(), "notifications", kColumns);
    // In a folder that is read-only too, a store in WAL mode cannot make the file readers share;
    // nothing can be writing it there, so it is read as it stands, unless a change that was
    // never committed would then be read as if it had been.
    const bool cannot_share = read_only && table == TableShape::Unreadable && cannot_share_read_only(c->db.get());
    if (cannot_share && hot_journal_beside(file)) {
        return fail("cannot read " + where + ": it " + unfinished_change_reason(file));
    }
    // immutable=1 makes SQLite skip locks and journal recovery, hence the journal check above. The
    // parameter works only in a URI file name, which needs its own open flag. If this second open
    // fails, table stays Unreadable and the check below reports it.
    if (cannot_share && connect(file_uri(file) + "?immutable=1", SQLITE_OPEN_READONLY | SQLITE_OPEN_URI)) {
        table = table_shape(c->db.get(), "notifications", kColumns);
    }
    // Fetched only now, because the second connect may have replaced the handle.
    sqlite3* db = c->db.get();
    if (table == TableShape::Unreadable) return fail("cannot read " + where + ": " + sqlite_error(db));
    // A missing or foreign table is no error for a reader: list stays empty and scheduled()
    // returns nothing.
    if (read_only) {
        // Only our own table is read; another one (say, a newer game's) is nothing we can list.
        if (table == TableShape::Ours) c->list = prepare_persistent(db, kList);
        if (table == TableShape::Ours && !c->list) return fail("cannot read " + where + ": " + sqlite_error(db));
        return std::unique_ptr<SqliteNotificationStore>(new SqliteNotificationStore(std::move(c), std::move(clock)));
    }
    if (table == TableShape::Other) {
        // Keep what was there for a look later, out of the way of the reminders.
        const std::string aside = "notifications_damaged_" + std::to_string(system_now());
        const std::string sql = "ALTER TABLE notifications RENAME TO " + aside;
        // The name has to be free, or CREATE TABLE IF NOT EXISTS would leave the foreign table in
        // place. Dropping it, which loses its rows, is tried only when the rename fails.
        if (!exec_sql(db, sql.c_str()) && !exec_sql(db, "DROP TABLE notifications")) {
            return fail("cannot move the damaged table of " + where + " aside: " + sqlite_error(db));
        }
        log_line("Notifications: the notifications table was not ours; moved it to " + aside + " and started afresh");
    }
    if (!exec_sql(db, kCreate)) return fail("cannot create the table of " + where + ": " + sqlite_error(db));
    // REPLACE works through the primary key: submitting an id that is already stored replaces its
    // whole row, created_at included.
    c->upsert =
        prepare_persistent(db,
                           "INSERT OR REPLACE INTO notifications (id, due_at, title, message, details, created_at) "
                           "VALUES (?1, ?2, ?3, ?4, ?5, ?6)");
    c->remove = prepare_persistent(db, "DELETE FROM notifications WHERE id = ?1");
    c->list = prepare_persistent(db, kList);
    if (!c->upsert || !c->remove || !c->list) return fail("cannot prepare " + where + ": " + sqlite_error(db));
    return std::unique_ptr<SqliteNotificationStore>(new SqliteNotificationStore(std::move(c), std::move(clock)));
}

// Cancelling an id that is not stored is no error, since a DELETE that matches no row also ends in
// SQLITE_DONE.
void SqliteNotificationStore::cancel(int id) {
    if (!connection_->remove) throw std::runtime_error("the reminders are not written to this store");
    sqlite3_stmt* s = connection_->remove.get();
    // The statement is kept from call to call, and SQLite rejects new bindings on one that was
    // stepped and not reset, so each use gets its own scope.
    StatementScope scope(s);
    sqlite3_bind_int(s, 1, id);
    if (sqlite3_step(s) != SQLITE_DONE) throw std::runtime_error(sqlite_error(connection_->db.get()));
}

void SqliteNotificationStore::submit(const NotificationRequest& request) {
    if (!connection_->upsert) throw std::runtime_error("the reminders are not written to this store");
    // A delay of 0 is accepted and means due now.
    if (request.delay_seconds < 0) throw std::runtime_error("a reminder cannot be due in the past");
    // Read once, so both times share one base: at 1000 with a delay of 60 the row gets due_at 1060
    // and created_at 1000.
    const std::int64_t now = clock_();
    // A named local keeps the text alive until the statement has been stepped.
    const std::string details = details_of(request);
    sqlite3_stmt* s = connection_->upsert.get();
    StatementScope scope(s);
    sqlite3_bind_int(s, 1, request.id);
    sqlite3_bind_int64(s, 2, now + request.delay_seconds);
    bind_text(s, 3, request.title);
    bind_text(s, 4, request.message);
    bind_text(s, 5, details);
    sqlite3_bind_int64(s, 6, now);
    if (sqlite3_step(s) != SQLITE_DONE) throw std::runtime_error(sqlite_error(connection_->db.get()));
}

std::vector<ScheduledNotification> SqliteNotificationStore::scheduled() {
    std::vector<ScheduledNotification> out;
    if (!connection_->list) return out;
    sqlite3_stmt* s = connection_->list.get();
    StatementScope scope(s);
    int rc = 0;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
        // SQLite returns a null pointer for a NULL value, which becomes an empty string here.
        auto text = [s](int col) {
            const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(s, col));
            return std::string(t != nullptr ? t : "");
        };
        // Checked before the values are used: a due_at holding the text 'soon' reports "text" and
        // the row is skipped, where sqlite3_column_int64 would have quietly given 0.
        if (text(5) != "integer" || text(6) != "integer" || text(7) != "text" || text(8) != "text" ||
            text(9) != "text") {
            log_line("Notifications: skipped a damaged row");
            continue;
        }
        out.push_back({sqlite3_column_int(s, 0), sqlite3_column_int64(s, 1), text(2), text(3), text(4)});
    }
    // A failure midway ends the list early; the rows read so far are still returned.
    if (rc != SQLITE_DONE) log_line("Notifications: reading stopped: " + sqlite_error(connection_->db.get()));
    return out;
}

// Gives one line in UTC, so it reads the same in every time zone: id 7 with due_at 0 begins "7
// due 1970-01-01 00:00:00 UTC". Title and message pass through shown_safely because they come from
// the file.
std::string describe(const ScheduledNotification& n) {
    const std::time_t due = static_cast<std::time_t>(n.due_at);
    std::tm utc{};
    gmtime_r(&due, &utc);
    // A date with a four-digit year takes 23 characters and the terminator.
    char when[40];
    std::strftime(when, sizeof when, "%Y-%m-%d %H:%M:%S UTC", &utc);
    return std::to_string(n.id) + "  due " + when + "  " + shown_safely(n.title) + ": " + shown_safely(n.message);
}

}  // namespace rh
