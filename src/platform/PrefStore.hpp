#pragma once
// Persistent int / 32-bit float / string values by case-sensitive key.
// Every write is durable on its own; nothing needs to be saved or flushed.
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace rh {

using PrefValue = std::variant<int, float, std::string>;

// Whether what the game writes is kept. The game plays on in every state; only the
// player has to be told (once) that progress is not being saved.
enum class PrefStoreState {
    Writable,  // every write is saved
    ReadOnly,  // the file cannot be written: its values are played with, changes last until quit
    Newer,     // written by a newer version of the game: read, never rewritten
    Unsaved,   // writes are failing (disk full, I/O error): kept in memory and retried
};

struct PrefStoreStatus {
    PrefStoreState state = PrefStoreState::Writable;
    std::string problem;  // one line for the player; empty while Writable

    bool saving() const { return state == PrefStoreState::Writable; }
};

class PrefStore {
public:
    virtual ~PrefStore() = default;

    // A key stored with another type reads as absent.
    virtual int get_int(std::string_view key, int absent = 0) = 0;
    virtual float get_float(std::string_view key, float absent = 0.0f) = 0;
    virtual std::string get_string(std::string_view key, std::string_view absent = {}) = 0;

    virtual void set_int(std::string_view key, int value) = 0;
    // NaN and infinities are refused with a log line; the stored value stays.
    virtual void set_float(std::string_view key, float value) = 0;
    virtual void set_string(std::string_view key, std::string_view value) = 0;

    virtual void delete_key(std::string_view key) = 0;
    virtual bool has_key(std::string_view key) = 0;

    // The stored value with its own type, for tools and scenarios.
    virtual std::optional<PrefValue> get_raw(std::string_view key) = 0;

    virtual PrefStoreStatus status() const { return {}; }
};

}  // namespace rh
