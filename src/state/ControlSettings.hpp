#pragma once
// The player's own control settings: how fast the mouse and a controller's stick turn
// the view, whether vertical look is turned over, and the keyboard's keys of the
// actions a player may rebind. They are kept in the preference store under keys of the
// game's own platform layer, never under the design's ten keys, and read back at
// start-up; a stored value out of its range is clamped, a stored key that cannot be
// used is left out, each with a log line.
#include <array>
#include <string>
#include <string_view>

#include "state/GamePrefs.hpp"
#include "state/PrefKeys.hpp"

namespace rh {

class ControlPrefKeys {
public:
    ControlPrefKeys() = delete;

    // Factors on the shipped look speed: 1 is the default, a tenth is very slow, five very fast.
    static constexpr FloatPref mouseLook{"controls.mouseLook", 1.0f, 0.1f, 5.0f};
    static constexpr FloatPref stickLook{"controls.stickLook", 1.0f, 0.1f, 5.0f};
    static constexpr IntPref invertLook{"controls.invertLook", 0, 0, 1};
    // The keys rebound away from input.toml's, as "Button=key" pairs split by "|".
    static constexpr StringPref keys{"controls.keys", ""};
};

struct LookSettings {
    float mouse = ControlPrefKeys::mouseLook.absent;
    float stick = ControlPrefKeys::stickLook.absent;
    bool invert = false;  // the mouse pushed up (or the stick pushed forward) looks down
};

// A keyboard action the settings rebind: the named button the mapping reads, and how the
// settings dialog calls it.
struct KeyAction {
    std::string_view button;
    std::string_view label;
};

inline constexpr std::array<KeyAction, 21> kKeyActions = {{
    {"Forward", "Swim forward"},
    {"Back", "Swim back"},
    {"Left", "Swim left"},
    {"Right", "Swim right"},
    {"Sprint", "Sprint"},
    {"Jump", "Rise"},
    {"Crouch", "Dive"},
    {"Prone", "Lie flat"},
    {"Throw Grenade", "Throw a net"},
    {"Melee Attack", "Knife"},
    {"Lean Left", "Lean left"},
    {"Lean Right", "Lean right"},
    {"Toggle Flashlight", "Lamp"},
    {"Bullet Time", "Hold breath"},
    {"Holster Weapon", "Holster"},
    {"Toggle Deadzone Aiming", "Free aim"},
    {"Select Previous Weapon", "Previous weapon"},
    {"Select Next Weapon", "Next weapon"},
    {"Help", "Objective"},
    {"Main Menu", "Main menu"},
    {"Pause", "Pause"},
}};

// What a key chosen for an action came to.
struct Rebinding {
    enum class Outcome { Bound, Swapped, Refused, Unchanged } outcome = Outcome::Unchanged;
    std::string other;  // the action it was swapped with, or what holds the refused key
    std::string text;   // what the settings dialog says
};

class ControlSettings {
public:
    ControlSettings() = delete;

    // What the input mapping turns the view with; the settings dialog changes it.
    static LookSettings look;

    // The stored settings, read at start-up.
    static void load(const GamePrefs& prefs);
    // A changed setting takes effect at once and is kept.
    static void set_mouse_look(GamePrefs& prefs, float factor);
    static void set_stick_look(GamePrefs& prefs, float factor);
    static void set_invert_look(GamePrefs& prefs, bool invert);

    // Takes the keyboard keys input.toml gave the actions (once the bindings are applied),
    // then applies the stored ones over them.
    static void load_keys(const GamePrefs& prefs);
    // An action's keyboard key now, or empty.
    static std::string key_of(std::string_view button);
    // The key pressed for an action: bound, swapped with the action that had it, or refused
    // (the back key, a key of something the settings do not rebind); kept when it changed.
    static Rebinding rebind(GamePrefs& prefs, std::string_view button, std::string_view key);
    // Every action back to input.toml's key.
    static void reset_keys(GamePrefs& prefs);

    static void reset_statics();

private:
    static std::array<std::string, kKeyActions.size()> defaults_;
    static void store_keys(GamePrefs& prefs);
};

}  // namespace rh
