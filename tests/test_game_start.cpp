// The game as it starts on a data directory: what reaches the player when the store does not
// save, what reaches main when the game cannot start, and where the services' lines go.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "app/Game.hpp"
#include "engine/DataDirLock.hpp"
#include "engine/DebugLog.hpp"
#include "engine/SqlitePrefStore.hpp"
#include "engine/StaticFields.hpp"
#include "state/GamePrefs.hpp"
#include "state/PrefKeys.hpp"
#include "platform/Analytics.hpp"
#include "platform/Services.hpp"
#include "services/LocalServices.hpp"
#include "services/SqliteNotificationStore.hpp"
#include "support/StoreFiles.hpp"
#include "support/TestSupport.hpp"

namespace rh {
namespace {

namespace fs = std::filesystem;

using test::run_sql;

// Statics left by an earlier game in this process are reset before the new one is made. The result
// is handed back unopened, because some tests expect the start to fail. The directory must outlive
// the game.
Result<std::unique_ptr<Game>> create_in(const test::TempDir& dir) {
    reset_all_statics();
    GameConfig config;
    config.data_dir = dir.path().string();
    config.scenario_mode = true;
    return Game::create(config);
}

TEST(GameStart, AStoreThatWillNotSaveIsToldToThePlayerOnceOnScreen) {
    test::TempDir dir;
    {
        // The inner scope closes this store before the file is altered and the game opens it.
        auto store = test::open_store(dir.path() / "prefs.sqlite3");
        ASSERT_TRUE(store);
        store->set_int("unlockLevel", 4);
    }
    // Stamps the file with a version above the game's own, which makes the store count as Newer:
    // read, but not written.
    run_sql(dir.path() / "prefs.sqlite3", "PRAGMA user_version = 99");
    auto created = create_in(dir);
    ASSERT_TRUE(created) << created.message();
    Game& game = *created.value();
    const std::string problem = "Progress will not be saved: save from a newer game.";
    EXPECT_EQ(game.store_status().state, PrefStoreState::Newer);
    EXPECT_EQ(game_prefs().status().problem, problem) << "the menu reads the same line";
    EXPECT_EQ(game_prefs().get(PrefKeys::unlockLevel), 4);
    LocalNativeUtils& native = game.local_services().native();
    EXPECT_EQ(native.toast_count(), 1);
    EXPECT_EQ(native.last_toast(), problem);
    // Neither write can reach the file, yet the value reads back for the rest of the run, and no
    // second toast appears.
    game_prefs().set(PrefKeys::unlockLevel, 5);
    game_prefs().set(PrefKeys::Selected_level, 5);
    EXPECT_EQ(native.toast_count(), 1);
    EXPECT_EQ(game_prefs().get(PrefKeys::unlockLevel), 5);
}

TEST(GameStart, WritesThatStartFailingDuringPlayAreToldOnceAndCountedAtTheEnd) {
    test::TempDir dir;
    auto created = create_in(dir);
    ASSERT_TRUE(created) << created.message();
    Game& game = *created.value();
    LocalNativeUtils& native = game.local_services().native();
    ASSERT_TRUE(game.start());
    // This write has to come before the trigger. It puts the row in place, so that the later
    // writes are updates, which are all the trigger refuses, and it leaves 2 as the value the save
    // goes on holding.
    game_prefs().set(PrefKeys::unlockLevel, 2);
    EXPECT_EQ(native.toast_count(), 0);
    EXPECT_TRUE(game.store_status().saving());
    EXPECT_EQ(game.unsaved().changes, 0u);

    // Added through SQL while the game is running, so the store was sound at the start and its
    // writes begin to fail in mid-play.
    run_sql(dir.path() / "prefs.sqlite3",
            "CREATE TRIGGER refuse BEFORE UPDATE ON prefs BEGIN SELECT RAISE(ABORT, 'refused'); END;");
    // Only the three writes run while stderr is captured, so the exact comparison below is not
    // upset by lines from the start.
    testing::internal::CaptureStderr();
    for (int level = 3; level <= 5; ++level) game_prefs().set(PrefKeys::unlockLevel, level);
    const std::string stderr_text = testing::internal::GetCapturedStderr();
    EXPECT_EQ(native.toast_count(), 1);
    EXPECT_EQ(native.last_toast(), "Progress cannot be saved: writes are refused.");
    EXPECT_EQ(stderr_text, "reefhunt: Progress cannot be saved: writes are refused.\n") << "once, as at start";
    EXPECT_EQ(game_prefs().get(PrefKeys::unlockLevel), 5);
    // What the run ends with: what could not be written, and what the save still holds.
    const UnsavedProgress left = game.unsaved();
    // Counts keys, not attempts: the refused writes of 3, 4 and 5 are one change, with 5 as its
    // last value against the saved 2.
    EXPECT_EQ(left.changes, 1u);
    EXPECT_EQ(left.summary(), "1 change not saved, unlockLevel 5 among them (the save holds 2)");
}

TEST(GameStart, ASecondGameOnTheSameDataDirectoryPlaysWithoutSaving) {
    // Two games on one save once shared Selected_level mid-play. The first one here is what
    // another game process holds: the directory's lock and the store.
    test::TempDir dir;
    // Has to be taken before the second game is created, since that game finds the directory in
    // use as it starts. The lock is noticed even between two holders in one process, which is what
    // lets this test stand in for two.
    const DataDirLock first_lock(dir.path().string());
    ASSERT_FALSE(first_lock.taken_elsewhere());
    auto first = test::open_store(dir.path() / "prefs.sqlite3");
    ASSERT_TRUE(first);
    first->set_int("Selected_level", 3);
    first->set_int("unlockLevel", 4);
    {
        // The scope ends the second game before the last check, so a 7 written as it closes would
        // be caught too.
        auto second = create_in(dir);
        ASSERT_TRUE(second) << second.message();
        Game& other = *second.value();
        const std::string problem = "Progress will not be saved: another game is running on this save.";
        EXPECT_EQ(other.store_status().state, PrefStoreState::ReadOnly);
        EXPECT_EQ(other.store_status().problem, problem);
        EXPECT_EQ(other.local_services().native().last_toast(), problem);
        EXPECT_EQ(other.prefs().get_int("unlockLevel"), 4) << "it plays with the saved progress";
        other.prefs().set_int("Selected_level", 7);
        EXPECT_EQ(other.prefs().get_int("Selected_level"), 7);
        EXPECT_EQ(first->get_int("Selected_level"), 3) << "the first game's choice stays its own";
        first->set_int("unlockLevel", 5);
        EXPECT_TRUE(first->status().saving()) << "the first game saves as if it were alone";
        // A game that said at the start that it will not save has no unsaved changes to report,
        // although its Selected_level of 7 is lost.
        EXPECT_EQ(other.unsaved().changes, 0u) << "nothing was promised to be saved";
    }
    EXPECT_EQ(first->get_int("Selected_level"), 3);
}

TEST(GameStart, AGameAloneOnItsDataDirectorySavesAndLetsTheNextOneSave) {
    test::TempDir dir;
    // Each game ends with its round of the loop. The second round can save only if the first one
    // let go of the lock.
    for (int run = 0; run < 2; ++run) {
        auto game = create_in(dir);
        ASSERT_TRUE(game) << game.message();
        EXPECT_TRUE(game.value()->store_status().saving()) << "run " << run;
        // A temporary lock used as a probe; it is gone at the end of the statement.
        EXPECT_TRUE(DataDirLock(dir.path().string()).taken_elsewhere()) << "held while it runs";
    }
    EXPECT_FALSE(DataDirLock(dir.path().string()).taken_elsewhere()) << "let go when it ends";
}

TEST(GameStart, TheRemindersDoNotWriteAStoreThatIsNotToBeWritten) {
    // A newer game's store, with a reminders table of its own making or ours.
    const std::vector<const char*> newer = {
        "PRAGMA user_version = 99",
        "DROP TABLE notifications; CREATE TABLE notifications (id INTEGER, channel TEXT); PRAGMA user_version = 99",
    };
    for (const char* sql : newer) {
        SCOPED_TRACE(sql);
        test::TempDir dir;
        const fs::path file = dir.path() / "prefs.sqlite3";
        {
            // This first run creates the store and its tables, which the second SQL text needs, as
            // it drops the notifications table. The scope closes the game before the file is
            // changed.
            auto created = create_in(dir);
            ASSERT_TRUE(created) << created.message();
        }
        run_sql(file, sql);
        // Taken after the SQL and with no game open, so any difference later comes from the second
        // game.
        const std::string before = test::read_bytes(file);
        {
            auto created = create_in(dir);
            ASSERT_TRUE(created) << created.message();
            SqliteNotificationStore* reminders = created.value()->notifications();
            ASSERT_NE(reminders, nullptr);
            NotificationRequest r;
            r.id = 1234;
            r.delay_seconds = 3600;
            // The refusal has to be heard: submit throws instead of dropping the reminder
            // silently.
            EXPECT_THROW(reminders->submit(r), std::runtime_error);
        }
        // Compared after the game has closed, so the start, the refused reminder and the shutdown
        // are all covered.
        EXPECT_EQ(test::read_bytes(file), before);
    }
}

TEST(GameStart, AStartUpFailureCarriesItsCauseAndExitStatus) {
    test::TempDir dir;
    // A directory under the store's name cannot be opened as a database, so the start fails
    // whatever rights the test runs with.
    fs::create_directory(dir.path() / "prefs.sqlite3");
    const auto created = create_in(dir);
    ASSERT_FALSE(created);
    EXPECT_EQ(created.failure().status, 2);
    EXPECT_EQ(created.message(), "cannot use the preference store " + (dir.path() / "prefs.sqlite3").string() +
                                     ": it is a directory, not a file (move it away to start a fresh store)");
}

TEST(GameStart, AnalyticsErrorsGoThroughTheAdServicesTaggedLog) {
    test::TempDir dir;
    // The same trick on the analytics file, but here the game must still start: a log that cannot
    // be written is no reason to refuse play.
    fs::create_directory(dir.path() / "analytics.jsonl");
    auto created = create_in(dir);
    ASSERT_TRUE(created) << created.message();
    // Drops the lines from the start, so the one found below comes from this event.
    DebugLog::instance().clear();
    ASSERT_NE(services().analytics, nullptr);
    services().analytics->log_design_event("levelstarted1");
    EXPECT_TRUE(DebugLog::instance().contains("[AdsUtility] Analytics: Error in Analytics: cannot open"));
}

}  // namespace
}  // namespace rh
