#pragma once
// Keys, named buttons and axes. Device events are queued and applied at the
// start of a frame, so "went down this frame" holds for exactly one frame.
// Names are interned: keys, buttons and axes get small ids the first time they
// are named, so per-step reads by id never search strings.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Input.hpp"

namespace rh {

class InputSystem {
public:
    InputSystem();

    // A named button is held while any of its keys is.
    void bind_button(std::string_view button, std::string_view key);
    // A named axis reads −1 / +1 from a pair of keys, plus any analogue value fed to it.
    void bind_axis(std::string_view axis, std::string_view negative_key, std::string_view positive_key);
    // An analogue device source ("mouse_x", "pad_leftx" …) feeding a named axis, scaled.
    void bind_analog(std::string_view axis, std::string_view source, float scale);
    void clear_bindings();
    // A named button's keys by name, and all of them replaced.
    std::vector<std::string> keys_of(std::string_view button) const;
    void set_keys(std::string_view button, const std::vector<std::string>& keys);
    // A keyboard key that went down this frame, or empty.
    std::string_view keyboard_key_down() const;

    void queue_key(std::string_view key, bool down, Input::Device device = Input::Device::Keyboard);
    // Analogue input this frame (mouse movement, sticks, triggers); added to the key pairs.
    void set_analog(std::string_view axis, float value, Input::Device device);
    void clear_analog();
    // A device source's value now: every axis bound to it reads value × scale.
    void set_source(std::string_view source, float value, Input::Device device);
    // Movement of a relative source (the mouse's motion, its wheel), added up as it
    // arrives and taken in at the next frame. Its axes read the frame's movement, and
    // inside a physics step the movement since the previous step, so each count is
    // read once by the steps whatever the frame rate.
    void queue_motion(std::string_view source, float delta, Input::Device device);

    void begin_frame(std::uint64_t frame);
    // Inside a physics step, "went down" means since the previous step, so a tap in
    // a frame that ran no step is not lost.
    void begin_step() { in_step_ = true; }
    void end_step();
    void reset();

    // Ids for names; a name seen for the first time gets a fresh, unbound id.
    ButtonId button_id(std::string_view button);
    AxisId axis_id(std::string_view axis);

    bool key_held(std::string_view key) const;
    bool key_down(std::string_view key) const;
    bool button_held(std::string_view button) const;
    bool button_down(std::string_view button) const;
    bool button_up(std::string_view button) const;
    float axis(std::string_view axis) const;
    bool button_held(ButtonId button) const;
    bool button_down(ButtonId button) const;
    bool button_up(ButtonId button) const;
    float axis(AxisId axis) const;
    bool back_down() const;
    // Asked once when the back key goes down, before anything reads it (see Input).
    void set_back_taker(std::function<bool()> taker) { back_taker_ = std::move(taker); }
    bool any_key_down() const;
    Input::Device last_device() const { return last_device_; }
    void note_touch() { last_device_ = Input::Device::Touch; }
    // The device that just moved the interface's focus or pressed through it.
    void note_device(Input::Device device) { last_device_ = device; }

private:
    static constexpr std::uint32_t kNone = 0xffffffffu;
    struct Key {
        std::string name;
        bool held = false;
        std::uint64_t down_frame = 0;
        std::uint64_t up_frame = 0;
    };
    struct Button {
        std::string name;
        std::vector<std::uint32_t> keys;
    };
    struct KeyPair {
        std::uint32_t negative;
        std::uint32_t positive;
    };
    struct Axis {
        std::string name;
        std::vector<KeyPair> pairs;
        float analog = 0.0f;
        float frame_motion = 0.0f;  // relative sources' movement this frame, scaled
        float step_motion = 0.0f;   // and since the last physics step
    };
    struct Motion {
        std::string source;
        float pending = 0.0f;
        Input::Device device = Input::Device::Keyboard;
    };
    struct SourceBinding {
        AxisId axis;
        std::string source;
        float scale = 1.0f;
    };
    struct Event {
        std::uint32_t key;
        bool down = false;
        Input::Device device = Input::Device::Keyboard;
    };
    std::uint32_t key_id(std::string_view name);
    template <class T>
    static std::uint32_t find(const std::vector<T>& named, std::string_view name);
    bool went_down(const Key& k) const;
    bool went_up(const Key& k) const;
    const Button* button(ButtonId id) const;

    std::vector<Key> keys_;
    std::vector<Button> buttons_;
    std::vector<Axis> axes_;
    std::vector<SourceBinding> sources_;
    std::vector<Event> queue_;
    std::vector<Motion> motions_;
    std::uint32_t escape_ = 0, back_ = 0, pad_back_ = 0;
    std::function<bool()> back_taker_;
    std::uint64_t frame_ = 0;
    std::uint64_t step_mark_ = 0;  // the frame of the last physics step
    bool in_step_ = false;
    Input::Device last_device_ = Input::Device::Touch;
};

}  // namespace rh
