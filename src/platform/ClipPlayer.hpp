#pragma once
// Keyed clips: a transform moved along keyed positions and Euler angles, with
// timed calls to listed handlers (the clip's events). Time is scaled, so a
// pause freezes a clip. A clip may wait for an animator bool to be set, or
// follow a named state of an Animation: then the state's time (its speed,
// rewinds, cross-fades) is the clip's time, and the clip moves the transform.
#include <optional>
#include <string>
#include <vector>

#include "platform/Animation.hpp"
#include "platform/Component.hpp"
#include "platform/Ui.hpp"

namespace rh {

// Named bool parameters, as the scene's state machines read them.
class Animator : public Behaviour<Animator> {
public:
    static constexpr std::string_view kTypeName = "Animator";
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;

private:
    std::vector<std::pair<std::string, bool>> bools_;
};

struct ClipKey {
    float time = 0.0f;
    Vec3 position;  // local
    Vec3 euler;     // local, degrees
};

struct ClipEvent {
    float time = 0.0f;
    UiBinding call;
    bool fired = false;
};

class ClipPlayer : public Behaviour<ClipPlayer> {
public:
    static constexpr std::string_view kTypeName = "ClipPlayer";

    std::vector<ClipKey> keys;  // in time order; none: the clip only fires its events
    std::vector<ClipEvent> events;
    float speed = 1.0f;
    bool playOnEnable = true;
    // When set, the clip runs only while this bool of the animator on the same object is true.
    std::string gateParameter;
    // When set, the clip follows this state of `animation` (the Animation on the same object
    // when unset); playing the clip plays the state.
    std::string stateName;
    Ref<Animation> animation;
    // Which parts of the pose the keys set; another component may own the rest.
    bool keysPosition = true;
    bool keysRotation = true;
    // Keys taken as offsets from the pose the object had when the clip started.
    bool additive = false;
    float time = 0.0f;
    bool playing = false;

    void OnEnable() override;
    void Update() override;
    void play();
    float length() const;
    // Adds a call to target's listed handler at t seconds; false when it has no such handler.
    bool add_event(float t, Component& target, std::string_view handler);

private:
    void apply();
    void follow_state();
    AnimationState* followed_state();
    void capture_base();
    Vec3 base_position_{};
    Quat base_rotation_{};
    bool sampled_ = false;
    bool base_pending_ = false;
};

}  // namespace rh
