#pragma once
// Keys, named buttons and axes. Device events are queued and applied at the
// start of a frame, so "went down this frame" holds for exactly one frame.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Input.hpp"

namespace rh {

class InputSystem {
public:
    // A named button is held while any of its keys is.
    void bind_button(std::string_view button, std::string_view key);
    // A named axis reads −1 / +1 from a pair of keys, plus any analogue value fed to it.
    void bind_axis(std::string_view axis, std::string_view negative_key, std::string_view positive_key);
    // An analogue device source ("mouse_x", "pad_leftx" …) feeding a named axis, scaled.
    void bind_analog(std::string_view axis, std::string_view source, float scale);
    void clear_bindings();

    void queue_key(std::string_view key, bool down, Input::Device device = Input::Device::Keyboard);
    // Analogue input this frame (mouse movement, sticks, triggers); added to the key pairs.
    void set_analog(std::string_view axis, float value, Input::Device device);
    void clear_analog();
    // A device source's value now: every axis bound to it reads value × scale.
    void set_source(std::string_view source, float value, Input::Device device);

    void begin_frame(std::uint64_t frame);
    // Inside a physics step, "went down" means since the previous step, so a tap in
    // a frame that ran no step is not lost.
    void begin_step() { in_step_ = true; }
    void end_step() {
        in_step_ = false;
        step_mark_ = frame_;
    }
    void reset();

    bool key_held(std::string_view key) const;
    bool key_down(std::string_view key) const;
    bool button_held(std::string_view button) const;
    bool button_down(std::string_view button) const;
    bool button_up(std::string_view button) const;
    float axis(std::string_view axis) const;
    bool back_down() const;
    Input::Device last_device() const { return last_device_; }
    void note_touch() { last_device_ = Input::Device::Touch; }

private:
    struct Key {
        std::string name;
        bool held = false;
        std::uint64_t down_frame = 0;
        std::uint64_t up_frame = 0;
    };
    struct Binding {
        std::string name;
        std::string key;
    };
    struct AxisBinding {
        std::string name;
        std::string negative;
        std::string positive;
    };
    struct Analog {
        std::string name;
        float value = 0.0f;
    };
    struct SourceBinding {
        std::string axis;
        std::string source;
        float scale = 1.0f;
    };
    struct Event {
        std::string key;
        bool down = false;
        Input::Device device = Input::Device::Keyboard;
    };
    bool key_counts_for_axis(std::string_view key) const;
    Key* find_key(std::string_view name);
    const Key* find_key(std::string_view name) const;

    std::vector<Key> keys_;
    std::vector<Binding> buttons_;
    std::vector<AxisBinding> axes_;
    std::vector<Analog> analog_;
    std::vector<SourceBinding> sources_;
    std::vector<Event> queue_;
    std::uint64_t frame_ = 0;
    std::uint64_t step_mark_ = 0;  // the frame of the last physics step
    bool in_step_ = false;
    Input::Device last_device_ = Input::Device::Touch;
};

}  // namespace rh
