/*
 * Judges a database's companion files from outside, by their presence, size and first bytes,
 * without opening a SQLite connection, and words the refusal for a live journal. Companion names
 * come from adding the suffix to the whole file name, so game.db gives game.db-journal.
 */
#include "engine/SqliteCompanions.hpp"

#include <array>
#include <fstream>
#include <system_error>

namespace rh {

namespace {

namespace fs = std::filesystem;

fs::path beside(const fs::path& db, const char* suffix) { return fs::path(db.string() + suffix); }

// A rollback journal starts with this while it is live; a finished one is deleted, truncated
// or has its header zeroed.
constexpr std::array<unsigned char, 8> kJournalMagic = {0xd9, 0xd5, 0x05, 0xf9, 0x20, 0xa1, 0x63, 0xd7};
constexpr std::uintmax_t kWalHeaderBytes = 32;

}  // namespace

bool hot_journal_beside(const fs::path& db) {
    std::ifstream in(beside(db, "-journal"), std::ios::binary);
    std::array<char, kJournalMagic.size()> head{};
    // A journal that is missing, unreadable or shorter than the eight bytes fails here and counts
    // as finished.
    if (!in.read(head.data(), static_cast<std::streamsize>(head.size()))) return false;
    for (std::size_t i = 0; i < head.size(); ++i) {
        if (static_cast<unsigned char>(head[i]) != kJournalMagic[i]) return false;
    }
    return true;
}

bool unread_wal_beside(const fs::path& db) {
    std::error_code ec;
    const std::uintmax_t wal = fs::file_size(beside(db, "-wal"), ec);
    // A missing -wal sets ec; one of at most 32 bytes has no room for a frame after its header, so
    // it holds no change.
    if (ec || wal <= kWalHeaderBytes) return false;
    return !fs::exists(beside(db, "-shm"), ec);
}

std::string unfinished_change_reason(const fs::path& db) {
    return "holds a change that was never finished (in " + beside(db, "-journal").filename().string() +
           "), and undoing it needs a disk that can be written; make " + db.parent_path().string() +
           " writable (or copy it to a disk that is) and start again";
}

}  // namespace rh
