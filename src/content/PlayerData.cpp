#include "content/PlayerData.hpp"

#include <algorithm>
#include <cstdio>

#include "engine/InputNames.hpp"
#include "engine/InputSystem.hpp"
#include "platform/Audio.hpp"
#include "content/FieldReader.hpp"

namespace rh {

namespace {

constexpr float kSoundLength = 0.25f;      // the synthesised sights clicks are short
constexpr int kMaxSlot = 9;                // the number keys 0 to 9
constexpr std::size_t kMaxBindings = 256;  // per list; a full keyboard and two pads hold fewer

// The ranges a designer may tune the rig within: outside them no weapon feels
// like one (a field of view must leave a picture, a delay cannot run backwards).
// Fields not listed take any number within ±kMaxCoordinate.
// Angles are degrees, times seconds, offsets metres; factors scale a default of 1.
// clang-format off
constexpr FieldRange kViewRanges[] = {
    {"defaultFov", 20, 150},
    {"sprintFov", 20, 150},
    {"weaponCamFovDiff", 0, 60},
    {"FovSmoothSpeed", 0, 10},
    {"zoomSensitivity", 0, 10},
    {"zoomMode", 0, 2},  // hold, toggle, both
    {"gunPosSide", -1, 1},
    {"gunPosUp", -1, 1},
    {"gunPosBack", -1, 1},
    {"rollReturnSpeed", 0, 100},
    {"rollReturnSpeedSwim", 0, 100},
    {"WalkBobSpeed", 0, 100},
    {"CrouchBobSpeed", 0, 100},
    {"ProneBobSpeed", 0, 100},
    {"ZoomBobSpeed", 0, 100},
    {"SprintBobSpeed", 0, 100},
};
constexpr FieldRange kPivotRanges[] = {
    {"verticalSpeed", 0, 100},
    {"horizontalSpeed", 0, 100},
    {"swayAmount", 0, 10},
    {"neutralSpeed", 0, 100},
    {"maxFreeAimFOV", 0, 150},
};
constexpr FieldRange kSwayRanges[] = {
    {"dampSpeed", 0, 10},
    {"swingAmt", 0, 10},
    {"swingSpeed", 0, 100},
    {"gunBobRoll", -90, 90},
    {"gunBobYaw", -90, 90},
    {"swayAmount", 0, 10},
    {"rollSwayAmount", 0, 10},
    {"walkBobYawAmount", 0, 10},
    {"walkBobRollAmount", 0, 10},
    {"sprintBobYawAmount", 0, 10},
    {"sprintBobRollAmount", 0, 10},
};
constexpr FieldRange kWeaponRanges[] = {
    {"hipOffset", -2, 2},
    {"aimOffset", -2, 2},
    {"backstabOffset", -2, 2},
    {"sprintOffset", -2, 2},
    {"aimFov", 5, 150},  // a scope zooms far in
    {"deadzoneAimFov", 5, 150},
    {"aimSensitivityFactor", 0, 10},
    {"kickBackHip", -1, 1},
    {"kickBackAimed", -1, 1},
    {"walkBobScale", 0, 10},
    {"sprintBobScale", 0, 10},
    {"walkDepthBob", 0, 10},
    {"sprintDepthBob", 0, 10},
    {"idleSway", 0, 10},
    {"swimIdleSway", 0, 10},
    {"aimIdleSway", 0, 10},
    {"hipSwayFactor", 0, 10},
    {"aimSwayFactor", 0, 10},
    {"strafeShiftHip", -1, 1},
    {"strafeShiftAim", -1, 1},
    {"strafeShiftSprint", -1, 1},
    {"pivotBobAmount", 0, 10},
    {"pivotBobRate", 0, 100},
    {"readyDuration", 0, 60},
    {"fireInterval", 0.01, 60},  // at most a hundred shots a second
    {"recoveryDuration", 0, 60},
    {"reloadEndPhaseDuration", 0, 60},
    {"meleeDelay", 0, 60},
    {"spearDrag", 0, 5},   // per second; 5 stops a spear within a few metres
    {"spearDrop", 0, 20},  // metres per second squared; more than twice gravity is a stone
    {"deadzoneYawLimit", 0, 90},
    {"deadzoneUpLimit", 0, 90},
    {"deadzoneDownLimit", 0, 90},
    {"muzzle", -2, 2},
    {"aimRange", 0.5, 200},
};
// clang-format on

// clang-format off
constexpr FieldRange kDiverRanges[] = {
    {"regenDelay", 0, 600},
    {"regenRate", 0, 100},  // hit points a second; 0 never heals
    {"lowHealth", 0, 100},
    {"breathEvery", 0.5, 60},
    {"hardBreathEvery", 0.5, 60},
};
// clang-format on

// clang-format off
constexpr FieldRange kNetRanges[] = {
    {"count", 0, 20},
    {"throwInterval", 0.1, 60},
    {"speed", 0.5, 60},
    {"openAfter", 0.05, 10},
    {"radius", 0.2, 10},  // metres; a net wider than a school would empty the reef
    {"holdSeconds", 0, 60},
    {"drag", 0, 10},
    {"drop", 0, 20},
};
// clang-format on

// clang-format off
constexpr FieldRange kSwimRanges[] = {
    {"swimSpeed", 0.1, 20},
    {"sprintFactor", 1, 5},
    {"aimSpeedFactor", 0.05, 1},
    {"holsteredSpeedFactor", 1, 3},  // a free pair of hands never slows him
    {"riseSpeed", 0.1, 20},
    {"waterDrag", 0.1, 50},
    {"staminaSeconds", 0, 600},
    {"staminaRegain", 0, 100},
};
// clang-format on

constexpr FieldRange kFlashlightRanges[] = {
    {"strength", 0, 10},
    {"angle", 1, 80},  // degrees either side of the view
    {"range", 0.5, 200},
    {"switchSeconds", 0, 5},
};

// clang-format off
constexpr FieldRange kFocusRanges[] = {
    {"seconds", 0.1, 60},
    {"recharge", 0.1, 600},
    {"slowScale", 0.05, 1},  // slower than a twentieth is a pause, not a focus
    {"startAtLeast", 0, 1},
    {"breath", 0, 1},
};
// clang-format on

// A named settings table read onto a component; absent tables keep the defaults.
void read_section(DataTable& root, std::string_view key, Component& component, std::span<const FieldRange> ranges) {
    if (!root.has(key)) return;
    DataTable t = root.table(key);
    read_fields(t, component, ranges);
    t.reject_unknown_keys();
}

// A sound named by key must be a clip of the bank, or it would play as silence.
void check_clip(const DataTable& root, const char* key, const std::string& name,
                const std::vector<std::string>& clips) {
    if (std::find(clips.begin(), clips.end(), name) != clips.end()) return;
    const std::vector<std::string_view> names(clips.begin(), clips.end());
    root.fail(key, "\"" + std::string(key) + "\" names no clip of [sounds] in game.toml" + did_you_mean(name, names));
}

std::string degrees(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(v));
    return text;
}

// The weapon camera draws at the main camera's field of view less weaponCamFovDiff, so
// every field of view the main camera takes (at the hip, sprinting, in a weapon's sights)
// must leave it one a lens can have: above 0 and below 180 degrees.
void check_weapon_camera(const DataTable& t, std::string_view key, float fov, float diff) {
    const float weapon_fov = fov - diff;
    if (weapon_fov > 0.0f && weapon_fov < 180.0f) return;
    t.fail(key, "\"" + std::string(key) + "\" " + degrees(fov) + " leaves the weapon camera " + degrees(fov) + " - " +
                    degrees(diff) + " = " + degrees(weapon_fov) +
                    " degrees (weaponCamFovDiff); a field of view must be above 0 and below 180");
}

WeaponDef weapon(DataTable& w, const std::vector<WeaponDef>& earlier) {
    WeaponDef def;
    def.name = w.string("name");
    def.slot = w.int_in("slot", 0, kMaxSlot);
    for (const WeaponDef& other : earlier) {
        if (other.slot == def.slot)
            w.fail("slot", "slot " + std::to_string(def.slot) + " is already " + other.name + "'s");
    }
    def.scoped = w.boolean("scoped", false);
    read_fields(w, def.unit, kWeaponRanges);
    w.reject_unknown_keys();
    return def;
}

// A device name of input.toml must be one some device can press (buttons) or
// move (analogue sources), or the binding would silently never fire.
std::string device_name(DataTable& t, std::string_view key, std::string name, bool button) {
    if (const InputName* known = find_input_name(name)) {
        if (is_button_kind(known->kind) == button) return name;
        t.fail(key, "\"" + name + "\" is a " + std::string(kind_label(known->kind)) +
                        (button ? ", not a button (bind it under [[analog]])" : ", not an analogue source"));
    }
    std::vector<std::string_view> names;
    for (const InputName& n : input_names()) {
        if (is_button_kind(n.kind) == button) names.push_back(n.name);
    }
    // The family the writer meant shows in the prefix.
    const bool mouse = name.starts_with("mouse"), pad = name.starts_with("pad");
    const std::string_view what = button ? (mouse ? kind_label(InputNameKind::MouseButton)
                                            : pad ? kind_label(InputNameKind::PadButton)
                                                  : kind_label(InputNameKind::Key))
                                         : (mouse ? kind_label(InputNameKind::MouseAxis)
                                            : pad ? kind_label(InputNameKind::PadAxis)
                                                  : std::string_view("analogue source"));
    t.fail(key, "unknown " + std::string(what) + " \"" + name + "\"" + did_you_mean(name, names));
}

}  // namespace

