#pragma once
// The game's only way into the preference store: reads and writes go through the keys in
// PrefKeys, a read of an absent key gives that key's own absent value, and a stored number
// outside its key's range is read clamped (or as absent, as the key says), with a log line.
#include <concepts>
#include <string>
#include <string_view>

#include "state/PrefKeys.hpp"
#include "platform/PrefStore.hpp"

namespace rh {

template <typename Key>
concept GamePrefKey = std::same_as<Key, IntPref> || std::same_as<Key, FloatPref> || std::same_as<Key, StringPref>;

class GamePrefs {
public:
    explicit GamePrefs(PrefStore& store) : store_(store) {}

    int get(const IntPref& key) const;
    float get(const FloatPref& key) const;
    std::string get(const StringPref& key) const;

    void set(const IntPref& key, int value);
    void set(const FloatPref& key, float value);
    void set(const StringPref& key, std::string_view value);

    // Whether progress is being saved, and the player's line when it is not (the menu shows it).
    PrefStoreStatus status() const;

    template <GamePrefKey Key>
    void erase(const Key& key) {
        store_.delete_key(key.name);
    }
    template <GamePrefKey Key>
    bool has(const Key& key) const {
        return store_.has_key(key.name);
    }

private:
    PrefStore& store_;
};

// The app's store; without one, a store that keeps nothing (reads give absent values).
GamePrefs game_prefs();

}  // namespace rh
