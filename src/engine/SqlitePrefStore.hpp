#pragma once
// The preference store, kept in one SQLite file in the data directory. Each write is its own
// transaction, so whatever set_* has saved survives the process being killed.
//
// The player's progress is never thrown away: only a file SQLite calls no database or
// malformed, or one that fails our checks, is moved aside. A store that cannot be written
// (read-only, from a newer game, disk full) is played with as it stands; writes that cannot be
// saved are kept in memory, read back from there, and tried again on every later write.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/PrefStore.hpp"
#include "platform/Result.hpp"

namespace rh {

class SqlitePrefFile;

struct PrefStoreOptions {
    const char* vfs = nullptr;  // SQLite VFS by name; null for the default (tests inject faults here)
    bool in_use = false;        // another game holds the data directory: read it, never write it
};

class SqlitePrefStore final : public PrefStore {
public:
    // Stamped into the file header so we can tell our database from anyone else's ('RFHT').
    static constexpr std::int32_t kApplicationId = 0x52464854;
    static constexpr int kSchemaVersion = 1;

    // Opens or creates the store. A corrupt or foreign file is renamed to
    // "<name>.corrupt-<unix time>" (with its -wal/-shm) and a fresh store takes its place.
    // Fails, with the path and the cause, only when no store can be read at all; nothing is
    // changed on disk then.
    static Result<std::unique_ptr<SqlitePrefStore>> open(const std::filesystem::path& file,
                                                         const PrefStoreOptions& options = {});

    ~SqlitePrefStore() override;  // one last try at saving what is still unsaved
    SqlitePrefStore(const SqlitePrefStore&) = delete;
    SqlitePrefStore& operator=(const SqlitePrefStore&) = delete;

    int get_int(std::string_view key, int absent = 0) override;
    float get_float(std::string_view key, float absent = 0.0f) override;
    std::string get_string(std::string_view key, std::string_view absent = {}) override;

    void set_int(std::string_view key, int value) override;
    void set_float(std::string_view key, float value) override;
    void set_string(std::string_view key, std::string_view value) override;

    void delete_key(std::string_view key) override;
    bool has_key(std::string_view key) override;

    std::optional<PrefValue> get_raw(std::string_view key) override;

    PrefStoreStatus status() const override { return status_; }
    // Called after every change of status(), from the write that caused it.
    void on_status_change(std::function<void(const PrefStoreStatus&)> listener) { listener_ = std::move(listener); }
    // Writes held in memory because they could not be saved, by key.
    std::size_t unsaved_count() const { return pending_.size(); }
    std::vector<std::string> unsaved_keys() const;
    // Tries once more to save what is held (a store that must not be written is not tried);
    // what is still held after.
    std::size_t save_unsaved();
    // What the file itself holds for key, whatever is held in memory.
    std::optional<PrefValue> saved_value(std::string_view key);

    const std::filesystem::path& path() const { return path_; }

private:
    SqlitePrefStore(std::filesystem::path path, std::unique_ptr<SqlitePrefFile> file);

    // The pending value when there is one (empty optional inside: deleted), else none.
    const std::optional<PrefValue>* pending(std::string_view key) const;
    std::optional<PrefValue> lookup(std::string_view key);
    void put(std::string_view key, std::optional<PrefValue> value);
    void save_pending();
    void set_status(PrefStoreState state, std::string problem, const std::string& detail);

    std::filesystem::path path_;
    std::unique_ptr<SqlitePrefFile> file_;
    std::map<std::string, std::optional<PrefValue>, std::less<>> pending_;
    PrefStoreStatus status_;
    std::function<void(const PrefStoreStatus&)> listener_;
};

}  // namespace rh
