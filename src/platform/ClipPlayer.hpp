#pragma once
// Keyed clips: a transform moved along keyed positions and Euler angles, with
// timed calls to listed handlers (the clip's events). Time is scaled, so a
// pause freezes a clip. A clip may wait for an animator bool to be set.
#include <optional>
#include <string>
#include <vector>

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
};

}  // namespace rh
