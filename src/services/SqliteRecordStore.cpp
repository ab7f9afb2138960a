/*
 * Keeps level bests and the catch log in two SQLite tables and merges in dives not yet written.
 * open checks the shape of both tables, moves foreign ones aside and creates what is absent;
 * read-only, it just notes whether they can be read. record puts a dive in pending_, from where
 * save_pending writes dives oldest first, one transaction per dive, and drops a dive once its
 * commit succeeded. levels and catches replay pending_ over the stored rows with add_dive, which
 * save uses too, so a dive counts the same before and after it is written.
 */
#include "services/SqliteRecordStore.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <optional>

#include "engine/SqliteCompanions.hpp"
#include "engine/SqliteHandle.hpp"
#include "platform/Log.hpp"

namespace rh {

namespace {

// Given to table_shape to tell our table from another's; kCreateRecords lists the same names in
// the same order, so a column added to one must be added to both.
constexpr const char* kRecordColumns[] = {"level", "stars", "best_seconds_left", "best_accuracy", "coins",
                                          "dives", "wins"};
constexpr const char* kCatchColumns[] = {"kind", "count", "largest"};

constexpr const char* kCreateRecords =
    "CREATE TABLE IF NOT EXISTS records (level INTEGER PRIMARY KEY, stars INTEGER NOT NULL,"
    " best_seconds_left REAL NOT NULL, best_accuracy REAL NOT NULL, coins INTEGER NOT NULL,"
    " dives INTEGER NOT NULL, wins INTEGER NOT NULL)";
// The primary key on kind is what lets INSERT OR REPLACE in save overwrite a kind's row instead of
// adding a second one.
constexpr const char* kCreateCatches =
    "CREATE TABLE IF NOT EXISTS catch_log (kind TEXT PRIMARY KEY, count INTEGER NOT NULL, largest REAL NOT NULL)";

// Columns 0 to 6 are the values and 7 to 13 their types in the same order, so value column n has
// its type at n + 7. record_in reads by these positions.
constexpr const char* kRecordSelect =
    "SELECT level, stars, best_seconds_left, best_accuracy, coins, dives, wins, typeof(level), typeof(stars),"
    " typeof(best_seconds_left), typeof(best_accuracy), typeof(coins), typeof(dives), typeof(wins) FROM records";
// Here the types follow three values: kind, count and largest at 0 to 2, their types at 3 to 5, as
// catch_in expects.
constexpr const char* kCatchSelect =
    "SELECT kind, count, largest, typeof(kind), typeof(count), typeof(largest) FROM catch_log";

// What a row may hold: beyond these it was not written by the game.
constexpr long long kMaxLevel = 100;
// Also the cap add_dive puts on a new time, so a best it takes from a dive stays within what
// record_in accepts on the next read.
constexpr double kMaxSeconds = 3600.0;
// Fits a 32-bit int, whose largest value is 2147483647, so a count that passes this check can be
// narrowed without loss.
constexpr long long kMaxCount = 1000000000;
constexpr double kMaxLength = 100.0;  // metres

std::int64_t now_seconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// Copies the text, because SQLite's pointer is good only until the statement moves on. A NULL
// column gives an empty string.
std::string text_at(sqlite3_stmt* s, int col) {
    const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(s, col));
    return t != nullptr ? std::string(t) : std::string();
}

bool is_int(sqlite3_stmt* s, int type_col) { return text_at(s, type_col) == "integer"; }
bool is_number(sqlite3_stmt* s, int type_col) {
    const std::string t = text_at(s, type_col);
    return t == "integer" || t == "real";
}

// The record in the current row of kRecordSelect, or why it is not one.
std::optional<LevelRecord> record_in(sqlite3_stmt* s, std::string& why) {
    // The stored types are checked first because SQLite converts silently: the text "abc" read as
    // an integer comes back as 0, which would pass as a valid number of stars.
    for (int type_col : {7, 8, 11, 12, 13}) {
        if (!is_int(s, type_col)) {
            why = "a value of the wrong type";
            return std::nullopt;
        }
    }
    // Time and accuracy may be stored as whole numbers too: 60 is as good a value as 60.0.
    if (!is_number(s, 9) || !is_number(s, 10)) {
        why = "a value of the wrong type";
        return std::nullopt;
    }
    const long long level = sqlite3_column_int64(s, 0), stars = sqlite3_column_int64(s, 1);
    const double left = sqlite3_column_double(s, 2), accuracy = sqlite3_column_double(s, 3);
    const long long coins = sqlite3_column_int64(s, 4), dives = sqlite3_column_int64(s, 5),
                    wins = sqlite3_column_int64(s, 6);
    // Checked in 64 bits, before the casts to int below, so a huge stored number is refused rather
    // than cut down to a plausible one. Wins are bounded by dives: 4 wins in 3 dives is refused.
    const bool ok = level >= 1 && level <= kMaxLevel && stars >= 0 && stars <= 3 && std::isfinite(left) &&
                    left >= 0.0 && left <= kMaxSeconds && std::isfinite(accuracy) && accuracy >= 0.0 &&
                    accuracy <= 1.0 && coins >= 0 && coins <= kMaxCount && dives >= 0 && dives <= kMaxCount &&
                    wins >= 0 && wins <= dives;
    if (!ok) {
        why = "a value out of range (level " + std::to_string(level) + ")";
        return std::nullopt;
    }
    return LevelRecord{static_cast<int>(level),      static_cast<int>(stars), static_cast<float>(left),
                       static_cast<float>(accuracy), static_cast<int>(coins), static_cast<int>(dives),
                       static_cast<int>(wins)};
}

std::optional<CatchRecord> catch_in(sqlite3_stmt* s, const std::vector<std::string>& kinds, std::string& why) {
    if (text_at(s, 3) != "text" || !is_int(s, 4) || !is_number(s, 5)) {
        why = "a value of the wrong type";
        return std::nullopt;
    }
    CatchRecord c{text_at(s, 0), 0, 0.0f};
    const long long count = sqlite3_column_int64(s, 1);
    const double largest = sqlite3_column_double(s, 2);
    // A kind is checked against the known ones before the range check, whose message quotes it.
    if (std::find(kinds.begin(), kinds.end(), c.kind) == kinds.end()) {
        why = "a fish kind the game does not know";
        return std::nullopt;
    }
    if (count < 0 || count > kMaxCount || !std::isfinite(largest) || largest < 0.0 || largest > kMaxLength) {
        why = "a value out of range (" + c.kind + ")";
        return std::nullopt;
    }
    c.count = static_cast<int>(count);
    c.largest = static_cast<float>(largest);
    return c;
}

// Gives kinds.size() for an unknown kind, which add_dive uses as its test for foreign catches and
// which sorts such a kind after the known ones.
std::size_t kind_index(const std::vector<std::string>& kinds, const std::string& kind) {
    return static_cast<std::size_t>(std::find(kinds.begin(), kinds.end(), kind) - kinds.begin());
}

// The finite test must come before the clamp, since NaN fails every comparison and would pass
// through std::clamp unchanged. With hi = 3600, 4000 becomes 3600, -5 becomes 0 and NaN becomes 0.
float clean(float v, float hi) { return std::isfinite(v) ? std::clamp(v, 0.0f, hi) : 0.0f; }

}  // namespace

