/*
 * Prints the player's records to stdout and returns an exit status. Both listings open the store
 * the same way and, if that fails, put the cause on stderr and return the failure's own status.
 * Otherwise they copy the records into a vector before printing. A missing database counts as
 * success with no records, so a new data directory still gets a listing.
 */
#include "app/RecordsListing.hpp"

#include <cstdio>
#include <filesystem>
#include <memory>

#include "app/Game.hpp"
#include "content/LevelData.hpp"
#include "services/SqliteRecordStore.hpp"

namespace rh {

namespace {

// The store read-only, or none when there is no database yet; a store that cannot be read
// says why on stderr (status 2).
Result<std::unique_ptr<SqliteRecordStore>> open_for_listing(const std::string& data_dir) {
    const std::filesystem::path file = std::filesystem::path(data_dir) / "prefs.sqlite3";
    std::error_code ec;
    // Success holding a null pointer: callers must test the pointer as well as the Result before
    // using the store.
    if (!std::filesystem::exists(file, ec)) return std::unique_ptr<SqliteRecordStore>();
    return SqliteRecordStore::open(file, fish_kind_names(), RecordAccess::ReadOnly);
}

int report(const Failure& failure) {
    std::fprintf(stderr, "reefhunt: %s\n", failure.message.c_str());
    return failure.status;
}

}  // namespace

int list_records(const std::string& data_dir) {
    auto store = open_for_listing(data_dir);
    if (!store) return report(store.failure());
    const std::vector<LevelRecord> levels = store.value() ? store.value()->levels() : std::vector<LevelRecord>{};
    // Starting from the shipped count gives unplayed levels a line too: with eight shipped and a
    // record for level 10, levels 1 to 10 are printed, 9 included.
    int last = static_cast<int>(kLevelCount);
    for (const LevelRecord& r : levels) last = std::max(last, r.level);
    long long coins = 0;
    for (int n = 1; n <= last; ++n) {
        const LevelRecord r = record_of(levels, n);
        coins += r.coins;
        std::printf("%s\n", describe(r).c_str());
    }
    std::printf("coins: %lld\n", coins);
    return 0;
}

int list_catch_log(const std::string& data_dir) {
    auto store = open_for_listing(data_dir);
    if (!store) return report(store.failure());
    const std::vector<CatchRecord> log = store.value() ? store.value()->catches() : std::vector<CatchRecord>{};
    if (log.empty()) {
        std::printf("no fish speared yet\n");
        return 0;
    }
    long long total = 0;
    for (const CatchRecord& c : log) {
        total += c.count;
        std::printf("%s\n", describe(c).c_str());
    }
    std::printf("total: %lld fish\n", total);
    return 0;
}

}  // namespace rh
