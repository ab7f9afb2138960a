#pragma once
// The controls the kit reads, as one plain value a physics step: the rig's input
// mapping (which sits above the kit) fills the PlayerCharacter's `input` at the
// end of its step, and again whenever one of its handlers changes a control
// between steps, so a kit component sees what the mapping wrote last. A player
// without a mapping reads every control released.
#include <array>
#include <cstdint>
#include <string>

#include "platform/Component.hpp"
#include "platform/Math.hpp"

namespace rh {

class GameObject;
class PlayerCharacter;

struct KitInput {
    bool fireHold = false;
    // Every press of fire so far (button, click, trigger pull), counted: a press that came
    // and went between two steps still shows as one more, and none shows twice.
    std::uint32_t firePresses = 0;
    // Aim held on a device that holds it (a trigger, a mouse button), and its presses
    // counted like fire's; in the "both" zoom mode a short one toggles the sights.
    bool zoomHold = false;
    std::uint32_t zoomPresses = 0;
    // An on-screen Aim that toggles by itself: while it is on, the sights are up.
    bool zoomToggle = false;
    // Counts the times the mapping let go of everything the device no longer in use
    // held (a switch between touch and keys or pad): the kit lets go of the same.
    std::uint32_t latchReleases = 0;
    bool jumpHold = false;
    bool crouchHold = false;
    bool proneHold = false;
    bool sprintHold = false;
    bool reloadPress = false;
    bool meleePress = false;
    bool grenadeHold = false;
    bool leanLeftHold = false;
    bool leanRightHold = false;
    // Pressed this step: the lamp on or off, the weapon lowered or raised, a held breath.
    bool flashlightPress = false;
    bool holsterPress = false;
    bool bulletTimePress = false;
    bool selectNextPress = false;
    bool selectPrevPress = false;
    bool dpadLeftPress = false;
    bool dpadRightPress = false;
    bool dpadDownPress = false;
    std::array<bool, 10> slotPress{};  // index = slot number
    float moveX = 0.0f;
    float moveY = 0.0f;
    float lookX = 0.0f;
    float lookY = 0.0f;
    float mouseWheel = 0.0f;
};

// Look input that moves by a distance (the mouse, and the look stick's turn of each
// frame), in the units of lookX and lookY: the mapping adds what each rendered frame
// brings and the look controller takes it all, once, so a movement turns the view by
// the same angle whatever the frame rate and however frames and steps interleave.
struct LookMotion {
    Vec2 pending{};
    void add(Vec2 motion) {
        if (is_finite(motion)) pending += motion;
    }
    Vec2 take() {
        const Vec2 out = pending;
        pending = {};
        return out;
    }
};

// How a kit component reads the input of its player object (the one carrying the
// PlayerCharacter). A copy (a component cloned from a template) starts unbound:
// it must bind to its own player, never keep the original's.
class InputReader {
public:
    InputReader() = default;
    InputReader(const InputReader&) {}
    InputReader& operator=(const InputReader&) = delete;

    void bind(GameObject& player);
    // The controls the mapping wrote last; all released without a PlayerCharacter.
    const KitInput& current() const;
    // The look motion added since the last take; none without a PlayerCharacter.
    Vec2 take_look();

private:
    Ref<PlayerCharacter> player_;
};

// The rig's input mapping, as far as the kit calls it: the climbing volume lets go
// of the held rise when the diver leaves it.
class InputMapping : public Component {
public:
    virtual void jumpButton_State(const std::string& temp) = 0;
};

}  // namespace rh