// Changes level and log in place and returns which bests the dive beat. A lost dive still adds its
// coins, its catches and one to dives, but leaves stars, time and accuracy alone.
NewBests add_dive(LevelRecord& level, std::vector<CatchRecord>& log, const FinishedDive& dive,
                  const std::vector<std::string>& kinds) {
    NewBests better;
    level.level = dive.level;
    level.dives += 1;
    level.coins += std::max(0, dive.coins);
    if (dive.won) {
        // Read before wins goes up. A first win betters everything, even with 0 stars, which would
        // not be greater than the 0 an empty record starts with.
        const bool first = level.wins == 0;
        const int stars = std::clamp(dive.stars, 0, 3);
        const float left = clean(dive.seconds_left, static_cast<float>(kMaxSeconds));
        const float accuracy = clean(dive.accuracy, 1.0f);
        // The comparisons need the old bests, so they stand before the std::max lines. With a best
        // of 40 s, a win with 52.5 s left sets better.time and the best becomes 52.5; a later win
        // with 45 s does neither.
        better.stars = first || stars > level.stars;
        better.time = first || left > level.best_seconds_left;
        better.accuracy = first || accuracy > level.best_accuracy;
        level.wins += 1;
        level.stars = std::max(level.stars, stars);
        level.best_seconds_left = std::max(level.best_seconds_left, left);
        level.best_accuracy = std::max(level.best_accuracy, accuracy);
    }
    for (const CatchRecord& c : dive.catches) {
        if (c.count <= 0 || kind_index(kinds, c.kind) >= kinds.size()) continue;
        auto it = std::find_if(log.begin(), log.end(), [&](const CatchRecord& e) { return e.kind == c.kind; });
        // The insertion may move the vector's storage, so the iterator is taken anew from insert.
        if (it == log.end()) it = log.insert(log.end(), CatchRecord{c.kind, 0, 0.0f});
        it->count += c.count;
        it->largest = std::max(it->largest, clean(c.largest, static_cast<float>(kMaxLength)));
    }
    // New kinds were appended at the end; this puts the log back in the order of kinds.
    std::sort(log.begin(), log.end(), [&](const CatchRecord& a, const CatchRecord& b) {
        return kind_index(kinds, a.kind) < kind_index(kinds, b.kind);
    });
    return better;
}

