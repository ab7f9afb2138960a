/*
 * Reads and writes typed preferences through a PrefStore. Each key carries its stored name and the
 * value to return when nothing is stored, so callers need no defaults of their own. game_prefs()
 * wraps the store of the running services, or an empty one when there is none.
 */
#include "level/GamePrefs.hpp"

#include "platform/Services.hpp"

namespace rh {

int GamePrefs::get(const IntPref& key) const { return store_.get_int(key.name, key.absent); }

float GamePrefs::get(const FloatPref& key) const { return store_.get_float(key.name, key.absent); }

std::string GamePrefs::get(const StringPref& key) const { return store_.get_string(key.name, key.absent); }

void GamePrefs::set(const IntPref& key, int value) { store_.set_int(key.name, value); }

void GamePrefs::set(const FloatPref& key, float value) { store_.set_float(key.name, value); }

void GamePrefs::set(const StringPref& key, std::string_view value) { store_.set_string(key.name, value); }

namespace {

// Answers each read with the caller's absent value and drops writes, so code that uses preferences
// runs unchanged without a store.
class EmptyStore final : public PrefStore {
public:
    int get_int(std::string_view, int absent) override { return absent; }
    float get_float(std::string_view, float absent) override { return absent; }
    std::string get_string(std::string_view, std::string_view absent) override { return std::string(absent); }
    void set_int(std::string_view, int) override {}
    void set_float(std::string_view, float) override {}
    void set_string(std::string_view, std::string_view) override {}
    void delete_key(std::string_view) override {}
    bool has_key(std::string_view) override { return false; }
    std::optional<PrefValue> get_raw(std::string_view) override { return std::nullopt; }
};

}  // namespace

GamePrefs game_prefs() {
    // Static, because the returned GamePrefs goes on referring to the store after this function
    // ends.
    static EmptyStore empty;
    PrefStore* store = services().prefs;
    return GamePrefs(store != nullptr ? *store : empty);
}

}  // namespace rh
