/*
 * Applies each key's declared limits between the game and the raw store. Numbers are checked when
 * read, not when written: a set passes its value on unchanged. A GamePrefs holds just a reference
 * to its store, and game_prefs picks which store that is.
 */
#include "state/GamePrefs.hpp"

#include <algorithm>
#include <cstdio>

#include "platform/Log.hpp"
#include "platform/Services.hpp"

namespace rh {

namespace {

std::string number_text(float value) {
    char text[32];
    // %g drops trailing zeros, so 5.0f is logged as 5, and even long results such as -1.17549e-38
    // fit the buffer.
    std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    return text;
}

std::string number_text(int value) { return std::to_string(value); }

template <typename Number>
void log_out_of_range(std::string_view key, Number stored, Number lowest, Number highest, Number used) {
    log_line("prefs: " + std::string(key) + " holds " + number_text(stored) + ", outside " + number_text(lowest) +
             " to " + number_text(highest) + "; playing with " + number_text(used));
}

}  // namespace

int GamePrefs::get(const IntPref& key) const {
    const int stored = store_.get_int(key.name, key.absent);
    if (stored >= key.min && stored <= key.max) return stored;
    // A stored unlockLevel of -3 is clamped to 1, but a ConsentValue of 7 gives its absent 0, not
    // the nearest end, 2.
    const int used = key.out_of_range == OutOfRange::Clamp ? std::clamp(stored, key.min, key.max) : key.absent;
    // The stored number is not corrected, so each later read logs it again until something writes
    // a new value.
    log_out_of_range(key.name, stored, key.min, key.max, used);
    return used;
}

float GamePrefs::get(const FloatPref& key) const {
    const float stored = store_.get_float(key.name, key.absent);
    if (stored >= key.min && stored <= key.max) return stored;
    const float used = std::clamp(stored, key.min, key.max);  // the store holds no NaN
    log_out_of_range(key.name, stored, key.min, key.max, used);
    return used;
}

PrefStoreStatus GamePrefs::status() const { return store_.status(); }

std::string GamePrefs::get(const StringPref& key) const { return store_.get_string(key.name, key.absent); }

void GamePrefs::set(const IntPref& key, int value) { store_.set_int(key.name, value); }

void GamePrefs::set(const FloatPref& key, float value) { store_.set_float(key.name, value); }

void GamePrefs::set(const StringPref& key, std::string_view value) { store_.set_string(key.name, value); }

namespace {

// Acts as a store in which every key is absent, so callers need no null check.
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
    // Static because the returned GamePrefs refers to it and must not outlive it.
    static EmptyStore empty;
    PrefStore* store = services().prefs;
    return GamePrefs(store != nullptr ? *store : empty);
}

}  // namespace rh