const AnalogBinding* InputBindings::analog_for(std::string_view source) const {
    for (const AnalogBinding& a : analog) {
        if (a.source == source) return &a;
    }
    return nullptr;
}

WeaponSettings load_weapon_settings(const std::string& path, const std::vector<std::string>* clips) {
    const toml::table doc = parse_data_file(path);
    DataTable root(doc, path);
    WeaponSettings s;
    read_section(root, "view", s.view, kViewRanges);
    read_section(root, "pivot", s.pivot, kPivotRanges);
    read_section(root, "sway", s.sway, kSwayRanges);
    read_section(root, "net", s.net, kNetRanges);
    read_section(root, "diver", s.diver, kDiverRanges);
    read_section(root, "swim", s.swim, kSwimRanges);
    read_section(root, "flashlight", s.flashlight, kFlashlightRanges);
    read_section(root, "focus", s.focus, kFocusRanges);
    s.sightsUpSound = root.string("sightsUpSound", "sights_up");
    s.sightsDownSound = root.string("sightsDownSound", "sights_down");
    s.fireSound = root.string("fireSound", "spear_shot");
    s.bubblesSound = root.string("bubblesSound", "bubbles");
    s.netThrowSound = root.string("netThrowSound", "net_throw");
    s.netCatchSound = root.string("netCatchSound", "net_catch");
    s.reloadSound = root.string("reloadSound", "reload");
    s.breathSound = root.string("breathSound", "breath");
    s.hardBreathSound = root.string("hardBreathSound", "breath_heavy");
    if (clips != nullptr) {
        check_clip(root, "reloadSound", s.reloadSound, *clips);
        check_clip(root, "breathSound", s.breathSound, *clips);
        check_clip(root, "hardBreathSound", s.hardBreathSound, *clips);
        check_clip(root, "sightsUpSound", s.sightsUpSound, *clips);
        check_clip(root, "sightsDownSound", s.sightsDownSound, *clips);
        check_clip(root, "fireSound", s.fireSound, *clips);
        check_clip(root, "bubblesSound", s.bubblesSound, *clips);
        check_clip(root, "netThrowSound", s.netThrowSound, *clips);
        check_clip(root, "netCatchSound", s.netCatchSound, *clips);
    }
    s.startSlot = root.int_in("startSlot", 0, kMaxSlot, 1);
    std::vector<DataTable> weapon_tables = root.tables("weapon");
    for (DataTable& w : weapon_tables) s.weapons.push_back(weapon(w, s.weapons));
    // A misspelt [[weapon]] is named before its absence is.
    root.reject_unknown_keys();
    if (s.weapons.empty()) root.fail("weapon", "at least one [[weapon]] is needed");
    // Once every key is known to be meant: the fields of view the numbers make together.
    const float diff = s.view.weaponCamFovDiff;
    const DataTable view = root.has("view") ? root.table("view") : root;
    check_weapon_camera(view, "defaultFov", s.view.defaultFov, diff);
    check_weapon_camera(view, "sprintFov", s.view.sprintFov, diff);
    for (std::size_t i = 0; i < weapon_tables.size() && i < s.weapons.size(); ++i) {
        check_weapon_camera(weapon_tables[i], "aimFov", s.weapons[i].unit.aimFov, diff);
        check_weapon_camera(weapon_tables[i], "deadzoneAimFov", s.weapons[i].unit.deadzoneAimFov, diff);
    }
    // Slot 0 is the empty hands; any other start must be a weapon's.
    const bool start_held = s.startSlot == 0 || std::any_of(s.weapons.begin(), s.weapons.end(),
                                                            [&](const WeaponDef& d) { return d.slot == s.startSlot; });
    if (!start_held) {
        root.fail("startSlot", "\"startSlot\" " + std::to_string(s.startSlot) + " is no [[weapon]]'s slot");
    }
    AudioClips::add(s.sightsUpSound, kSoundLength);
    AudioClips::add(s.sightsDownSound, kSoundLength);
    // The sound bank may already hold these with their own lengths.
    for (const std::string* name : {&s.fireSound, &s.bubblesSound, &s.netThrowSound, &s.netCatchSound}) {
        if (AudioClips::find(*name) == nullptr) AudioClips::add(*name, kSoundLength);
    }
    return s;
}

