// The records and the catch log: how a dive adds to them, and the store that keeps them in the
// data directory's database beside the preferences, through its faults.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include "engine/DebugLog.hpp"
#include "engine/SqlitePrefStore.hpp"
#include "services/SqliteRecordStore.hpp"
#include "support/FaultyVfs.hpp"
#include "support/StoreFiles.hpp"
#include "support/TestSupport.hpp"

namespace rh {
namespace {

// The order counts: catches are listed in it, and a kind that is not here is refused.
const std::vector<std::string> kKinds = {"shark",     "baracuda", "mantaray", "sunfish", "tunafish",
                                         "stonefish", "napolean", "bluetang", "eel"};

FinishedDive won(int level, int stars, float left, float accuracy, int coins, std::vector<CatchRecord> catches = {}) {
    return {level, true, stars, left, accuracy, coins, std::move(catches)};
}

// The accuracy is 0.2 and not 0 on purpose: the cases below expect a record's accuracy to stay 0
// after a loss, which shows that a lost dive betters nothing.
FinishedDive lost(int level, std::vector<CatchRecord> catches = {}) {
    return {level, false, 0, 0.0f, 0.2f, 0, std::move(catches)};
}

std::unique_ptr<SqliteRecordStore> open_records(const test::TempDir& dir,
                                                RecordAccess access = RecordAccess::ReadWrite) {
    auto r = SqliteRecordStore::open(dir.path() / "prefs.sqlite3", kKinds, access);
    EXPECT_TRUE(r) << (r ? "" : r.message());
    return r ? r.take() : nullptr;
}

// Runs SQL on the database file from outside the game, as a damaged disk or another program would.
void poke(const test::TempDir& dir, const char* sql) {
    sqlite3* db = nullptr;
    // sqlite3_open creates a missing file, which the tests that poke before any store exists
    // depend on.
    ASSERT_EQ(sqlite3_open((dir.path() / "prefs.sqlite3").c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
}

TEST(Records, ADiveAddsToItsLevelAndTheCatchLog) {
    // The numbers in level are stars, best time left, accuracy, coins, dives and wins, after the
    // level itself. Each best is kept on its own while coins add up: 3 stars with 40 s and 30
    // coins, then 2 stars with 55 s and 20 coins, give 3 stars, 55 s and 50 coins.
    struct Case {
        const char* name;
        std::vector<FinishedDive> dives;
        LevelRecord level;  // of level 1, after every dive
        NewBests last;      // what the last dive bettered
    } const cases[] = {
        {"a first win betters everything",
         {won(1, 2, 40.0f, 0.5f, 20)},
         {1, 2, 40.0f, 0.5f, 20, 1, 1},
         {true, true, true}},
        {"a lost dive counts, bettering nothing", {lost(1)}, {1, 0, 0.0f, 0.0f, 0, 1, 0}, {}},
        {"a better time alone",
         {won(1, 3, 40.0f, 0.9f, 30), won(1, 2, 55.0f, 0.5f, 20)},
         {1, 3, 55.0f, 0.9f, 50, 2, 2},
         {false, true, false}},
        {"a worse dive leaves the bests",
         {won(1, 3, 60.0f, 0.9f, 30), won(1, 1, 10.0f, 0.1f, 10)},
         {1, 3, 60.0f, 0.9f, 40, 2, 2},
         {}},
        {"a loss after a win", {won(1, 2, 30.0f, 0.5f, 20), lost(1)}, {1, 2, 30.0f, 0.5f, 20, 2, 1}, {}},
        {"nonsense is kept in range", {won(1, 7, -5.0f, 3.0f, -4)}, {1, 3, 0.0f, 1.0f, 0, 1, 1}, {true, true, true}},
    };
    // last is overwritten by each dive, so only the final one is judged. In the nonsense case 7
    // stars become 3, -5 s becomes 0, accuracy 3 becomes 1 and -4 coins become 0; as a first win
    // it still counts as a best in all three, even with a time of 0.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LevelRecord level;
        std::vector<CatchRecord> log;
        NewBests last;
        for (const FinishedDive& d : c.dives) last = add_dive(level, log, d, kKinds);
        EXPECT_EQ(level, c.level);
        EXPECT_EQ(last.stars, c.last.stars);
        EXPECT_EQ(last.time, c.last.time);
        EXPECT_EQ(last.accuracy, c.last.accuracy);
    }
    // Catches add up by kind and keep the largest, in the kinds' order; a foreign kind is no catch.
    LevelRecord level;
    std::vector<CatchRecord> log;
    // A lost dive's catches count too. The eels come to 2 + 1 = 3 with the larger size, 1.8, and
    // the shark is listed first although it was speared after them.
    add_dive(level, log, lost(1, {{"eel", 2, 1.5f}, {"shark", 1, 2.9f}, {"kraken", 1, 9.0f}}), kKinds);
    add_dive(level, log, won(1, 1, 5.0f, 0.5f, 5, {{"eel", 1, 1.8f}}), kKinds);
    EXPECT_EQ(log, (std::vector<CatchRecord>{{"shark", 1, 2.9f}, {"eel", 3, 1.8f}}));
}

TEST(Records, TheListingLinesSayWhatTheRecordHolds) {
    // Seconds are cut down and the rest is rounded: 71.8 s reads 71, while 0.666 reads 67% and,
    // below, 0.618 m reads 0.62.
    EXPECT_EQ(describe(LevelRecord{3, 2, 71.8f, 0.666f, 40, 4, 2}), "level 3: stars 2, best 71 s left, accuracy 67%");
    EXPECT_EQ(describe(LevelRecord{5, 0, 0, 0, 0, 0, 0}), "level 5: stars 0, best 0 s left, accuracy 0%");
    EXPECT_EQ(describe(CatchRecord{"bluetang", 12, 0.618f}), "bluetang: 12 speared, largest 0.62 m");
}

TEST(RecordStore, DivesAreKeptAcrossReopeningInTablesOfTheirOwn) {
    test::TempDir dir;
    {
        // Both stores are open on the same file at once, so neither may lock the other out. They
        // close at the end of the block, before the file is read again.
        auto prefs = test::open_store(dir.path() / "prefs.sqlite3");
        prefs->set_int("unlockLevel", 3);
        auto records = open_records(dir);
        records->record(won(1, 3, 90.0f, 0.8f, 30, {{"bluetang", 3, 0.6f}}));
        records->record(won(2, 2, 40.0f, 0.5f, 24, {{"bluetang", 5, 0.64f}, {"sunfish", 1, 1.1f}}));
        records->record(lost(2, {{"bluetang", 1, 0.5f}}));
    }
    auto records = open_records(dir);
    // Level 2 was dived twice and won once. The bluetang come to 3 + 5 + 1 = 9 with the largest at
    // 0.64, the lost dive's one included, and the coins to 30 + 24 = 54.
    EXPECT_EQ(records->levels(),
              (std::vector<LevelRecord>{{1, 3, 90.0f, 0.8f, 30, 1, 1}, {2, 2, 40.0f, 0.5f, 24, 2, 1}}));
    EXPECT_EQ(records->catches(), (std::vector<CatchRecord>{{"sunfish", 1, 1.1f}, {"bluetang", 9, 0.64f}}));
    EXPECT_EQ(records->coins(), 54);
    // The preferences are where they were, and the records are none of their keys.
    auto prefs = test::open_store(dir.path() / "prefs.sqlite3");
    EXPECT_EQ(prefs->get_int("unlockLevel", 1), 3);
    for (const char* key : {"records", "stars", "coins", "catch_log"}) EXPECT_FALSE(prefs->has_key(key)) << key;
}

TEST(RecordStore, DamagedAndForeignRowsAreSkippedWithALogLineAndTheRestRead) {
    test::TempDir dir;
    {
        auto records = open_records(dir);
        records->record(won(1, 2, 50.0f, 0.5f, 20, {{"eel", 2, 1.7f}}));
        records->record(won(2, 3, 70.0f, 0.9f, 30, {{"shark", 1, 3.0f}}));
    }
    // SQLite keeps text in a number column when it cannot convert it, so the table accepts these
    // rows and the checks must happen on reading. Each row breaks one rule and is sound otherwise.
    poke(dir,
         "INSERT INTO records VALUES (3, 'three', 10.0, 0.5, 0, 1, 1);"  // a wrong type
         "INSERT INTO records VALUES (4, 9, 10.0, 0.5, 0, 1, 1);"        // stars out of range
         "INSERT INTO records VALUES (5, 1, 10.0, 0.5, 0, 1, 4);"        // more wins than dives
         "INSERT INTO catch_log VALUES ('kraken', 1, 9.0);"              // a kind the game does not know
         "INSERT INTO catch_log VALUES ('tunafish', -3, 1.0);");         // a count out of range
    DebugLog::instance().clear();
    auto records = open_records(dir);
    // Levels 3, 4 and 5 are gone from the listing, and the good rows are still read: one bad row
    // does not end the reading.
    EXPECT_EQ(records->levels(),
              (std::vector<LevelRecord>{{1, 2, 50.0f, 0.5f, 20, 1, 1}, {2, 3, 70.0f, 0.9f, 30, 1, 1}}));
    EXPECT_EQ(records->catches(), (std::vector<CatchRecord>{{"shark", 1, 3.0f}, {"eel", 2, 1.7f}}));
    EXPECT_TRUE(
        DebugLog::instance().contains("Records: skipped a damaged row of the records: a value of the wrong type"));
    EXPECT_TRUE(DebugLog::instance().contains(
        "Records: skipped a damaged row of the catch log: a fish kind the game does not know"));
    // The next dive on a damaged level replaces its row.
    records->record(won(4, 1, 5.0f, 0.2f, 10));
    // The dive counts as the level's first: one dive, one win and its own single star. Nothing of
    // the skipped row, with its 9 stars, is carried over.
    EXPECT_EQ(record_of(records->levels(), 4), (LevelRecord{4, 1, 5.0f, 0.2f, 10, 1, 1}));
}

TEST(RecordStore, ATableThatIsNotOursIsMovedAsideAndAFreshOneMade) {
    test::TempDir dir;
    // The table has the right name and the wrong columns. It has to be out of the way before a
    // table of that name can be created for the records.
    poke(dir, "CREATE TABLE records (name TEXT, score INTEGER); INSERT INTO records VALUES ('someone', 99);");
    DebugLog::instance().clear();
    auto records = open_records(dir);
    EXPECT_TRUE(records->levels().empty());
    records->record(won(1, 1, 5.0f, 0.5f, 10));
    EXPECT_EQ(records->levels().size(), 1u);
    // The end of the new name is left out of the check, and of the query below, because it is not
    // fixed here.
    EXPECT_TRUE(DebugLog::instance().contains("Records: the records table was not ours; moved it to records_damaged_"));
    // What was there is kept for a look later.
    sqlite3* db = nullptr;
    // A second connection looks while the store is still open, so it sees only what the store has
    // committed.
    ASSERT_EQ(sqlite3_open((dir.path() / "prefs.sqlite3").c_str(), &db), SQLITE_OK);
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, "SELECT count(*) FROM sqlite_master WHERE name LIKE 'records_damaged_%'", -1, &s, nullptr);
    ASSERT_EQ(sqlite3_step(s), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(s, 0), 1);
    sqlite3_finalize(s);
    sqlite3_close(db);
}

TEST(RecordStore, AReadOnlyStoreIsNeverWrittenAndKeepsTheRunsDivesInMemory) {
    test::TempDir dir;
    open_records(dir)->record(won(1, 2, 50.0f, 0.5f, 20));
    {
        auto reader = open_records(dir, RecordAccess::ReadOnly);
        // Recording through a reader is no error: the dive is merged in memory and counted as
        // unsaved, and closing the reader must not write it either.
        reader->record(won(1, 3, 80.0f, 0.9f, 30));
        EXPECT_EQ(record_of(reader->levels(), 1).stars, 3) << "this run sees its own dive";
        EXPECT_EQ(reader->unsaved_count(), 1u);
    }
    EXPECT_EQ(record_of(open_records(dir)->levels(), 1), (LevelRecord{1, 2, 50.0f, 0.5f, 20, 1, 1}))
        << "nothing written";
}

TEST(RecordStore, ADiveTheDiskRefusesIsKeptWholeInMemoryAndSavedWithTheNextWrite) {
    test::TempDir dir;
    // Made before the store is opened, because the store asks for it by name, and declared first
    // so that it outlasts the store.
    test::FaultyVfs vfs;
    auto opened =
        SqliteRecordStore::open(dir.path() / "prefs.sqlite3", kKinds, RecordAccess::ReadWrite, test::FaultyVfs::kName);
    ASSERT_TRUE(opened) << opened.message();
    auto records = opened.take();
    records->record(won(1, 2, 50.0f, 0.5f, 20, {{"eel", 1, 1.5f}}));
    vfs.set_disk_full(true);
    DebugLog::instance().clear();
    // This one dive touches a level row and two catch rows. They have to be saved together or not
    // at all, or a half-saved dive would be counted again when it is retried.
    records->record(won(2, 3, 70.0f, 0.9f, 30, {{"eel", 2, 1.9f}, {"shark", 1, 3.0f}}));
    // Dives are counted here, not rows, so the level and both catches make one.
    EXPECT_EQ(records->unsaved_count(), 1u);
    EXPECT_TRUE(DebugLog::instance().contains("Records: cannot save the finished dive now"));
    // Played on with: this run reads the dive; the file holds nothing of it, not half of it.
    EXPECT_EQ(record_of(records->levels(), 2).stars, 3);
    EXPECT_EQ(records->catches(), (std::vector<CatchRecord>{{"shark", 1, 3.0f}, {"eel", 3, 1.9f}}));
    {
        // A separate reader has none of the first store's memory and shows what the file holds:
        // one level, and one eel of 1.5, although the running game already sees three.
        auto other = open_records(dir, RecordAccess::ReadOnly);
        EXPECT_EQ(other->levels().size(), 1u);
        EXPECT_EQ(other->catches(), (std::vector<CatchRecord>{{"eel", 1, 1.5f}}));
    }
    vfs.set_disk_full(false);
    // A loss on another level is enough: its write takes the held dive along, and the count drops
    // to 0.
    records->record(lost(3));
    EXPECT_EQ(records->unsaved_count(), 0u);
    records.reset();
    auto reopened = open_records(dir);
    // Three levels, since the lost dive on level 3 gets a row as well. The eels are still 3, so
    // the held dive was added once and not twice.
    EXPECT_EQ(reopened->levels().size(), 3u);
    EXPECT_EQ(reopened->catches(), (std::vector<CatchRecord>{{"shark", 1, 3.0f}, {"eel", 3, 1.9f}}));
}

TEST(RecordStore, AReaderRefusesAStoreHoldingAChangeThatWasNeverFinished) {
    test::TempDir dir;
    open_records(dir)->record(won(1, 2, 50.0f, 0.5f, 20));
    // A rollback journal with a live header: the file may hold half-written pages that only
    // rolling back undoes, which a reader cannot do.
    const unsigned char header[28] = {0xd9, 0xd5, 0x05, 0xf9, 0x20, 0xa1, 0x63, 0xd7, 0, 0, 0, 1};
    // The header is passed with its length because it contains zero bytes, which would end a plain
    // C string early. With the 996 zeros after it, the journal is 1,024 bytes long.
    test::write_bytes(dir.path() / "prefs.sqlite3-journal",
                      std::string(reinterpret_cast<const char*>(header), sizeof header) + std::string(996, '\0'));
    // Called directly because open_records would report the expected refusal as a failure. The
    // refusal is needed: the rows might read well and still be wrong.
    const auto opened = SqliteRecordStore::open(dir.path() / "prefs.sqlite3", kKinds, RecordAccess::ReadOnly);
    ASSERT_FALSE(opened) << "read as if the change had been finished";
    EXPECT_NE(opened.message().find("never finished"), std::string::npos) << opened.message();
}

TEST(RecordStore, AStoreWithNoDatabaseYetListsNothing) {
    test::TempDir dir;
    poke(dir, "CREATE TABLE other (x)");  // a database, but none of our tables
    // A reader may not create the missing tables, so their absence has to read as empty lists and
    // not as a failure to open.
    auto reader = open_records(dir, RecordAccess::ReadOnly);
    EXPECT_TRUE(reader->levels().empty());
    EXPECT_TRUE(reader->catches().empty());
}

}  // namespace
}  // namespace rh
