/*
 * Checks the store that keeps pending reminders in an SQLite file, first by itself on a fixed
 * clock, then through DailyNotification inside a running menu. A reminder is placed with submit,
 * replaced by another with the same identifier, removed with cancel and read back with scheduled.
 * The store reports refusals by throwing, and DailyNotification catches and logs them. The
 * identifier 1234 links the two halves: the menu withdraws that reminder, and a dive or leaving
 * the game places it.
 */
#include <gtest/gtest.h>

#include <sqlite3.h>
#include <sys/stat.h>

#include <cstdio>

#include "engine/DebugLog.hpp"
#include "engine/SqliteHandle.hpp"
#include "engine/SqlitePrefStore.hpp"
#include "platform/Services.hpp"
#include "services/SqliteNotificationStore.hpp"
#include "shell/DailyNotification.hpp"
#include "support/MenuFixture.hpp"
#include "support/StoreFiles.hpp"
#include "support/TestSupport.hpp"

namespace rh {
namespace {

// The clock for stores opened directly, in Unix seconds. A store adds the delay to it, so due
// times can be compared exactly, as in kNow + 7200.
constexpr std::int64_t kNow = 1'800'000'000;

// Hands the store over to the caller, or null after recording the failure. EXPECT is used because
// a fatal assertion is not allowed in a function that returns a value.
std::unique_ptr<SqliteNotificationStore> open_at(const std::filesystem::path& file) {
    auto opened = SqliteNotificationStore::open(file, [] { return kNow; });
    EXPECT_TRUE(opened) << opened.message();
    return opened ? opened.take() : nullptr;
}

NotificationRequest request(int id, std::int64_t delay, std::string message) {
    NotificationRequest r;
    r.id = id;
    r.delay_seconds = delay;
    r.title = "Reef Hunt";
    r.message = std::move(message);
    return r;
}

// A fatal assertion in here ends only this helper; the calling test carries on after it.
void run_sql(const std::filesystem::path& file, const char* sql) {
    sqlite3* raw = nullptr;
    sqlite3_open(file.c_str(), &raw);
    SqliteDb db(raw);
    ASSERT_TRUE(exec_sql(db.get(), sql)) << sqlite_error(db.get());
}

TEST(NotificationStore, PlacingReplacesAndWithdrawingRemovesByIdentifier) {
    test::TempDir dir;
    auto store = open_at(dir.path() / "prefs.sqlite3");
    ASSERT_NE(store, nullptr);
    store->cancel(1234);  // nothing pending: harmless
    store->submit(request(1234, 3600, "first"));
    // The same identifier again: the later message and due time replace the earlier ones, leaving
    // one row.
    store->submit(request(1234, 7200, "second"));
    store->submit(request(7, 0, "due now"));
    auto scheduled = store->scheduled();
    ASSERT_EQ(scheduled.size(), 2u);
    // Placed last but listed first, so the list does not follow the order of placing. Both its
    // identifier and its due time are the lower ones.
    EXPECT_EQ(scheduled[0].id, 7);
    EXPECT_EQ(scheduled[0].due_at, kNow);
    EXPECT_EQ(scheduled[1].message, "second");
    EXPECT_EQ(scheduled[1].due_at, kNow + 7200);
    store->cancel(1234);
    scheduled = store->scheduled();
    ASSERT_EQ(scheduled.size(), 1u);
    EXPECT_EQ(scheduled[0].id, 7);
    // A delay of 0 is accepted as due now, but a negative one is refused by throwing.
    EXPECT_THROW(store->submit(request(1, -5, "in the past")), std::runtime_error);
    // What was placed survives the process.
    store.reset();
    // Only reminder 7 was left, and it must come back through a second store opened on the same
    // file.
    EXPECT_EQ(open_at(dir.path() / "prefs.sqlite3")->scheduled().size(), 1u);
}

TEST(NotificationStore, ADamagedStoreIsSetAsideOrSkippedNeverFatal) {
    struct Case {
        const char* name;
        const char* damage;
        std::size_t rows_left;
    };
    // The first table has foreign columns, so it is moved aside whole and an empty one takes its
    // place. The second has the right columns, and SQLite accepts the text 'soon' in an INTEGER
    // column, so only that row is skipped and the other is kept.
    const std::vector<Case> cases = {
        {"a table of someone else's", "CREATE TABLE notifications (x TEXT); INSERT INTO notifications VALUES ('?');",
         0},
        {"a row with a text due time",
         "CREATE TABLE notifications (id INTEGER PRIMARY KEY, due_at INTEGER NOT NULL, title TEXT NOT NULL,"
         " message TEXT NOT NULL, details TEXT NOT NULL, created_at INTEGER NOT NULL);"
         "INSERT INTO notifications VALUES (1, 'soon', 't', 'm', 'd', 0);"
         "INSERT INTO notifications VALUES (2, 100, 't', 'm', 'd', 0);",
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempDir dir;
        const auto file = dir.path() / "prefs.sqlite3";
        run_sql(file, c.damage);
        auto store = open_at(file);
        ASSERT_NE(store, nullptr);
        EXPECT_EQ(store->scheduled().size(), c.rows_left);
        store->submit(request(1234, 60, "works"));
        // After either kind of damage the store must still take new reminders: 0 becomes 1, and 1
        // becomes 2.
        EXPECT_EQ(store->scheduled().size(), c.rows_left + 1);
    }
    // The log is shared by both cases: this line comes from the first, the next one from the
    // second.
    EXPECT_TRUE(DebugLog::instance().contains("moved it to notifications_damaged_"));
    EXPECT_TRUE(DebugLog::instance().contains("skipped a damaged row"));
}

// Beside a store the game must not write (read-only, a newer game's), and for the listing
// command, the reminders are read as they stand and nothing is created, moved or placed.
TEST(NotificationStore, OpenedReadOnlyItListsAndNeverWrites) {
    struct Case {
        const char* name;
        const char* before;
        std::size_t rows;
    };
    // A null script means the table is made by the store itself. The newer table lists nothing and
    // stays where it is, whereas a writable open moves a table with foreign columns aside.
    const std::vector<Case> cases = {
        {"no table yet", "CREATE TABLE prefs (key TEXT);", 0},
        {"our table with a reminder", nullptr, 1},
        {"a newer game's table", "CREATE TABLE notifications (id INTEGER, when_due TEXT, channel TEXT);", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempDir dir;
        const auto file = dir.path() / "prefs.sqlite3";
        if (c.before != nullptr) {
            run_sql(file, c.before);
        } else {
            // The temporary store is destroyed at the end of this statement, before the bytes are
            // read for comparison.
            open_at(file)->submit(request(1234, 60, "placed before"));
        }
        const std::string before = test::read_bytes(file);
        auto opened = SqliteNotificationStore::open(
            file, [] { return kNow; }, NotificationAccess::ReadOnly);
        ASSERT_TRUE(opened) << opened.message();
        auto store = opened.take();
        EXPECT_EQ(store->scheduled().size(), c.rows);
        EXPECT_THROW(store->submit(request(1, 60, "not placed")), std::runtime_error);
        // Cancelling throws even where there is no such reminder, while on a writable store that
        // does nothing.
        EXPECT_THROW(store->cancel(1234), std::runtime_error);
        store.reset();
        // Compared only after the store is gone, so that anything written while closing would show
        // as well.
        EXPECT_EQ(test::read_bytes(file), before);
    }
}

TEST(NotificationStore, AReadOnlyStoreInAReadOnlyFolderIsListed) {
    test::TempDir dir;
    const auto file = dir.path() / "prefs.sqlite3";
    // As the game leaves it: the preference store's journal mode, which needs a -shm file to read.
    ASSERT_NE(test::open_store(file), nullptr);
    open_at(file)->submit(request(1234, 60, "placed before"));
    // Neither the file nor its folder can now be written, so no -shm file can be created beside
    // it. Permission bits do not stop root, hence the check below runs as an ordinary user.
    chmod(file.c_str(), 0444);
    chmod(dir.path().c_str(), 0555);
    // 0: listed; else what went wrong, on stderr.
    const int result = test::as_ordinary_user([&] {
        auto opened = SqliteNotificationStore::open(file, {}, NotificationAccess::ReadOnly);
        if (!opened) std::fprintf(stderr, "%s\n", opened.message().c_str());
        // 1 means the store did not open, 2 that it opened but did not list exactly one reminder.
        return !opened ? 1 : opened.value()->scheduled().size() == 1 ? 0 : 2;
    });
    // Write permission comes back before the result is checked, because the folder's contents
    // cannot be deleted without it.
    chmod(dir.path().c_str(), 0700);
    EXPECT_EQ(result, 0);
}

TEST(NotificationStore, AStoreThatCannotBeOpenedSaysWhy) {
    test::TempDir dir;
    const auto file = dir.path() / "prefs.sqlite3";
    // A view in the table's place can be neither moved aside nor dropped as a table.
    run_sql(file, "CREATE VIEW notifications AS SELECT 1 AS id;");
    const auto opened = SqliteNotificationStore::open(file);
    ASSERT_FALSE(opened);
    // The message has to name the file, the table and an error code; the code's value is left
    // open.
    EXPECT_NE(opened.message().find(file.string()), std::string::npos) << opened.message();
    EXPECT_NE(opened.message().find("notifications"), std::string::npos) << opened.message();
    EXPECT_NE(opened.message().find("(code "), std::string::npos) << opened.message();
}

TEST(NotificationStore, TheListingShowsNoControlOrBidirectionalCharacters) {
    // The escape byte becomes "?", and the harmless "[2J" after it stays as text. The three bytes
    // e2 80 ae are one character, a right-to-left override, and give a single "?". The newline
    // gives the last one.
    ScheduledNotification n{1, 0, "Reef\x1b[2J Hunt", "calm \xe2\x80\xae today\n", ""};
    EXPECT_EQ(describe(n), "1  due 1970-01-01 00:00:00 UTC  Reef?[2J Hunt: calm ? today?");
}

TEST(DailyNotification, TheReminderRequestCarriesEveryItem) {
    DailyNotification d;
    d.Hours = 24;
    d.MessageText = "Come back";
    // The text passed in is not parsed; it ends up unchanged in callback_data.
    const NotificationRequest r = d.reminder("12/24/2026 10:00:00");
    EXPECT_EQ(r.id, 1234);
    // Hours are turned into seconds: 24 gives 86400.
    EXPECT_EQ(r.delay_seconds, 24 * 3600);
    EXPECT_EQ(r.message, "Come back");
    EXPECT_EQ(r.ticker, "Come back");
    EXPECT_EQ(r.vibration_pattern, (std::vector<int>{500, 500, 500, 500, 500, 500}));
    EXPECT_TRUE(r.sound && r.vibrate && r.light);
    EXPECT_EQ(r.light_on_ms, 1000);
    EXPECT_EQ(r.light_off_ms, 1000);
    EXPECT_EQ(r.light_color, "red");
    // 0.0, 0.5 and 1.0 are exact as floats, so the arrays can be compared for equality.
    EXPECT_EQ(r.small_icon_color, (std::array<float, 4>{0.0f, 0.5f, 0.0f, 1.0f}));
    EXPECT_EQ(r.large_icon, "app_icon");
    EXPECT_FALSE(r.exact);
    EXPECT_EQ(r.importance, NotificationRequest::Importance::Max);
    EXPECT_EQ(r.callback_data, "notification created at 12/24/2026 10:00:00");
    d.Hours = 0;
    EXPECT_EQ(d.reminder("now").delay_seconds, 0);
}

TEST(DailyNotification, TheMenuWithdrawsThePendingReminderAndADiveSchedulesIt) {
    test::MenuFixture f([](PrefStore&) {});
    SqliteNotificationStore& store = *f.game().notifications();
    store.submit(request(1234, 3600, "old"));
    // Loading the menu again is what withdraws the reminder just placed.
    f.load("Menu");
    EXPECT_TRUE(store.scheduled().empty());
    EXPECT_TRUE(DebugLog::instance().contains("Notification: Daily Notification Canceled."));
    // Two calls leave one reminder, since both use the same identifier.
    find_component<DailyNotification>()->ScheduleCustom();
    find_component<DailyNotification>()->ScheduleCustom();
    const auto scheduled = store.scheduled();
    ASSERT_EQ(scheduled.size(), 1u);
    // Measured against the store's own clock, with a minute to spare because now() is read after
    // the placing.
    EXPECT_NEAR(static_cast<double>(scheduled[0].due_at - store.now()), 24 * 3600.0, 60.0);
    EXPECT_EQ(scheduled[0].title, "Reef Hunt");
    EXPECT_TRUE(DebugLog::instance().contains("Notification: Scheduled Success."));
}

// Leaving the game by any path leaves the reminder; only the menu withdraws it.
TEST(DailyNotification, QuittingLeavesTheReminderFromTheMenuOrADive) {
    for (const bool in_dive : {false, true}) {
        SCOPED_TRACE(in_dive ? "quit in a dive" : "quit on the menu");
        test::MenuFixture f([](PrefStore& p) {
            p.set_int("ConsentValue", 2);
            p.set_int("GDRPEnable", 1);
        });
        SqliteNotificationStore& store = *f.game().notifications();
        if (in_dive) {
            // The one-hour delay and this message mark the reminder, so it can be told from the
            // one placed on quitting.
            store.submit(request(1234, 3600, "placed by Dive"));
            f.load("Level1");
            ASSERT_EQ(store.scheduled().size(), 1u) << "a dive keeps the reminder its Dive placed";
        }
        // Before quitting, the menu has no reminder pending and the dive still has its own.
        EXPECT_EQ(store.scheduled().empty(), !in_dive);
        f.game().quit();
        const auto scheduled = store.scheduled();
        ASSERT_EQ(scheduled.size(), 1u);
        // A full day instead of the hour submitted above: in a dive, quitting replaces the pending
        // reminder.
        EXPECT_NEAR(static_cast<double>(scheduled[0].due_at - store.now()), 24 * 3600.0, 60.0);
        EXPECT_NE(scheduled[0].message, "placed by Dive") << "placed again as the game is left";
    }
}

// A notification service that fails the way a device's can.
class FailingNotifications final : public LocalNotifications {
public:
    // The two calls throw different texts, so the log shows which of them failed.
    void cancel(int) override { throw std::runtime_error("service gone"); }
    void submit(const NotificationRequest&) override { throw std::runtime_error("no permission"); }
};

TEST(DailyNotification, ServiceFailuresAreLoggedAndAbsorbed) {
    FailingNotifications failing;
    // The service is swapped in before the menu starts, so the menu's own withdrawal already meets
    // the failure. It is declared before the fixture and therefore outlives it.
    test::MenuFixture f([&](PrefStore&) { services().notifications = &failing; });
    EXPECT_TRUE(DebugLog::instance().contains("Notification: Exception in Scheduling...service gone"));
    // An exception that got out of this call would fail the test, so reaching the next line shows
    // it was caught.
    find_component<DailyNotification>()->ScheduleCustom();
    EXPECT_TRUE(DebugLog::instance().contains("Notification: Exception in Creating...no permission"));
}

}  // namespace
}  // namespace rh
