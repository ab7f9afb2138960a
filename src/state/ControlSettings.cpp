/*
 * Keeps the look settings and the actions' keyboard keys in step between memory, the live Input
 * bindings and the preference store. A look setter changes look and the store together. For keys,
 * load_keys first notes each action's shipped key in defaults_, and the store holds only the
 * differences from those, so load_keys must run before rebind or reset_keys. The current keys are
 * not cached here: key_of asks Input each time, and store_keys writes down what it finds there.
 */
#include "state/ControlSettings.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/Input.hpp"
#include "platform/Log.hpp"

namespace rh {

LookSettings ControlSettings::look;

namespace {

// A slider can hand over any number; the setting keeps to its key's range.
float in_range(const FloatPref& key, float value) {
    // Clamping alone would let NaN through, so NaN and the infinities give the default instead.
    // For mouseLook, 9 becomes 5, 0 becomes 0.1 and NaN becomes 1.
    return std::isfinite(value) ? std::clamp(value, key.min, key.max) : key.absent;
}

}  // namespace

void ControlSettings::load(const GamePrefs& prefs) {
    look.mouse = prefs.get(ControlPrefKeys::mouseLook);
    look.stick = prefs.get(ControlPrefKeys::stickLook);
    look.invert = prefs.get(ControlPrefKeys::invertLook) != 0;
}

void ControlSettings::set_mouse_look(GamePrefs& prefs, float factor) {
    look.mouse = in_range(ControlPrefKeys::mouseLook, factor);
    prefs.set(ControlPrefKeys::mouseLook, look.mouse);
}

void ControlSettings::set_stick_look(GamePrefs& prefs, float factor) {
    look.stick = in_range(ControlPrefKeys::stickLook, factor);
    prefs.set(ControlPrefKeys::stickLook, look.stick);
}

void ControlSettings::set_invert_look(GamePrefs& prefs, bool invert) {
    look.invert = invert;
    prefs.set(ControlPrefKeys::invertLook, invert ? 1 : 0);
}

// Input's bindings and the store are left alone. With defaults_ empty, load_keys must run again
// before a key is rebound, or store_keys would count every bound action as changed.
void ControlSettings::reset_statics() {
    look = LookSettings{};
    for (std::string& d : defaults_) d.clear();
}

std::array<std::string, kKeyActions.size()> ControlSettings::defaults_;

namespace {

constexpr char kPairs = '|';
constexpr char kIs = '=';

// The back key leaves dialogs and pauses; it is nobody's to take.
bool reserved(std::string_view key) { return key == "escape" || key == "back"; }

const KeyAction* action_of(std::string_view button) {
    for (const KeyAction& a : kKeyActions) {
        if (a.button == button) return &a;
    }
    return nullptr;
}

// An action's keys with its keyboard key replaced (the mouse's and a pad's stay).
std::vector<std::string> with_key(std::string_view button, std::string_view key) {
    std::vector<std::string> keys;
    // The new key takes the first keyboard key's place and further keyboard keys are dropped: w, a
    // pad button and e, given q, become q and the pad button. An empty key leaves just the keys
    // that aren't the keyboard's.
    bool placed = false;
    for (std::string& k : Input::keys_of(button)) {
        if (!Input::is_keyboard_key(k)) {
            keys.push_back(std::move(k));
        } else if (!placed) {
            if (!key.empty()) keys.emplace_back(key);
            placed = true;
        }
    }
    if (!placed && !key.empty()) keys.insert(keys.begin(), std::string(key));
    return keys;
}

// Every named button that holds the key, other than the actions the settings rebind.
std::string fixed_holder(std::string_view key) {
    static constexpr std::string_view kFixed[] = {"Fire",
                                                  "Zoom",
                                                  "Select Weapon 1",
                                                  "Select Weapon 2",
                                                  "Select Weapon 3",
                                                  "Select Weapon 4",
                                                  "Select Weapon 5",
                                                  "Select Weapon 6",
                                                  "Select Weapon 7",
                                                  "Select Weapon 8",
                                                  "Select Weapon 9",
                                                  "Select Weapon 0"};
    for (std::string_view button : kFixed) {
        for (const std::string& k : Input::keys_of(button)) {
            if (k == key) return std::string(button);
        }
    }
    return {};
}

}  // namespace

std::string ControlSettings::key_of(std::string_view button) {
    // The first keyboard key in the list counts as the action's key; mouse and pad entries are
    // passed over.
    for (std::string& k : Input::keys_of(button)) {
        if (Input::is_keyboard_key(k)) return k;
    }
    return {};
}

void ControlSettings::load_keys(const GamePrefs& prefs) {
    // Must come before the set_keys calls below: once stored keys are applied, this would take the
    // player's keys for the shipped ones.
    for (std::size_t i = 0; i < kKeyActions.size(); ++i) defaults_[i] = key_of(kKeyActions[i].button);
    // The stored pairs over the shipped keys, each one checked; swaps come back whole.
    std::array<std::string, kKeyActions.size()> keys = defaults_;
    std::array<std::string, kKeyActions.size()> stored_as{};  // the pair an action's key came from
    const std::string stored = prefs.get(ControlPrefKeys::keys);
    auto refuse = [](std::string_view pair) {
        log_line("prefs: " + std::string(ControlPrefKeys::keys.name) + " holds \"" + std::string(pair) +
                 "\", which no action can take; it keeps input.toml's key");
    };
    std::size_t at = 0;
    while (at < stored.size()) {
        std::size_t end = stored.find(kPairs, at);
        if (end == std::string::npos) end = stored.size();
        const std::string_view pair = std::string_view(stored).substr(at, end - at);
        // Steps over the separator; after the last pair this is past the end, which stops the
        // loop.
        at = end + 1;
        // The first '=' splits the pair, so "Jump==" names the button Jump and the key "=".
        const std::size_t is = pair.find(kIs);
        const std::string_view button = is == std::string_view::npos ? pair : pair.substr(0, is);
        const std::string_view key = is == std::string_view::npos ? std::string_view{} : pair.substr(is + 1);
        const KeyAction* action = action_of(button);
        if (action == nullptr || !Input::is_keyboard_key(key) || reserved(key) || !fixed_holder(key).empty()) {
            refuse(pair);
            continue;
        }
        // The action points into kKeyActions, so its distance from the start is the index that
        // keys, stored_as and defaults_ share.
        const auto i = static_cast<std::size_t>(action - kKeyActions.data());
        // A button named twice keeps its last usable pair.
        keys[i] = std::string(key);
        stored_as[i] = std::string(pair);
    }
    // Never two actions on one key: a stored key another action also has goes back to the shipped one.
    for (bool clash = true; clash;) {
        clash = false;
        for (std::size_t i = 0; i < keys.size() && !clash; ++i) {
            for (std::size_t j = 0; j < keys.size() && !clash; ++j) {
                // Only an action with a stored pair gives way, so two actions shipped on one key
                // stay as they are. When two stored pairs want the same key, the action earlier in
                // kKeyActions loses it.
                if (i == j || keys[i].empty() || keys[i] != keys[j] || stored_as[i].empty()) continue;
                refuse(stored_as[i]);
                keys[i] = defaults_[i];
                stored_as[i].clear();
                clash = true;
            }
        }
    }
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (keys[i] != defaults_[i]) Input::set_keys(kKeyActions[i].button, with_key(kKeyActions[i].button, keys[i]));
    }
}

