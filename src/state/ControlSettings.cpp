#include "state/ControlSettings.hpp"

#include <algorithm>
#include <cmath>

namespace rh {

LookSettings ControlSettings::look;

namespace {

// A slider can hand over any number; the setting keeps to its key's range.
float in_range(const FloatPref& key, float value) {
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

void ControlSettings::reset_statics() { look = LookSettings{}; }

}  // namespace rh
