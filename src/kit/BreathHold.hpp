#pragma once
// The diver's breath-hold focus (the kit's bullet time): a press slows the reef down
// for a few seconds of real time while the diver holds his breath; the breath comes
// back slowly after, and a focus needs a little of it to begin. A second press lets
// the breath go early. Anything else that sets the time scale (a pause, the level's
// end) ends the focus, and the time scale is then left as it was set.
#include "platform/Component.hpp"
#include "kit/KitInput.hpp"

namespace rh {

class BreathHold : public Behaviour<BreathHold> {
public:
    static constexpr std::string_view kTypeName = "BreathHold";

    // Fields, each declared once: type, name, initial value.
#define BREATHHOLD_FIELDS(X)                                                \
    X(float, breath, 1.0f) /* 0 … 1: what is left of a full focus */      \
    X(bool, focusing, false)                                                \
    X(float, seconds, 4.0f)       /* real seconds a full breath is held */  \
    X(float, recharge, 12.0f)     /* real seconds from none back to full */ \
    X(float, slowScale, 0.4f)     /* the time scale while focusing */       \
    X(float, startAtLeast, 0.25f) /* of a full breath, to begin a focus */
    RH_LIVE_FIELDS(BREATHHOLD_FIELDS)
#undef BREATHHOLD_FIELDS

    void Start() override;
    void FixedUpdate() override;
    void Update() override;
    // Whether a press now would begin a focus.
    bool ready() const { return !focusing && breath >= startAtLeast; }

private:
    void begin();
    void end();
    InputReader input_;
};

}  // namespace rh