Rebinding ControlSettings::rebind(GamePrefs& prefs, std::string_view button, std::string_view key) {
    Rebinding r;
    const KeyAction* action = action_of(button);
    if (action == nullptr || !Input::is_keyboard_key(key)) return r;
    const std::string label = Input::key_label(key);
    // Read before any binding changes: the messages name it, and a swap hands it to the other
    // action.
    const std::string old = key_of(button);
    if (old == key) {
        r.text = std::string(action->label) + " stays on " + label;
        return r;
    }
    if (reserved(key)) {
        r.outcome = Rebinding::Outcome::Refused;
        r.text = label + " is the back key; " + std::string(action->label) + " stays on " + Input::key_label(old);
        return r;
    }
    if (const std::string holder = fixed_holder(key); !holder.empty()) {
        r.outcome = Rebinding::Outcome::Refused;
        r.other = holder;
        r.text =
            label + " is kept for " + holder + "; " + std::string(action->label) + " stays on " + Input::key_label(old);
        return r;
    }
    r.outcome = Rebinding::Outcome::Bound;
    r.text = std::string(action->label) + " is on " + label;
    // Never two actions on one key: the one that had it takes this action's old key.
    for (const KeyAction& other : kKeyActions) {
        // With Forward on w and Back on s, choosing s for Forward gives Back w here, then Forward
        // takes s below. If the action had no key, the other one ends with no keyboard key.
        if (other.button == button || key_of(other.button) != key) continue;
        Input::set_keys(other.button, with_key(other.button, old));
        r.outcome = Rebinding::Outcome::Swapped;
        r.other = std::string(other.button);
        r.text += "; " + std::string(other.label) + " moves to " + (old.empty() ? "no key" : Input::key_label(old));
    }
    Input::set_keys(button, with_key(button, key));
    // Runs after both sides of a swap are set, since it reads the keys back from Input.
    store_keys(prefs);
    return r;
}

void ControlSettings::reset_keys(GamePrefs& prefs) {
    for (std::size_t i = 0; i < kKeyActions.size(); ++i) {
        Input::set_keys(kKeyActions[i].button, with_key(kKeyActions[i].button, defaults_[i]));
    }
    prefs.erase(ControlPrefKeys::keys);
}

void ControlSettings::store_keys(GamePrefs& prefs) {
    std::string pairs;
    for (std::size_t i = 0; i < kKeyActions.size(); ++i) {
        const std::string now = key_of(kKeyActions[i].button);
        // Shipped keys are not stored, so an action the player never changed follows input.toml if
        // that file changes.
        if (now == defaults_[i]) continue;
        if (!pairs.empty()) pairs += kPairs;
        pairs += std::string(kKeyActions[i].button) + kIs + now;
    }
    // With nothing changed the entry is removed, the same state reset_keys leaves.
    if (pairs.empty()) {
        prefs.erase(ControlPrefKeys::keys);
    } else {
        prefs.set(ControlPrefKeys::keys, pairs);
    }
}

}  // namespace rh