InputBindings load_input_bindings(const std::string& path) {
    const toml::table doc = parse_data_file(path);
    DataTable root(doc, path);
    InputBindings b;
    for (DataTable& t : root.tables("button", kMaxBindings)) {
        InputBindings::Button button{t.string("name"), t.strings("keys")};
        for (std::string& key : button.keys) key = device_name(t, "keys", std::move(key), true);
        b.buttons.push_back(std::move(button));
        t.reject_unknown_keys();
    }
    for (DataTable& t : root.tables("axis", kMaxBindings)) {
        std::string name = t.string("name");
        std::string negative = device_name(t, "negative", t.string("negative"), true);
        b.axes.push_back(
            {std::move(name), std::move(negative), device_name(t, "positive", t.string("positive"), true)});
        t.reject_unknown_keys();
    }
    for (DataTable& t : root.tables("analog", kMaxBindings)) {
        // A scale past a hundred turns one pixel of mouse motion into a spin.
        std::string name = t.string("name");
        std::string source = device_name(t, "source", t.string("source"), false);
        b.analog.push_back({std::move(name), std::move(source), t.float_in("scale", -100, 100, 1.0f)});
        t.reject_unknown_keys();
    }
    if (root.has("touch")) {
        DataTable touch = root.table("touch");
        const std::string movement = touch.string("movement", "stick");
        if (movement == "buttons") {
            b.touchMovement = TouchMovement::Buttons;
        } else if (movement != "stick") {
            touch.fail("movement", "\"movement\" is \"stick\" or \"buttons\", not \"" + movement + "\"" +
                                       did_you_mean(movement, {"stick", "buttons"}));
        }
        touch.reject_unknown_keys();
    }
    root.reject_unknown_keys();
    return b;
}

void apply_bindings(const InputBindings& bindings, InputSystem& input) {
    input.clear_bindings();
    for (const auto& button : bindings.buttons) {
        for (const std::string& key : button.keys) input.bind_button(button.name, key);
    }
    for (const auto& axis : bindings.axes) input.bind_axis(axis.name, axis.negative, axis.positive);
    for (const AnalogBinding& a : bindings.analog) input.bind_analog(a.axis, a.source, a.scale);
}

}  // namespace rh
