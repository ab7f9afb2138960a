// Hostile inputs and failing machines met by the real binary: whatever happens, nothing the
// player earned is lost without their being told, nothing hangs, nothing crashes.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/BinaryRun.hpp"
#include "support/StoreFiles.hpp"
#include "support/TestSupport.hpp"

namespace rh {
namespace {

namespace fs = std::filesystem;

using test::BinaryRun;
using test::run_binary;

// Plain substring search, so a match anywhere in the captured output counts.
bool says(const BinaryRun& r, const std::string& text) { return r.output.find(text) != std::string::npos; }

// The bot keeps its progress in the running game, so it wins all 8 levels even though the store
// stopped taking unlocks early on. The run must then end with status 3 and name both the value it
// reached, 9, and the one the save still holds, 2.
TEST(BinaryFaults, ProgressTheStoreRefusesIsToldAndFailsTheRun) {
    // Our own table, with a constraint that refuses every level past the second.
    test::TempDir dir;
    // The table is made before the game starts, so the game opens a store that already carries the
    // constraint. The CHECK is true for any other key, and for unlockLevel it passes 2 and refuses
    // 3, so ordinary settings still save while progress gets stuck.
    test::run_sql(dir.path() / "prefs.sqlite3",
                  "PRAGMA application_id = 1380337748; PRAGMA user_version = 1; "
                  "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL COLLATE BINARY, type INTEGER NOT NULL, value, "
                  "CHECK (key <> 'unlockLevel' OR value < 3)) WITHOUT ROWID;");
    const BinaryRun r = run_binary("--headless --autoplay --data-dir " + dir.path().string());
    EXPECT_EQ(r.status, 3) << r.output;
    EXPECT_TRUE(says(r, "autoplay: total: 8 of 8 won")) << r.output;
    EXPECT_TRUE(says(r, "not saved, unlockLevel 9 among them (the save holds 2)")) << r.output;
    EXPECT_TRUE(says(r, "reefhunt: Progress cannot be saved: writes are refused.\n")) << r.output;
    EXPECT_TRUE(says(r, "reefhunt: progress was lost: ")) << r.output;
}

// Each case puts a different kind of non-file under the video names and expects the same outcome:
// a log line that names the kind, then the menu, then a normal exit.
TEST(BinaryFaults, ASplashVideoThatIsNoRegularFileIsSkippedWithALogLine) {
    // Every brand's name, so whichever the splash picks is this; a FIFO once hung start-up
    // in open(2) before the first frame.
    struct Case {
        const char* what;
        void (*make)(const fs::path& file);
        const char* says;
    };
    // The lambdas capture nothing, so they convert to the plain function pointer in Case.
    const Case cases[] = {
        {"a FIFO", [](const fs::path& f) { mkfifo(f.c_str(), 0644); }, "is a pipe, not a regular file"},
        {"a directory", [](const fs::path& f) { fs::create_directory(f); }, "is a directory, not a file"},
        {"a device", [](const fs::path& f) { fs::create_symlink("/dev/zero", f); }, "is a device, not a regular file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Fresh directories for each case, since the five names would already be taken by the
        // previous case's entries.
        test::TempDir videos, data;
        for (const char* brand : {"Brisk", "ORV", "Cobalt", "Lantern", "Mosk"}) {
            c.make(videos.path() / (std::string(brand) + ".mp4"));
        }
        const std::string script = (data.path() / "menu.scn").string();
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the script before the binary reads it.
        std::ofstream(script) << "wait-until scene Menu max 2\n";
        // The second argument sets the video directory and puts the run under timeout, so a
        // start-up that blocks is killed after 60 seconds and fails the status check instead of
        // hanging the test.
        const BinaryRun r =
            run_binary("--headless --verbose --data-dir " + (data.path() / "store").string() + " --script " + script,
                       "REEFHUNT_VIDEOS=" + videos.path().string() + " timeout -s KILL 60");
        EXPECT_EQ(r.status, 0) << r.output;
        EXPECT_TRUE(says(r, ".mp4 cannot be played: " + std::string(c.says))) << r.output;
        EXPECT_TRUE(says(r, "could not be played; opening the menu")) << r.output;
    }
}

// For each mode and signal the binary is started in the background, signalled once it is running,
// and then judged by how it ended and what it wrote.
TEST(BinaryFaults, QuitSignalsEndEveryModeThroughItsQuit) {
    // Started on the menu, whose consent screen says when the game's quit reaches it.
    test::TempDir dir;
    const std::string script = (dir.path() / "long.scn").string();
    {
        // The inner scope closes the stream, so the whole script is on disk before a process is
        // started on it.
        std::ofstream lines(script);
        for (int day = 0; day < 100; ++day) lines << "wait 86400\n";  // a menu day goes by in under a second
        lines << "expect scene Menu\n";
    }
    struct Case {
        const char* mode;
        std::vector<std::string> args;
        int status;
    };
    const Case cases[] = {
        {"play", {}, 0},
        {"scenario", {"--script", script}, 1},  // the line after the wait never ran
        {"autoplay", {"--autoplay"}, 0},
    };
    for (const Case& c : cases) {
        for (const int sig : {SIGTERM, SIGINT}) {
            SCOPED_TRACE(std::string(c.mode) + (sig == SIGTERM ? " SIGTERM" : " SIGINT"));
            // A directory of its own for each mode and signal, so no run finds the save or the
            // lock of another.
            const std::string data = (dir.path() / (std::string(c.mode) + std::to_string(sig))).string();
            const std::string output = data + ".out";
            std::vector<std::string> args = {"--headless", "--scene", "Menu", "--verbose", "--data-dir", data};
            args.insert(args.end(), c.args.begin(), c.args.end());
            const pid_t pid = test::spawn_binary(args, output);
            ASSERT_GT(pid, 0);
            // Polls for up to 10 seconds (2000 times 5 ms) until the process has its handler in
            // place. A signal sent earlier would take the default action and kill it, which is not
            // the path under test.
            for (int i = 0; i < 2000 && !test::catches_signal(pid, sig); ++i) usleep(5000);
            usleep(200000);  // into its frames
            kill(pid, sig);
            const BinaryRun r = test::wait_binary(pid, 30);
            std::ifstream in(output);
            const std::string out((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            // The process must have exited by itself: a zero here together with the expected
            // status tells a handled quit from a death by signal.
            EXPECT_EQ(r.signal, 0) << out;
            EXPECT_EQ(r.status, c.status) << out;
            if (std::string(c.mode) != "autoplay") {  // the bot is in a dive by then, without the consent screen
                EXPECT_NE(out.find("Consent Destroyed."), std::string::npos) << out;
            }
        }
    }
}

// Three runs share one directory: the first holds it, the second plays beside it, and the third,
// alone again, looks at what was really stored.
TEST(BinaryFaults, ASecondGameOnOneDataDirectoryIsToldAndKeepsItsChangesToItself) {
    test::TempDir dir;
    const std::string data = (dir.path() / "save").string();
    const std::string first_out = (dir.path() / "first.out").string();
    const pid_t first = test::spawn_binary({"--headless", "--data-dir", data}, first_out);
    ASSERT_GT(first, 0);
    for (int i = 0; i < 2000 && !test::catches_signal(first, SIGTERM); ++i) usleep(5000);
    usleep(300000);  // its store open and its lock held
    const std::string second = (dir.path() / "second.scn").string();
    // The script reads the preference back after setting it, so the second game must still honour
    // its own change while it runs, even though nothing reaches the store.
    std::ofstream(second) << "expect toast \"Progress will not be saved: another game is running on this save.\"\n"
                             "pref set Selected_level int 7\nexpect pref Selected_level 7\n";
    const BinaryRun r = run_binary("--headless --data-dir " + data + " --script " + second);
    // The first game is stopped before the results are checked, so it is not left running when a
    // check fails, and the next run finds the directory free.
    kill(first, SIGTERM);
    EXPECT_EQ(test::wait_binary(first, 30).status, 0);
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_TRUE(says(r, "reefhunt: Progress will not be saved: another game is running on this save.")) << r.output;
    const std::string after = (dir.path() / "after.scn").string();
    std::ofstream(after) << "expect pref Selected_level absent\n";
    // An absent key proves that the second game's 7 was never written, and the missing warning
    // proves that the first game's lock went with it.
    const BinaryRun alone = run_binary("--headless --data-dir " + data + " --script " + after);
    EXPECT_EQ(alone.status, 0) << alone.output;
    EXPECT_FALSE(says(alone, "another game is running")) << alone.output;
}

}  // namespace
}  // namespace rh
