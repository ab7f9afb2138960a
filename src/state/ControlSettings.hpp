#pragma once
// The player's own control settings: how fast the mouse and a controller's stick turn
// the view, and whether vertical look is turned over. They are kept in the preference
// store under keys of the game's own platform layer, never under the design's ten keys,
// and read back at start-up; a stored value out of its range is clamped with a log line.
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
};

struct LookSettings {
    float mouse = ControlPrefKeys::mouseLook.absent;
    float stick = ControlPrefKeys::stickLook.absent;
    bool invert = false;  // the mouse pushed up (or the stick pushed forward) looks down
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

    static void reset_statics();
};

}  // namespace rh
