#pragma once
// The records and the catch log in the data directory's database, in tables of their own
// ("records": one row per level; "catch_log": one row per fish kind), never among the
// preference keys. A finished dive is one transaction: its level's row and its catches
// together, or nothing. A row that cannot be read (a wrong type, a value out of range, a kind
// the game does not know) is skipped with a log line and the rest is read; a table that is
// not ours is moved aside and a fresh one made. Opened read-only (beside a store the game must
// not write, and for listing) it changes nothing; the dives of this run are then kept in
// memory, as they are while the disk refuses them (full, failing), and saved with the next
// write that succeeds.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/Records.hpp"
#include "platform/Result.hpp"

namespace rh {

enum class RecordAccess { ReadWrite, ReadOnly };

class SqliteRecordStore final : public RecordStore {
public:
    // kinds: the fish kinds the game knows, in their order; a catch of any other is foreign.
    // vfs: an SQLite VFS by name, null for the default (tests make the disk fail there).
    static Result<std::unique_ptr<SqliteRecordStore>> open(const std::filesystem::path& file,
                                                           std::vector<std::string> kinds,
                                                           RecordAccess access = RecordAccess::ReadWrite,
                                                           const char* vfs = nullptr);
    ~SqliteRecordStore() override;  // one last try at saving what is still unsaved
    SqliteRecordStore(const SqliteRecordStore&) = delete;
    SqliteRecordStore& operator=(const SqliteRecordStore&) = delete;

    std::vector<LevelRecord> levels() override;
    std::vector<CatchRecord> catches() override;
    long long coins() override;
    NewBests record(const FinishedDive& dive) override;

    // Dives held in memory because they could not be saved (or the store is read-only).
    std::size_t unsaved_count() const { return pending_.size(); }

private:
    struct Connection;
    SqliteRecordStore(std::unique_ptr<Connection> connection, std::vector<std::string> kinds);
    std::vector<LevelRecord> stored_levels();
    std::vector<CatchRecord> stored_catches();
    bool save(const FinishedDive& dive);
    void save_pending();

    std::unique_ptr<Connection> connection_;
    std::vector<std::string> kinds_;
    std::vector<FinishedDive> pending_;
    bool told_unsaved_ = false;
};

// One dive added to a level's record and to the catch log (kept in kinds' order); what it
// bettered. The store and the memory it keeps for unsaved dives both add dives this way.
NewBests add_dive(LevelRecord& level, std::vector<CatchRecord>& log, const FinishedDive& dive,
                  const std::vector<std::string>& kinds);

// "level N: stars S, best T s left, accuracy A%", T in whole seconds and A in whole percent.
std::string describe(const LevelRecord& r);
// "bluetang: 12 speared, largest 0.62 m".
std::string describe(const CatchRecord& c);

}  // namespace rh
