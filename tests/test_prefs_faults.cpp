// The store under faults that say nothing about the file: a full disk, a read-only file, a
// store from a newer game, a trigger, odd things at the store's path. Progress is never
// moved aside or rewritten for them, and the store says once that it is not saving.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "engine/DebugLog.hpp"
#include "engine/SqlitePrefStore.hpp"
#include "support/FaultyVfs.hpp"
#include "support/StoreFiles.hpp"
#include "support/TestSupport.hpp"

namespace rh {
namespace {

namespace fs = std::filesystem;

using test::read_bytes;
using test::run_sql;

// The match is on ".corrupt-" anywhere in a name, so a moved -wal or -shm counts as well as the
// database. Only the folder itself is searched, not its subfolders.
bool any_moved_aside(const fs::path& dir) {
    for (const auto& entry : fs::directory_iterator(dir)) {
        if (entry.path().filename().string().find(".corrupt-") != std::string::npos) return true;
    }
    return false;
}

// A store holding some progress, closed.
void make_progress(const fs::path& file) {
    // The store is a local, so it closes when this returns and callers may read the file's bytes
    // straight after. A failed ASSERT leaves only this helper; the calling test goes on.
    auto store = test::open_store(file);
    ASSERT_TRUE(store);
    store->set_int("unlockLevel", 5);
    store->set_float("savedVolume", 0.5f);
    store->set_string("Coming_From_GP", "Yes");
}

// 0.5 has an exact binary form, so the float can be compared with EXPECT_EQ after its trip through
// the database. The getters are called without a fallback, so these values must come from the
// store.
void expect_progress(PrefStore& store) {
    EXPECT_EQ(store.get_int("unlockLevel"), 5);
    EXPECT_EQ(store.get_float("savedVolume"), 0.5f);
    EXPECT_EQ(store.get_string("Coming_From_GP"), "Yes");
}

// The store finds the faulty file layer by its registered name, so a FaultyVfs must be alive
// before this is called; the fixture's vfs_ serves for that. GoogleTest's ASSERT macros need a
// void function, so failure is noted with EXPECT and null is returned for the caller to assert on.
std::unique_ptr<SqlitePrefStore> open_faulty(const fs::path& file) {
    auto opened = SqlitePrefStore::open(file, PrefStoreOptions{test::FaultyVfs::kName});
    EXPECT_TRUE(opened) << (opened ? "" : opened.message());
    return opened ? opened.take() : nullptr;
}

class PrefStoreFaults : public ::testing::Test {
protected:
    // The log is one object for the whole process. Without the clearing, a line left by an earlier
    // test could satisfy a contains() check here.
    void SetUp() override { DebugLog::instance().clear(); }
    // Members are built in the order declared and file_ is made from dir_, so dir_ has to stay
    // first. Stores opened in test bodies are locals and close before any of these members go.
    test::TempDir dir_;
    fs::path file_ = dir_.path() / "prefs.sqlite3";
    test::FaultyVfs vfs_;
};

TEST_F(PrefStoreFaults, AFullDiskKeepsTheStoreAndPlaysWithItsValues) {
    make_progress(file_);
    // The bytes are taken after make_progress has closed its store and before the faulty open, so
    // the later comparison covers everything the open and the refused writes might do.
    const std::string before = read_bytes(file_);
    vfs_.set_disk_full(true);

    auto store = open_faulty(file_);
    ASSERT_TRUE(store);
    EXPECT_FALSE(any_moved_aside(dir_.path()));
    // Status and log carry different texts: the player gets a plain sentence, while the numeric
    // SQLite code goes to the log only.
    EXPECT_EQ(store->status().state, PrefStoreState::Unsaved);
    EXPECT_EQ(store->status().problem, "Progress cannot be saved: the disk is full.");
    EXPECT_TRUE(DebugLog::instance().contains("code 4874")) << "the log names SQLite's own reason";
    expect_progress(*store);

    // Play goes on with what was earned, and every write tries the disk again.
    store->set_int("unlockLevel", 6);
    store->delete_key("Coming_From_GP");
    EXPECT_EQ(store->get_int("unlockLevel"), 6);
    EXPECT_FALSE(store->has_key("Coming_From_GP"));
    // The count is of changed keys, and a deletion is a pending change like any other: one for
    // unlockLevel set to 6, one for Coming_From_GP removed.
    EXPECT_EQ(store->unsaved_count(), 2u);
    EXPECT_EQ(read_bytes(file_), before);

    vfs_.set_disk_full(false);
    // This writes a third key, yet the count falls from 2 to 0, so a write that succeeds must
    // carry the held changes with it.
    store->set_int("Selected_level", 2);
    EXPECT_EQ(store->status().state, PrefStoreState::Writable);
    EXPECT_EQ(store->unsaved_count(), 0u);
    store.reset();

    // Opened again after the first store is gone, so the values can come only from the file. The
    // deletion is checked too: a flush that saved values but forgot removals would bring
    // Coming_From_GP back.
    auto reopened = test::open_store(file_);
    ASSERT_TRUE(reopened);
    EXPECT_EQ(reopened->get_int("unlockLevel"), 6);
    EXPECT_EQ(reopened->get_int("Selected_level"), 2);
    EXPECT_FALSE(reopened->has_key("Coming_From_GP"));
}

TEST_F(PrefStoreFaults, ADiskFillingDuringPlayIsReportedOnceAndHealsItself) {
    auto store = open_faulty(file_);
    ASSERT_TRUE(store);
    std::vector<PrefStoreStatus> changes;
    // The listener is added after opening, and the first good write must not call it: it hears
    // changes of state, not writes.
    store->on_status_change([&](const PrefStoreStatus& s) { changes.push_back(s); });
    store->set_int("unlockLevel", 2);
    EXPECT_TRUE(changes.empty());

    vfs_.set_disk_full(true);
    // Four levels and then the volume make five refused writes, but the state goes from Writable
    // to Unsaved just once, so one entry is expected. Memory holds the last level, 6.
    for (int level = 3; level <= 6; ++level) store->set_int("unlockLevel", level);
    store->set_float("savedVolume", 0.25f);
    ASSERT_EQ(changes.size(), 1u) << "said once, not once per write";
    EXPECT_EQ(changes[0].state, PrefStoreState::Unsaved);
    EXPECT_EQ(changes[0].problem, "Progress cannot be saved: the disk is full.");
    EXPECT_EQ(store->get_int("unlockLevel"), 6);

    vfs_.set_disk_full(false);
    store->set_int("rateDialoug_show", 1);
    // The second entry is the way back to saving. Both held keys, unlockLevel and savedVolume,
    // must have gone to disk with this unrelated write, as the reopened store shows below.
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_TRUE(changes[1].saving());
    store.reset();
    auto reopened = test::open_store(file_);
    ASSERT_TRUE(reopened);
    EXPECT_EQ(reopened->get_int("unlockLevel"), 6);
    EXPECT_EQ(reopened->get_float("savedVolume"), 0.25f);
    EXPECT_EQ(reopened->get_int("rateDialoug_show"), 1);
}

TEST_F(PrefStoreFaults, AFreshInstallOnAFullDiskPlaysAndSavesOnceThereIsRoom) {
    // The disk is full before any store exists here, so there is no earlier progress to read and
    // the fallback 1 is what get_int must give until a level is set.
    vfs_.set_disk_full(true);
    auto store = open_faulty(file_);
    ASSERT_TRUE(store);
    EXPECT_EQ(store->status().state, PrefStoreState::Unsaved);
    EXPECT_EQ(store->get_int("unlockLevel", 1), 1);
    store->set_int("unlockLevel", 2);
    EXPECT_EQ(store->get_int("unlockLevel", 1), 2);
    vfs_.set_disk_full(false);
    store->set_int("Selected_level", 2);
    EXPECT_TRUE(store->status().saving());
    store.reset();
    auto reopened = test::open_store(file_);
    ASSERT_TRUE(reopened);
    EXPECT_EQ(reopened->get_int("unlockLevel"), 2);
}

TEST_F(PrefStoreFaults, UnsavedChangesAreTriedOnceMoreOnClose) {
    auto store = open_faulty(file_);
    ASSERT_TRUE(store);
    vfs_.set_disk_full(true);
    store->set_int("unlockLevel", 4);
    // There is room again, but no write follows that could carry the held level along. Only
    // closing the store in reset() is left to save it.
    vfs_.set_disk_full(false);
    store.reset();
    auto reopened = test::open_store(file_);
    ASSERT_TRUE(reopened);
    EXPECT_EQ(reopened->get_int("unlockLevel"), 4);
}

// One way of making a store that may be read but not written. The maker gets both the file and the
// fault layer, because a case may change either; state and problem are what the opened store must
// report.
struct NeverWritten {
    const char* what;
    std::function<void(const fs::path&, test::FaultyVfs&)> make;
    PrefStoreState state;
    const char* problem;
};

TEST_F(PrefStoreFaults, StoresThatMustNotBeWrittenArePlayedWithAndLeftAsTheyAre) {
    const std::vector<NeverWritten> cases = {
        {"read-only file", [](const fs::path&, test::FaultyVfs& vfs) { vfs.set_read_only(true); },
         PrefStoreState::ReadOnly, "Progress will not be saved: save is read-only."},
        {"store of a newer game", [](const fs::path& f, test::FaultyVfs&) { run_sql(f, "PRAGMA user_version = 99"); },
         PrefStoreState::Newer, "Progress will not be saved: save from a newer game."},
    };
    for (const NeverWritten& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case has its own directory, so files left by one cannot be taken for the work of
        // the next. The fault layer, by contrast, is the fixture's and is shared.
        test::TempDir dir;
        const fs::path file = dir.path() / "prefs.sqlite3";
        make_progress(file);
        // The order matters: progress is written while the file can still be written, then the
        // case is applied, and only then are the bytes taken, since setting user_version changes
        // the file itself.
        c.make(file, vfs_);
        const std::string before = read_bytes(file);
        {
            auto store = open_faulty(file);
            ASSERT_TRUE(store);
            EXPECT_EQ(store->status().state, c.state);
            EXPECT_EQ(store->status().problem, c.problem);
            expect_progress(*store);
            // The session's changes hold until quit; none reaches the file.
            store->set_int("unlockLevel", 7);
            store->delete_key("savedVolume");
            EXPECT_EQ(store->get_int("unlockLevel"), 7);
            EXPECT_FALSE(store->has_key("savedVolume"));
        }
        // vfs_ outlives this turn of the loop. Left read-only, it would make the next case meet
        // the wrong fault.
        vfs_.set_read_only(false);
        // The store has closed by now, so a write made only on closing would show here as well.
        EXPECT_EQ(read_bytes(file), before);
        EXPECT_FALSE(any_moved_aside(dir.path()));
        // Changes in WAL mode can sit in the -wal file while the main file stays the same, so
        // equal bytes alone prove too little. A missing or empty WAL passes.
        EXPECT_FALSE(fs::exists(file.string() + "-wal") && fs::file_size(file.string() + "-wal") > 0);
    }
}

TEST_F(PrefStoreFaults, ANewerStoreWhoseTableWeCannotReadIsLeftAlone) {
    // The file carries a later version and columns this store does not use. The version must be
    // judged before the shape: the next test has the same application id with no version set, and
    // there the odd table is moved aside.
    run_sql(file_,
            "CREATE TABLE prefs(name TEXT PRIMARY KEY, json TEXT); INSERT INTO prefs VALUES('unlockLevel', '{}');"
            "PRAGMA application_id = 1380337748; PRAGMA user_version = 2;");
    const std::string before = read_bytes(file_);
    auto store = test::open_store(file_);
    ASSERT_TRUE(store);
    EXPECT_EQ(store->status().state, PrefStoreState::Newer);
    // A row for unlockLevel exists but cannot be read, so the fallback comes back. The level set
    // next lives in memory alone, as the unchanged bytes show.
    EXPECT_EQ(store->get_int("unlockLevel", 1), 1);
    store->set_int("unlockLevel", 3);
    EXPECT_EQ(store->get_int("unlockLevel", 1), 3);
    store.reset();
    EXPECT_EQ(read_bytes(file_), before);
    EXPECT_FALSE(any_moved_aside(dir_.path()));
}

TEST_F(PrefStoreFaults, ATableOfAnotherShapeIsMovedAsideWithSqlitesReason) {
    run_sql(file_, "CREATE TABLE prefs(name TEXT, data BLOB); PRAGMA application_id = 1380337748;");
    auto store = test::open_store(file_);
    ASSERT_TRUE(store);
    EXPECT_TRUE(any_moved_aside(dir_.path()));
    EXPECT_TRUE(DebugLog::instance().contains("has a prefs table of another shape: no such column"));
    // "not an error" is SQLite's text for success. It would turn up if the message were fetched
    // after a later call had already replaced the failure.
    EXPECT_FALSE(DebugLog::instance().contains("not an error"));
}

TEST_F(PrefStoreFaults, ATriggerInOurStoreIsDroppedAndWritesAreSaved) {
    make_progress(file_);
    // The first trigger's name holds spaces and quotes: in SQL a quote inside a quoted name is
    // doubled, so it is read as no "writes". Dropping it works only if the name is quoted again in
    // the same way.
    run_sql(file_,
            "CREATE TRIGGER \"no \"\"writes\"\"\" BEFORE INSERT ON prefs BEGIN SELECT RAISE(ABORT, 'no'); END;"
            "CREATE TRIGGER no_updates BEFORE UPDATE ON prefs BEGIN SELECT RAISE(ABORT, 'no'); END;");
    {
        auto store = test::open_store(file_);
        ASSERT_TRUE(store);
        EXPECT_TRUE(DebugLog::instance().contains("had a trigger on its prefs table (no \"writes\")"));
        expect_progress(*store);
        // unlockLevel already has a row and Selected_level has none, so between them these writes
        // would run into both the update trigger and the insert trigger if either were left.
        store->set_int("unlockLevel", 6);
        store->set_int("Selected_level", 3);
        EXPECT_TRUE(store->status().saving());
    }
    auto reopened = test::open_store(file_);
    ASSERT_TRUE(reopened);
    EXPECT_EQ(reopened->get_int("unlockLevel"), 6);
    EXPECT_EQ(reopened->get_int("Selected_level"), 3);
}

TEST_F(PrefStoreFaults, WritesRefusedWhilePlayingAreReportedToThePlayer) {
    auto store = test::open_store(file_);
    ASSERT_TRUE(store);
    store->set_int("unlockLevel", 2);
    // Added while the store is open, so the clean-up done on opening does not see it. It fires on
    // updates only, which is why unlockLevel was given a row first.
    run_sql(file_, "CREATE TRIGGER t BEFORE UPDATE ON prefs BEGIN SELECT RAISE(ABORT, 'refused'); END;");
    store->set_int("unlockLevel", 3);
    EXPECT_EQ(store->status().state, PrefStoreState::Unsaved);
    EXPECT_EQ(store->status().problem, "Progress cannot be saved: writes are refused.");
    EXPECT_TRUE(DebugLog::instance().contains("cannot save 'unlockLevel': refused"));
    EXPECT_EQ(store->get_int("unlockLevel"), 3);
}

TEST_F(PrefStoreFaults, AKeyTheStoreRefusesHoldsBackNoOtherKey) {
    auto store = test::open_store(file_);
    ASSERT_TRUE(store);
    // The WHEN clause refuses one key and lets others through. The refused key is written first,
    // so the later keys succeed only if its failure does not block them.
    run_sql(file_,
            "CREATE TRIGGER t BEFORE INSERT ON prefs WHEN NEW.key = 'ChartBoastPart' "
            "BEGIN SELECT RAISE(ABORT, 'refused'); END;");
    store->set_int("ChartBoastPart", 1);
    store->set_int("unlockLevel", 4);
    store->set_int("Selected_level", 4);
    EXPECT_EQ(store->status().state, PrefStoreState::Unsaved);
    // One refused key keeps the whole store Unsaved even though the other two are on disk.
    // saved_value tells the two apart: it gives what was saved, while get_int also sees what is
    // held in memory.
    EXPECT_EQ(store->unsaved_count(), 1u);
    EXPECT_EQ(store->saved_value("unlockLevel"), PrefValue(4));
    EXPECT_EQ(store->saved_value("ChartBoastPart"), std::nullopt);
    EXPECT_EQ(store->get_int("ChartBoastPart"), 1) << "held in memory, read back from there";
    store.reset();
    auto reopened = test::open_store(file_);
    ASSERT_TRUE(reopened);
    EXPECT_EQ(reopened->get_int("unlockLevel"), 4);
    EXPECT_EQ(reopened->get_int("Selected_level"), 4);
}

// A thing at the store's path that is not a file to open. says is the part of the message that
// must name it; for the symbolic link it stops before the target, which differs from run to run.
struct BadPath {
    const char* what;
    std::function<void(const fs::path&)> make;
    const char* says;
};

TEST_F(PrefStoreFaults, ThingsThatAreNoStoreAreNamedAndNeverTouched) {
    const std::vector<BadPath> cases = {
        {"directory", [](const fs::path& f) { fs::create_directory(f); }, "it is a directory, not a file"},
        {"dangling symlink",
         [](const fs::path& f) { fs::create_symlink(f.parent_path() / "unplugged" / "prefs.sqlite3", f); },
         "it is a symbolic link to "},
        {"named pipe", [](const fs::path& f) { ASSERT_EQ(mkfifo(f.c_str(), 0600), 0); }, "it is not a regular file"},
    };
    for (const BadPath& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempDir dir;
        const fs::path file = dir.path() / "prefs.sqlite3";
        c.make(file);
        // The listing goes into subfolders, so a file created inside the directory of the first
        // case would show up as well as one made beside it.
        const auto listing = [&] {
            std::vector<std::string> names;
            for (const auto& e : fs::recursive_directory_iterator(dir.path())) names.push_back(e.path().string());
            return names;
        };
        const auto before = listing();
        const auto opened = SqlitePrefStore::open(file);
        ASSERT_FALSE(opened);
        EXPECT_NE(opened.message().find("cannot use the preference store " + file.string()), std::string::npos)
            << opened.message();
        EXPECT_NE(opened.message().find(c.says), std::string::npos) << opened.message();
        EXPECT_EQ(listing(), before);
        EXPECT_EQ(opened.failure().status, 2);
    }
}

TEST_F(PrefStoreFaults, APathTooLongForSqliteIsSaidToBeSo) {
    // Once such a store failed with "No such file or directory". At the longest path SQLite
    // takes, the store works; one byte more and the message says why it cannot.
    const std::size_t longest = 504;
    // The lengths 504, 505 and 544 test the last path that works, the first that does not, and one
    // well past the limit.
    for (const std::size_t length : {longest, longest + 1, longest + 40}) {
        SCOPED_TRACE(length);
        test::TempDir dir;
        // What is left for folders once the temporary directory and the 14 bytes of
        // "/prefs.sqlite3" are taken off. With a 30-byte directory and a length of 504 that is
        // 460. The sizes are unsigned, so the directory must be short enough not to wrap around.
        const std::size_t folder_bytes = length - dir.path().string().size() - std::string("/prefs.sqlite3").size();
        fs::path folder = dir.path();
        for (std::size_t left = folder_bytes; left > 0;) {
            // File systems commonly limit a single name to 255 bytes, so the length is spread over
            // several folders. From 460 bytes, four names of 100 letters take 101 each and leave
            // 56, which becomes a slash and 55 letters.
            const std::size_t part = std::min<std::size_t>(left, 101) - 1;  // "/" and up to a hundred letters
            folder /= std::string(part, 'd');
            left -= part + 1;
        }
        fs::create_directories(folder);
        const fs::path file = folder / "prefs.sqlite3";
        // Guards the arithmetic above: a path one byte off would test the wrong side of the limit.
        ASSERT_EQ(file.string().size(), length);
        const auto opened = SqlitePrefStore::open(file);
        if (length <= longest) {
            EXPECT_TRUE(opened) << opened.message();
            continue;
        }
        ASSERT_FALSE(opened);
        EXPECT_NE(opened.message().find("its path is " + std::to_string(length) +
                                        " bytes long, and SQLite opens files of at most 504"),
                  std::string::npos)
            << opened.message();
        EXPECT_FALSE(fs::exists(file));
    }
}

TEST_F(PrefStoreFaults, AStoreReachedThroughASymlinkIsUsed) {
    const fs::path real = dir_.path() / "elsewhere.sqlite3";
    make_progress(real);
    // The target exists here, unlike that of the dangling link refused earlier, so the link is
    // followed and its store both read and written.
    fs::create_symlink(real, file_);
    auto store = test::open_store(file_);
    ASSERT_TRUE(store);
    expect_progress(*store);
    EXPECT_TRUE(store->status().saving());
}

TEST_F(PrefStoreFaults, NumbersThatDoNotFitTheirTypeReadAsAbsentWithALogLine) {
    make_progress(file_);
    // 99999999999 is above the 32-bit maximum of 2147483647, and 1e300 is above the largest float,
    // about 3.4e38. Both must give the caller's fallback and not a cut-off or infinite value.
    run_sql(file_, "INSERT INTO prefs VALUES('big', 1, 99999999999); INSERT INTO prefs VALUES('huge', 2, 1e300);");
    auto store = test::open_store(file_);
    ASSERT_TRUE(store);
    EXPECT_EQ(store->get_int("big", -1), -1);
    EXPECT_TRUE(DebugLog::instance().contains("'big' holds 99999999999, which is not a 32-bit int"));
    EXPECT_EQ(store->get_float("huge", -1.0f), -1.0f);
    EXPECT_TRUE(DebugLog::instance().contains("'huge' holds"));
}

TEST_F(PrefStoreFaults, AReadOnlyFileInAReadOnlyDirectoryIsPlayedWith) {
    make_progress(file_);
    const std::string before = read_bytes(file_);
    chmod(file_.c_str(), 0444);
    // The directory is closed as well, because SQLite creates its journal or WAL files beside the
    // database and could otherwise still do so.
    chmod(dir_.path().c_str(), 0555);
    // 0: played with its values; anything else names what went wrong.
    const auto play = [&]() -> int {
        auto store = test::open_store(file_);
        if (!store) return 1;
        if (store->status().state != PrefStoreState::ReadOnly) return 2;
        if (store->get_int("unlockLevel") != 5 || store->get_string("Coming_From_GP") != "Yes") return 3;
        store->set_int("unlockLevel", 6);
        return store->get_int("unlockLevel") == 6 ? 0 : 4;
    };
    // Permission bits do not hold back root, so the check has to run as an ordinary user. play
    // reports through a number, and the EXPECT on it is made out here.
    const int result = test::as_ordinary_user(play);
    // The modes are put back before the checks, since files can be removed from a directory only
    // while it is writable, and the temporary directory has to be emptied later.
    chmod(dir_.path().c_str(), 0700);
    chmod(file_.c_str(), 0600);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(read_bytes(file_), before);
    EXPECT_FALSE(any_moved_aside(dir_.path()));
}

}  // namespace
}  // namespace rh
