// Hostile inputs and failing machines met by the real binary: whatever happens, nothing the
// player earned is lost without their being told, nothing hangs, nothing crashes.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/BinaryRun.hpp"
#include "support/StoreFiles.hpp"
#include "support/TestSupport.hpp"

namespace rh {
namespace {

namespace fs = std::filesystem;

using test::BinaryRun;
using test::run_binary;

bool says(const BinaryRun& r, const std::string& text) { return r.output.find(text) != std::string::npos; }

TEST(BinaryFaults, ProgressTheStoreRefusesIsToldAndFailsTheRun) {
    // Our own table, with a constraint that refuses every level past the second.
    test::TempDir dir;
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

}  // namespace
}  // namespace rh
