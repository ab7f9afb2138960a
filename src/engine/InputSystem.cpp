#include "engine/InputSystem.hpp"

#include <algorithm>
#include <cmath>

#include "engine/World.hpp"

namespace rh {

void InputSystem::bind_button(std::string_view button, std::string_view key) {
    buttons_.push_back({std::string(button), std::string(key)});
}

void InputSystem::bind_axis(std::string_view axis, std::string_view negative_key, std::string_view positive_key) {
    axes_.push_back({std::string(axis), std::string(negative_key), std::string(positive_key)});
}

void InputSystem::bind_analog(std::string_view axis, std::string_view source, float scale) {
    sources_.push_back({std::string(axis), std::string(source), scale});
}

void InputSystem::clear_bindings() {
    buttons_.clear();
    axes_.clear();
    sources_.clear();
}

void InputSystem::set_source(std::string_view source, float value, Input::Device device) {
    for (const SourceBinding& b : sources_) {
        if (b.source == source) set_analog(b.axis, value * b.scale, device);
    }
}

void InputSystem::queue_key(std::string_view key, bool down, Input::Device device) {
    queue_.push_back({std::string(key), down, device});
}

void InputSystem::set_analog(std::string_view axis, float value, Input::Device device) {
    // A resting stick drifts a little; only a real push says which device is in use.
    if (std::fabs(value) > 0.25f) last_device_ = device;
    for (Analog& a : analog_) {
        if (a.name == axis) {
            a.value = value;
            return;
        }
    }
    analog_.push_back({std::string(axis), value});
}

void InputSystem::clear_analog() {
    for (Analog& a : analog_) a.value = 0.0f;
}

InputSystem::Key* InputSystem::find_key(std::string_view name) {
    for (Key& k : keys_) {
        if (k.name == name) return &k;
    }
    return nullptr;
}

const InputSystem::Key* InputSystem::find_key(std::string_view name) const {
    for (const Key& k : keys_) {
        if (k.name == name) return &k;
    }
    return nullptr;
}

void InputSystem::begin_frame(std::uint64_t frame) {
    frame_ = frame;
    for (const Event& e : queue_) {
        Key* k = find_key(e.key);
        if (k == nullptr) {
            keys_.push_back({e.key});
            k = &keys_.back();
        }
        if (e.down && !k->held) {
            k->held = true;
            k->down_frame = frame;
        } else if (!e.down && k->held) {
            k->held = false;
            k->up_frame = frame;
        }
        // A release says nothing about the device in use now (a finger may still be on the stick).
        if (e.down) last_device_ = e.device;
    }
    queue_.clear();
}

void InputSystem::reset() {
    keys_.clear();
    queue_.clear();
    step_mark_ = 0;
    in_step_ = false;
    analog_.clear();
    last_device_ = Input::Device::Touch;
}

bool InputSystem::key_held(std::string_view key) const {
    const Key* k = find_key(key);
    return k != nullptr && k->held;
}

bool InputSystem::key_down(std::string_view key) const {
    const Key* k = find_key(key);
    if (k == nullptr || k->down_frame == 0) return false;
    return in_step_ ? k->down_frame > step_mark_ : k->down_frame == frame_;
}

bool InputSystem::button_held(std::string_view button) const {
    return std::any_of(buttons_.begin(), buttons_.end(),
                       [&](const Binding& b) { return b.name == button && key_held(b.key); });
}

bool InputSystem::button_down(std::string_view button) const {
    return std::any_of(buttons_.begin(), buttons_.end(),
                       [&](const Binding& b) { return b.name == button && key_down(b.key); });
}

bool InputSystem::button_up(std::string_view button) const {
    return std::any_of(buttons_.begin(), buttons_.end(), [&](const Binding& b) {
        const Key* k = b.name == button ? find_key(b.key) : nullptr;
        if (k == nullptr || k->up_frame == 0) return false;
        return in_step_ ? k->up_frame > step_mark_ : k->up_frame == frame_;
    });
}

bool InputSystem::key_counts_for_axis(std::string_view key) const {
    if (key_held(key)) return true;
    // A tap (a d-pad push) that came and went since the last physics step still moves the step's axis once.
    return in_step_ && key_down(key);
}

float InputSystem::axis(std::string_view name) const {
    float value = 0.0f;
    for (const AxisBinding& a : axes_) {
        if (a.name != name) continue;
        if (key_counts_for_axis(a.positive)) value += 1.0f;
        if (key_counts_for_axis(a.negative)) value -= 1.0f;
    }
    for (const Analog& a : analog_) {
        if (a.name == name) value += a.value;
    }
    return value;
}

// The controller's Back button is the back key too, as a phone's is.
bool InputSystem::back_down() const { return key_down("escape") || key_down("back") || key_down("pad_back"); }

// The engine API over the live world's input.
float Input::get_axis(std::string_view name) { return World::current().input().axis(name); }
bool Input::get_button(std::string_view name) { return World::current().input().button_held(name); }
bool Input::get_button_down(std::string_view name) { return World::current().input().button_down(name); }
bool Input::get_button_up(std::string_view name) { return World::current().input().button_up(name); }
bool Input::back_key_down() { return World::current().input().back_down(); }
bool Input::key(std::string_view key_name) { return World::current().input().key_held(key_name); }
Input::Device Input::last_device() { return World::current().input().last_device(); }

}  // namespace rh
