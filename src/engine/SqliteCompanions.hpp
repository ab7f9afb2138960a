#pragma once
// What the files SQLite keeps beside a database say when it can only be read as it stands
// (opened immutable, on a disk that cannot be written): changes it would then not see.
#include <filesystem>
#include <string>

namespace rh {

// "<db>-journal" holds a transaction that was never finished: the database file may hold
// its half-written pages, which only rolling back (a write) undoes.
bool hot_journal_beside(const std::filesystem::path& db);

// "<db>-wal" holds saved changes but "<db>-shm", without which they cannot be read, is missing.
bool unread_wal_beside(const std::filesystem::path& db);

// Why a database with a hot journal cannot be read on a disk that cannot be written
// ("holds a change that was never finished …").
std::string unfinished_change_reason(const std::filesystem::path& db);

}  // namespace rh
