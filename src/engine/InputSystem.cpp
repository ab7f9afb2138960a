/*
 * Turns queued device events into per-frame and per-step readings of keys, buttons and axes. Names
 * become indices into vectors that only grow, and buttons and axes refer to keys by those indices.
 * Key events and relative motion wait in queues until begin_frame applies them, while analogue
 * values are written straight to their axes. Presses and releases are stored as frame numbers,
 * which the readers compare with the current frame, or inside a physics step with the frame of the
 * last step. The static Input functions at the end pass calls on to the current world's system,
 * apart from two that need only the name table.
 */
#include "engine/InputSystem.hpp"

#include <algorithm>
#include <cmath>

#include "engine/InputNames.hpp"
#include "engine/World.hpp"

namespace rh {

InputSystem::InputSystem() {
    // These three are interned up front so that back_down can index keys_ directly. Entries are
    // never removed, so the indices hold for the object's lifetime.
    escape_ = key_id("escape");
    back_ = key_id("back");
    pad_back_ = key_id("pad_back");
}

// The position in the vector is the id, so entries of keys_, buttons_ and axes_ must never be
// erased or reordered. An unknown name gives kNone, which lies beyond any real index.
template <class T>
std::uint32_t InputSystem::find(const std::vector<T>& named, std::string_view name) {
    for (std::size_t i = 0; i < named.size(); ++i) {
        if (named[i].name == name) return static_cast<std::uint32_t>(i);
    }
    return kNone;
}

// Does not consult the name table: any string gets an entry, starting not held and with both frame
// numbers at 0, which means never.
std::uint32_t InputSystem::key_id(std::string_view name) {
    const std::uint32_t found = find(keys_, name);
    if (found != kNone) return found;
    keys_.push_back({std::string(name)});
    return static_cast<std::uint32_t>(keys_.size() - 1);
}

ButtonId InputSystem::button_id(std::string_view name) {
    std::uint32_t found = find(buttons_, name);
    if (found == kNone) {
        buttons_.push_back({std::string(name), {}});
        found = static_cast<std::uint32_t>(buttons_.size() - 1);
    }
    return ButtonId{found};
}

AxisId InputSystem::axis_id(std::string_view name) {
    std::uint32_t found = find(axes_, name);
    if (found == kNone) {
        axes_.push_back({std::string(name), {}, 0.0f});
        found = static_cast<std::uint32_t>(axes_.size() - 1);
    }
    return AxisId{found};
}

void InputSystem::bind_button(std::string_view button, std::string_view key) {
    // Binding adds to the button's list and replaces nothing; set_keys is the call that replaces.
    const std::uint32_t k = key_id(key);
    buttons_[static_cast<std::uint32_t>(button_id(button))].keys.push_back(k);
}

void InputSystem::bind_axis(std::string_view axis, std::string_view negative_key, std::string_view positive_key) {
    const KeyPair pair{key_id(negative_key), key_id(positive_key)};
    axes_[static_cast<std::uint32_t>(axis_id(axis))].pairs.push_back(pair);
}

std::vector<std::string> InputSystem::keys_of(std::string_view name) const {
    std::vector<std::string> out;
    // An unknown name gives kNone, which button() rejects as out of range, so the result is an
    // empty list.
    const Button* b = button(ButtonId{find(buttons_, name)});
    if (b == nullptr) return out;
    for (std::uint32_t k : b->keys) out.push_back(keys_[k].name);
    return out;
}

void InputSystem::set_keys(std::string_view name, const std::vector<std::string>& keys) {
    std::vector<std::uint32_t> ids;
    for (const std::string& k : keys) {
        // Names missing from the table are dropped without notice, so a list made up only of such
        // names leaves the button with no keys.
        if (find_input_name(k) != nullptr) ids.push_back(key_id(k));
    }
    buttons_[static_cast<std::uint32_t>(button_id(name))].keys = std::move(ids);
}

std::string_view InputSystem::keyboard_key_down() const {
    for (const Key& k : keys_) {
        // Zero has to be ruled out on its own: before the first begin_frame, frame_ is 0 too and
        // every untouched key would match. It also hides a press that the back taker used.
        if (k.down_frame != frame_ || k.down_frame == 0) continue;
        // The view points into keys_, and interning a new key may move those strings, so a caller
        // that keeps the name should copy it.
        if (Input::is_keyboard_key(k.name)) return k.name;
    }
    return {};
}

void InputSystem::clear_bindings() {
    // The names stay, so ids handed out before remain valid.
    for (Button& b : buttons_) b.keys.clear();
    for (Axis& a : axes_) a.pairs.clear();
    sources_.clear();
}

void InputSystem::queue_key(std::string_view key, bool down, Input::Device device) {
    // Only recorded here. Held state and frame numbers change in begin_frame, so readers see one
    // steady picture for the whole frame.
    queue_.push_back({key_id(key), down, device});
}

void InputSystem::set_analog(std::string_view axis, float value, Input::Device device) {
    // A resting stick drifts a little; only a real push says which device is in use.
    if (std::fabs(value) > 0.25f) last_device_ = device;
    axes_[static_cast<std::uint32_t>(axis_id(axis))].analog = value;
}

void InputSystem::clear_analog() {
    for (Axis& a : axes_) a.analog = 0.0f;
}

void InputSystem::queue_motion(std::string_view source, float delta, Input::Device device) {
    // A NaN or infinity would spoil the running sums it is added to, and a zero delta must not
    // make its device count as the one in use.
    if (!std::isfinite(delta) || delta == 0.0f) return;
    // Each source has one entry that is reused: deltas of 3 and -1 before the next frame leave 2
    // pending, credited to the device that sent the last one.
    for (Motion& m : motions_) {
        if (m.source != source) continue;
        m.pending += delta;
        m.device = device;
        return;
    }
    motions_.push_back({std::string(source), delta, device});
}

void InputSystem::end_step() {
    in_step_ = false;
    // Marks everything up to this frame as seen by steps. If the mark was 5 and a key went down in
    // frame 7, the first step of frame 7 reports it; the mark then becomes 7 and a second step in
    // that frame does not.
    step_mark_ = frame_;
    for (Axis& a : axes_) a.step_motion = 0.0f;
}

// Motion is applied first, then key events in arrival order, and last the back taker is asked,
// since it needs this frame's presses to be in place.
void InputSystem::begin_frame(std::uint64_t frame) {
    frame_ = frame;
    // Frames that run no step at all (a frozen clock) do not pile motion up for the next step.
    constexpr std::uint64_t kStepless = 10;
    // With the last step in frame 20, frame 30 still keeps the stored motion, while frame 31 drops
    // it before adding its own.
    const bool stale = frame > step_mark_ + kStepless;
    for (Axis& a : axes_) {
        a.frame_motion = 0.0f;
        if (stale) a.step_motion = 0.0f;
    }
    for (Motion& m : motions_) {
        if (m.pending == 0.0f) continue;
        for (const SourceBinding& b : sources_) {
            if (b.source != m.source) continue;
            Axis& a = axes_[static_cast<std::uint32_t>(b.axis)];
            // One source may feed several axes, each with its own scale. At scale 0.5, movements
            // of 2 and then 3 in two frames without a step give frame_motion 1 and then 1.5, while
            // step_motion reaches 2.5.
            a.frame_motion += m.pending * b.scale;
            a.step_motion += m.pending * b.scale;
        }
        // Any movement of the mouse says it is the device in use.
        last_device_ = m.device;
        m.pending = 0.0f;
    }
    for (const Event& e : queue_) {
        Key& k = keys_[e.key];
        // Only a change of state is stamped, so a repeated down event for a held key is not a new
        // press. A down and an up in the same frame stamp both numbers and leave the key not held.
        if (e.down && !k.held) {
            k.held = true;
            k.down_frame = frame;
        } else if (!e.down && k.held) {
            k.held = false;
            k.up_frame = frame;
        }
        // A release says nothing about the device in use now (a finger may still be on the stick).
        if (e.down) last_device_ = e.device;
    }
    // Emptied before the taker runs, so any key events it queues wait for the next frame.
    queue_.clear();
    // A key the taker used never went down for the app; it is still held until let go.
    if (back_taker_ && back_down() && back_taker_()) {
        for (const std::uint32_t k : {escape_, back_, pad_back_}) {
            if (keys_[k].down_frame == frame) keys_[k].down_frame = 0;
        }
    }
}

void InputSystem::reset() {
    // The name is carried over so that ids stay valid; held state and frame numbers return to
    // their defaults. Bindings and the back taker are left alone.
    for (Key& k : keys_) k = Key{std::move(k.name)};
    queue_.clear();
    for (Motion& m : motions_) m.pending = 0.0f;
    for (Axis& a : axes_) a.frame_motion = a.step_motion = 0.0f;
    // Lets the frame count start again from a low number: with an old mark of 500, the first step
    // after a restart would miss a press in frame 3.
    step_mark_ = 0;
    in_step_ = false;
    clear_analog();
    last_device_ = Input::Device::Touch;
}

bool InputSystem::went_down(const Key& k) const {
    // Zero means never pressed, or taken by the back taker. Without this test, each untouched key
    // would match while frame_ is still 0.
    if (k.down_frame == 0) return false;
    return in_step_ ? k.down_frame > step_mark_ : k.down_frame == frame_;
}

bool InputSystem::went_up(const Key& k) const {
    if (k.up_frame == 0) return false;
    return in_step_ ? k.up_frame > step_mark_ : k.up_frame == frame_;
}

const InputSystem::Button* InputSystem::button(ButtonId id) const {
    const auto i = static_cast<std::uint32_t>(id);
    // This range check also covers kNone, so the overloads by name can pass the result of find
    // straight in.
    return i < buttons_.size() ? &buttons_[i] : nullptr;
}

bool InputSystem::button_held(ButtonId id) const {
    const Button* b = button(id);
    return b != nullptr && std::any_of(b->keys.begin(), b->keys.end(), [&](std::uint32_t k) { return keys_[k].held; });
}

bool InputSystem::button_down(ButtonId id) const {
    const Button* b = button(id);
    // Each key counts for itself: pressing a second bound key while the first is held reports the
    // button as down again.
    return b != nullptr &&
           std::any_of(b->keys.begin(), b->keys.end(), [&](std::uint32_t k) { return went_down(keys_[k]); });
}

bool InputSystem::button_up(ButtonId id) const {
    const Button* b = button(id);
    return b != nullptr &&
           std::any_of(b->keys.begin(), b->keys.end(), [&](std::uint32_t k) { return went_up(keys_[k]); });
}

float InputSystem::axis(AxisId id) const {
    const auto i = static_cast<std::uint32_t>(id);
    if (i >= axes_.size()) return 0.0f;
    const Axis& a = axes_[i];
    float value = 0.0f;
    // A tap (a d-pad push) that came and went since the last physics step still moves the step's axis once.
    auto counts = [this](const Key& k) { return k.held || (in_step_ && went_down(k)); };
    for (const KeyPair& p : a.pairs) {
        // Opposite keys held together cancel to 0.
        if (counts(keys_[p.positive])) value += 1.0f;
        if (counts(keys_[p.negative])) value -= 1.0f;
    }
    // The sum is not clamped: a held positive key with an analogue value of 0.5 reads 1.5.
    return value + a.analog + (in_step_ ? a.step_motion : a.frame_motion);
}

void InputSystem::bind_analog(std::string_view axis, std::string_view source, float scale) {
    sources_.push_back({axis_id(axis), std::string(source), scale});
}

void InputSystem::set_source(std::string_view source, float value, Input::Device device) {
    for (const SourceBinding& b : sources_) {
        if (b.source != source) continue;
        // The raw value decides which device is in use, before scaling, so a large scale cannot
        // turn stick drift into use. A source bound to no axis never gets this far and changes
        // nothing.
        if (std::fabs(value) > 0.25f) last_device_ = device;
        axes_[static_cast<std::uint32_t>(b.axis)].analog = value * b.scale;
    }
}

bool InputSystem::key_held(std::string_view key) const {
    // Uses find rather than key_id, so asking about an unknown key returns false without creating
    // an entry.
    const std::uint32_t k = find(keys_, key);
    return k != kNone && keys_[k].held;
}

bool InputSystem::key_down(std::string_view key) const {
    const std::uint32_t k = find(keys_, key);
    return k != kNone && went_down(keys_[k]);
}

bool InputSystem::button_held(std::string_view name) const { return button_held(ButtonId{find(buttons_, name)}); }
bool InputSystem::button_down(std::string_view name) const { return button_down(ButtonId{find(buttons_, name)}); }
bool InputSystem::button_up(std::string_view name) const { return button_up(ButtonId{find(buttons_, name)}); }
float InputSystem::axis(std::string_view name) const { return axis(AxisId{find(axes_, name)}); }

// The controller's Back button is the back key too, as a phone's is.
bool InputSystem::back_down() const {
    return went_down(keys_[escape_]) || went_down(keys_[back_]) || went_down(keys_[pad_back_]);
}

bool InputSystem::any_key_down() const {
    // Covers every interned key, so mouse and controller buttons queued by name count as well.
    return std::any_of(keys_.begin(), keys_.end(), [&](const Key& k) { return key_down(k.name); });
}

// The engine API over the live world's input.
ButtonId Input::button_id(std::string_view name) { return World::current().input().button_id(name); }
AxisId Input::axis_id(std::string_view name) { return World::current().input().axis_id(name); }
float Input::get_axis(AxisId axis) { return World::current().input().axis(axis); }
bool Input::get_button(ButtonId button) { return World::current().input().button_held(button); }
bool Input::get_button_down(ButtonId button) { return World::current().input().button_down(button); }
bool Input::get_button_up(ButtonId button) { return World::current().input().button_up(button); }
float Input::get_axis(std::string_view name) { return World::current().input().axis(name); }
bool Input::get_button(std::string_view name) { return World::current().input().button_held(name); }
bool Input::get_button_down(std::string_view name) { return World::current().input().button_down(name); }
bool Input::get_button_up(std::string_view name) { return World::current().input().button_up(name); }
bool Input::back_key_down() { return World::current().input().back_down(); }
void Input::set_back_key_taker(std::function<bool()> taker) {
    // A service that outlives its world has nothing left to unhook.
    if (World* w = World::current_or_null()) w->input().set_back_taker(std::move(taker));
}
bool Input::key(std::string_view key_name) { return World::current().input().key_held(key_name); }
bool Input::any_key_down() { return World::current().input().any_key_down(); }
Input::Device Input::last_device() { return World::current().input().last_device(); }
std::vector<std::string> Input::keys_of(std::string_view button) { return World::current().input().keys_of(button); }
void Input::set_keys(std::string_view button, const std::vector<std::string>& keys) {
    World::current().input().set_keys(button, keys);
}
std::string_view Input::keyboard_key_down() { return World::current().input().keyboard_key_down(); }

bool Input::is_keyboard_key(std::string_view key_name) {
    const InputName* n = find_input_name(key_name);
    // Mouse and controller names are in the table too, so being found is not enough; the kind
    // decides.
    return n != nullptr && n->kind == InputNameKind::Key;
}

std::string Input::key_label(std::string_view key_name) {
    const InputName* n = find_input_name(key_name);
    // Unknown names and rows without a device name, such as "mouse_left", are shown as they are
    // written.
    if (n == nullptr || n->device.empty()) return std::string(key_name);
    // Both shift keys are one "shift": its label is the key's, not the left one's.
    std::string_view label = n->device;
    // The prefix includes its space, so "Left Shift" becomes "Shift" while the arrow key's "Left"
    // stays whole.
    if (label.starts_with("Left ")) label.remove_prefix(5);
    return std::string(label);
}

}  // namespace rh