std::string describe(const LevelRecord& r) {
    // Time is rounded down and accuracy to the nearest percent: 12.9 s shows as 12, and 0.876 as
    // 88%.
    const auto seconds = static_cast<long long>(std::floor(std::max(0.0f, r.best_seconds_left)));
    const auto percent = static_cast<long long>(std::lround(std::clamp(r.best_accuracy, 0.0f, 1.0f) * 100.0f));
    return "level " + std::to_string(r.level) + ": stars " + std::to_string(r.stars) + ", best " +
           std::to_string(seconds) + " s left, accuracy " + std::to_string(percent) + "%";
}

std::string describe(const CatchRecord& c) {
    char largest[32];
    std::snprintf(largest, sizeof largest, "%.2f", static_cast<double>(c.largest));
    return c.kind + ": " + std::to_string(c.count) + " speared, largest " + largest + " m";
}

// What open found out about the file. Read-write, both flags are true once open succeeds;
// read-only, writable stays false and readable depends on the two tables.
struct SqliteRecordStore::Connection {
    SqliteDb db;
    std::string where;
    bool writable = false;
    bool readable = false;  // our tables are there (read-only: found as ours)
};

SqliteRecordStore::SqliteRecordStore(std::unique_ptr<Connection> connection, std::vector<std::string> kinds)
    : connection_(std::move(connection)), kinds_(std::move(kinds)) {}

// Dives of a read-only store end with the object. For a writable one save_pending stops at the
// first failure, so a disk that still refuses cannot hold up the destructor in a loop.
SqliteRecordStore::~SqliteRecordStore() {
    if (!pending_.empty() && connection_->writable) save_pending();
}

