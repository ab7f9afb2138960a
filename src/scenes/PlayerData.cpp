/*
 * Turns two TOML data files into plain settings structs and hands the key bindings to the input
 * system. Each loader parses its file, reads the keys it knows table by table, and runs the
 * unknown-key check on a table only after the last read from it. The weapon loader also registers
 * the two sights clips, which the player rig later looks up by name. Loading bindings does not
 * touch the input system; apply_bindings does that as a separate step.
 */
#include "scenes/PlayerData.hpp"

#include "engine/InputSystem.hpp"
#include "platform/Audio.hpp"
#include "scenes/FieldReader.hpp"

namespace rh {

namespace {

constexpr float kSoundLength = 0.25f;  // the synthesised sights clicks are short

// A named settings table read onto a component; absent tables keep the defaults.
void read_section(DataTable& root, std::string_view key, Component& component) {
    if (!root.has(key)) return;
    DataTable t = root.table(key);
    read_fields(t, component);
    t.reject_unknown_keys();
}

}  // namespace

// The first entry with this source wins, and null means that none has it. The pointer leads into
// the analog list, so changing that list can leave it dangling.
const AnalogBinding* InputBindings::analog_for(std::string_view source) const {
    for (const AnalogBinding& a : analog) {
        if (a.source == source) return &a;
    }
    return nullptr;
}

WeaponSettings load_weapon_settings(const std::string& path) {
    const toml::table doc = parse_data_file(path);
    DataTable root(doc, path);
    WeaponSettings s;
    read_section(root, "view", s.view);
    read_section(root, "pivot", s.pivot);
    read_section(root, "sway", s.sway);
    s.sightsUpSound = root.string("sightsUpSound", "sights_up");
    s.sightsDownSound = root.string("sightsDownSound", "sights_down");
    s.startSlot = static_cast<int>(root.integer("startSlot", 1));
    for (DataTable& w : root.tables("weapon")) {
        WeaponDef def;
        def.name = w.string("name");
        def.slot = static_cast<int>(w.integer("slot"));
        if (def.slot < 0 || def.slot > 9) w.fail("slot", "\"slot\" must be a weapon slot from 0 to 9");
        def.scoped = w.boolean("scoped", false);
        // The unit's own fields sit in the same table as name, slot and scoped, so the unknown-key
        // check has to wait until these are read too.
        read_fields(w, def.unit);
        w.reject_unknown_keys();
        s.weapons.push_back(def);
    }
    if (s.weapons.empty()) root.fail("weapon", "at least one [[weapon]] is needed");
    root.reject_unknown_keys();
    AudioClips::add(s.sightsUpSound, kSoundLength);
    AudioClips::add(s.sightsDownSound, kSoundLength);
    return s;
}

InputBindings load_input_bindings(const std::string& path) {
    const toml::table doc = parse_data_file(path);
    DataTable root(doc, path);
    InputBindings b;
    for (DataTable& t : root.tables("button")) {
        b.buttons.push_back({t.string("name"), t.strings("keys")});
        t.reject_unknown_keys();
    }
    for (DataTable& t : root.tables("axis")) {
        b.axes.push_back({t.string("name"), t.string("negative"), t.string("positive")});
        t.reject_unknown_keys();
    }
    for (DataTable& t : root.tables("analog")) {
        b.analog.push_back({t.string("name"), t.string("source"), static_cast<float>(t.number("scale", 1.0))});
        t.reject_unknown_keys();
    }
    root.reject_unknown_keys();
    return b;
}

void apply_bindings(const InputBindings& bindings, InputSystem& input) {
    // Clearing first makes this a replacement: a key dropped from the data does not stay bound. A
    // button with an empty key list ends up with no key.
    input.clear_bindings();
    for (const auto& button : bindings.buttons) {
        for (const std::string& key : button.keys) input.bind_button(button.name, key);
    }
    for (const auto& axis : bindings.axes) input.bind_axis(axis.name, axis.negative, axis.positive);
    for (const AnalogBinding& a : bindings.analog) input.bind_analog(a.axis, a.source, a.scale);
}

}  // namespace rh
