#pragma once
// The HUD's breath meter: how much of the breath-hold focus is left, as a bar that
// fills as the breath comes back, bright when a focus can begin, gold while the
// diver holds his breath, dim while he is still getting it back.
#include "platform/Ui.hpp"
#include "kit/BreathHold.hpp"

namespace rh {

class FocusMeter : public Behaviour<FocusMeter> {
public:
    static constexpr std::string_view kTypeName = "FocusMeter";

    // Fields, each declared once: type, name, initial value.
#define FOCUSMETER_FIELDS(X)  \
    X(Ref<BreathHold>, focus) \
    X(Ref<GameObject>, fill) /* stretched from the left to the breath left */
    RH_LIVE_FIELDS(FOCUSMETER_FIELDS)
#undef FOCUSMETER_FIELDS

    void Update() override;
};

}  // namespace rh
