#pragma once
// A line of the HUD told once a launch, the first time the on-screen controls it
// stands among are played with a finger (a keyboard or controller player never sees
// those controls, so it waits for a finger), then gone after a few seconds.
#include "platform/Ui.hpp"

namespace rh {

class FirstTouchHint : public Behaviour<FirstTouchHint> {
public:
    static constexpr std::string_view kTypeName = "FirstTouchHint";

    // Fields, each declared once: type, name, initial value.
#define FIRSTTOUCHHINT_FIELDS(X)                     \
    X(Ref<GameObject>, line) /* hidden until told */ \
    X(float, seconds, 4.0f)  /* real seconds it stays */
    RH_LIVE_FIELDS(FIRSTTOUCHHINT_FIELDS)
#undef FIRSTTOUCHHINT_FIELDS

    void Update() override;
    static void reset_statics();

private:
    static bool told_;
    float shown_for_ = -1.0f;  // < 0: not showing
};

}  // namespace rh