Result<std::unique_ptr<SqliteRecordStore>> SqliteRecordStore::open(const std::filesystem::path& file,
                                                                   std::vector<std::string> kinds, RecordAccess access,
                                                                   const char* vfs) {
    const bool read_only = access == RecordAccess::ReadOnly;
    auto c = std::make_unique<Connection>();
    c->where = "the records in " + file.string();
    const auto connect = [&](const std::string& name, int flags) { return open_database(c->db, name, flags, vfs); };
    // Only read-write access may create the file; a read-only open of a missing file fails here.
    if (!connect(file.string(), read_only ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) {
        return fail("cannot open " + c->where + ": " + sqlite_error(c->db.get()));
    }
    TableShape records = table_shape(c->db.get(), "records", kRecordColumns);
    // On a read-only disk a store in WAL mode has no shared index to read through; nothing can
    // be writing it there, so it is read as it stands, unless a change that was never finished
    // would then be read as if it had been.
    const bool cannot_share = read_only && records == TableShape::Unreadable && cannot_share_read_only(c->db.get());
    if (cannot_share && hot_journal_beside(file)) {
        return fail("cannot read " + c->where + ": it " + unfinished_change_reason(file));
    }
    // immutable=1 makes SQLite read without locks or a shared index, and it is a URI parameter,
    // hence the SQLITE_OPEN_URI flag. If this connection fails too, records stays Unreadable and
    // the check below reports it.
    if (cannot_share && connect(file_uri(file) + "?immutable=1", SQLITE_OPEN_READONLY | SQLITE_OPEN_URI)) {
        records = table_shape(c->db.get(), "records", kRecordColumns);
    }
    // Taken only now, because the second connect above may have put a different connection into
    // c->db.
    sqlite3* db = c->db.get();
    if (records == TableShape::Unreadable) return fail("cannot read " + c->where + ": " + sqlite_error(db));
    const TableShape catches = table_shape(db, "catch_log", kCatchColumns);
    if (catches == TableShape::Unreadable) return fail("cannot read " + c->where + ": " + sqlite_error(db));
    if (read_only) {
        // Only our own tables are read; another's (a newer game's, say) is nothing we can list.
        c->readable = records == TableShape::Ours && catches == TableShape::Ours;
        return std::unique_ptr<SqliteRecordStore>(new SqliteRecordStore(std::move(c), std::move(kinds)));
    }
    const std::pair<const char*, TableShape> tables[] = {{"records", records}, {"catch_log", catches}};
    // Each foreign table is renamed on its own, so a good records table stays in use when just
    // catch_log is not ours.
    for (const auto& [name, table] : tables) {
        if (table != TableShape::Other) continue;
        // Kept for a look later, out of the game's way.
        const std::string aside = std::string(name) + "_damaged_" + std::to_string(now_seconds());
        const std::string sql = "ALTER TABLE " + std::string(name) + " RENAME TO " + aside;
        if (!exec_sql(db, sql.c_str()))
            return fail("cannot move the damaged table of " + c->where + " aside: " + sqlite_error(db));
        log_line("Records: the " + std::string(name) + " table was not ours; moved it to " + aside +
                 " and started afresh");
    }
    // Must come after the renaming: with a foreign table still under the name, IF NOT EXISTS would
    // leave it there and create nothing. For tables that are already ours this does nothing.
    if (!exec_sql(db, kCreateRecords) || !exec_sql(db, kCreateCatches)) {
        return fail("cannot create the tables of " + c->where + ": " + sqlite_error(db));
    }
    c->writable = true;
    c->readable = true;
    return std::unique_ptr<SqliteRecordStore>(new SqliteRecordStore(std::move(c), std::move(kinds)));
}

namespace {

// Every row of sql that parse takes; each it refuses is skipped with a log line naming the table.
template <class Row, class Parse>
std::vector<Row> read_rows(sqlite3* db, const std::string& sql, const char* table, const std::string& where,
                           Parse&& parse) {
    std::vector<Row> out;
    SqliteStatement s = prepare_persistent(db, sql);
    // A failed prepare is logged and gives no rows, which the caller sees just as it would an
    // empty table.
    if (!s) {
        log_line("Records: cannot read " + where + ": " + sqlite_error(db));
        return out;
    }
    int rc = 0;
    while ((rc = sqlite3_step(s.get())) == SQLITE_ROW) {
        std::string why;
        if (std::optional<Row> row = parse(s.get(), why)) {
            out.push_back(std::move(*row));
        } else {
            log_line(std::string("Records: skipped a damaged row of the ") + table + ": " + why);
        }
    }
    // The loop ends on any code other than SQLITE_ROW, and SQLITE_DONE alone means the end of the
    // table. After an error the rows read so far are still returned.
    if (rc != SQLITE_DONE) log_line("Records: reading stopped: " + sqlite_error(db));
    return out;
}

}  // namespace

std::vector<LevelRecord> SqliteRecordStore::stored_levels() {
    if (!connection_->readable) return {};
    return read_rows<LevelRecord>(connection_->db.get(), std::string(kRecordSelect) + " ORDER BY level", "records",
                                  connection_->where, record_in);
}

std::vector<CatchRecord> SqliteRecordStore::stored_catches() {
    if (!connection_->readable) return {};
    std::vector<CatchRecord> out =
        read_rows<CatchRecord>(connection_->db.get(), kCatchSelect, "catch log", connection_->where,
                               [this](sqlite3_stmt* s, std::string& why) { return catch_in(s, kinds_, why); });
    // Sorted here because the order of kinds is known to the game and not to the database.
    std::sort(out.begin(), out.end(), [&](const CatchRecord& a, const CatchRecord& b) {
        return kind_index(kinds_, a.kind) < kind_index(kinds_, b.kind);
    });
    return out;
}

std::vector<LevelRecord> SqliteRecordStore::levels() {
    std::vector<LevelRecord> out = stored_levels();
    std::vector<CatchRecord> ignored;
    // Replays the unsaved dives over copies of the stored rows; nothing is written. A level with
    // no row yet starts from an empty record, whose number add_dive fills in.
    for (const FinishedDive& d : pending_) {
        auto it = std::find_if(out.begin(), out.end(), [&](const LevelRecord& r) { return r.level == d.level; });
        if (it == out.end()) it = out.insert(out.end(), LevelRecord{});
        add_dive(*it, ignored, d, kinds_);
    }
    // Levels added from pending_ were appended: with 1 and 3 stored and an unsaved dive in 2, the
    // list is 1, 3, 2 until this sort.
    std::sort(out.begin(), out.end(), [](const LevelRecord& a, const LevelRecord& b) { return a.level < b.level; });
    return out;
}

std::vector<CatchRecord> SqliteRecordStore::catches() {
    std::vector<CatchRecord> out = stored_catches();
    LevelRecord ignored;
    for (const FinishedDive& d : pending_) add_dive(ignored, out, d, kinds_);
    return out;
}

long long SqliteRecordStore::coins() {
    // Wider than int because the sum can be: 100 levels of up to 1000000000 coins come to
    // 100000000000. Coins of unsaved dives count, as levels includes them.
    long long total = 0;
    for (const LevelRecord& r : levels()) total += r.coins;
    return total;
}

// One dive, in one transaction: the level's row as it becomes, and each kind's.
bool SqliteRecordStore::save(const FinishedDive& dive) {
    sqlite3* db = connection_->db.get();
    // IMMEDIATE takes the write lock before the rows are read, so no other connection can change
    // them between the reading and the writing below. If it fails there is no transaction to roll
    // back.
    if (!exec_sql(db, "BEGIN IMMEDIATE")) return false;
    const auto rollback = [&] {
        exec_sql(db, "ROLLBACK");
        return false;
    };
    // What the level and the kinds hold now: a damaged row is replaced, not added to.
    LevelRecord level = record_of(stored_levels(), dive.level);
    // Read from the tables and not through catches(), which already counts this dive while it
    // waits in pending_ and would make it count twice.
    std::vector<CatchRecord> log = stored_catches();
    add_dive(level, log, dive, kinds_);
    SqliteStatement put = prepare_persistent(
        db,
        "INSERT OR REPLACE INTO records (level, stars, best_seconds_left, best_accuracy, coins, dives, wins)"
        " VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)");
    if (!put) return rollback();
    sqlite3_bind_int(put.get(), 1, level.level);
    sqlite3_bind_int(put.get(), 2, level.stars);
    sqlite3_bind_double(put.get(), 3, level.best_seconds_left);
    sqlite3_bind_double(put.get(), 4, level.best_accuracy);
    sqlite3_bind_int(put.get(), 5, level.coins);
    sqlite3_bind_int(put.get(), 6, level.dives);
    sqlite3_bind_int(put.get(), 7, level.wins);
    if (sqlite3_step(put.get()) != SQLITE_DONE) return rollback();
    SqliteStatement put_catch =
        prepare_persistent(db, "INSERT OR REPLACE INTO catch_log (kind, count, largest) VALUES (?1, ?2, ?3)");
    if (!put_catch) return rollback();
    // Only the kinds of this dive are written, with their new totals. A kind listed twice does no
    // harm: 10 stored plus entries of 2 and 3 make 15 in log, and 15 is written both times.
    for (const CatchRecord& c : dive.catches) {
        auto it = std::find_if(log.begin(), log.end(), [&](const CatchRecord& e) { return e.kind == c.kind; });
        if (it == log.end()) continue;
        // SQLite takes no new bindings on a stepped statement until it is reset, so each kind's
        // use of the shared statement has a scope of its own.
        StatementScope scope(put_catch.get());
        bind_text(put_catch.get(), 1, it->kind);
        sqlite3_bind_int(put_catch.get(), 2, it->count);
        sqlite3_bind_double(put_catch.get(), 3, it->largest);
        if (sqlite3_step(put_catch.get()) != SQLITE_DONE) return rollback();
    }
    // A commit can fail and leave the transaction open, which would make the next BEGIN fail;
    // hence the rollback here too.
    if (!exec_sql(db, "COMMIT")) return rollback();
    return true;
}

void SqliteRecordStore::save_pending() {
    while (!pending_.empty()) {
        if (!save(pending_.front())) {
            // Logged once for a run of failures, not again with every dive; the flag is cleared
            // when the queue has been emptied.
            if (!told_unsaved_) {
                log_line("Records: cannot save the finished dive now (" + sqlite_error(connection_->db.get()) +
                         "); it is kept until a write succeeds");
                told_unsaved_ = true;
            }
            return;
        }
        // Removed only after save has committed, so a failure leaves this dive at the front and
        // those behind it in order.
        pending_.erase(pending_.begin());
    }
    told_unsaved_ = false;
}

NewBests SqliteRecordStore::record(const FinishedDive& dive) {
    LevelRecord before = record_of(levels(), dive.level);
    std::vector<CatchRecord> ignored;
    // Compared before the dive joins pending_: levels() would otherwise include it, and it would
    // be measured against itself and better nothing. The answer does not depend on whether the
    // save then succeeds.
    const NewBests better = add_dive(before, ignored, dive, kinds_);
    pending_.push_back(dive);
    if (connection_->writable) save_pending();
    return better;
}

}  // namespace rh
