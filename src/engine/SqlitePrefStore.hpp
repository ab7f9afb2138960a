#pragma once
// The preference store, kept in one SQLite file in the data directory. Each write is its own
// transaction, so whatever set_* has returned survives the process being killed.
#include <cstdint>
#include <filesystem>
#include <memory>

#include "platform/PrefStore.hpp"

namespace rh {

class SqlitePrefStore final : public PrefStore {
public:
    // Stamped into the file header so we can tell our database from anyone else's ('RFHT').
    static constexpr std::int32_t kApplicationId = 0x52464854;
    static constexpr int kSchemaVersion = 1;

    // Opens or creates the store. A file that is not a usable database of ours is renamed to
    // "<name>.corrupt-<unix time>" (with its -wal/-shm) and a fresh store takes its place.
    // Null only when no database can be created at all; the reason is logged.
    static std::unique_ptr<SqlitePrefStore> open(const std::filesystem::path& file);

    ~SqlitePrefStore() override;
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

    const std::filesystem::path& path() const { return path_; }

private:
    struct Connection;

    SqlitePrefStore(std::filesystem::path path, std::unique_ptr<Connection> connection);

    std::filesystem::path path_;
    std::unique_ptr<Connection> connection_;
};

}  // namespace rh
