#pragma once
// Shared step-bob state of the kit's two head-bob components.
#include "platform/Component.hpp"
#include "kit/PlayerMotor.hpp"

namespace rh {

struct StepBob {
    // Fields, each declared once: type, name, initial value.
#define STEPBOB_FIELDS(X)                                                          \
    X(float, stepRate, 0.0f)   /* phase speed, radians per second of full input */ \
    X(float, stepAmount, 0.0f) /* written by the weapon view's bob profiles */     \
    X(float, phase, 0.0f)      /* radians, kept in 0…2π */                      \
    X(float, stepWave, 0.0f)   /* sine of the phase */                             \
    X(float, stepOffset, 0.0f)                                                     \
    X(float, smoothedOffset, 0.0f) /* stepOffset with a light low-pass, for the weapon sway */
    RH_LIVE_FIELDS(STEPBOB_FIELDS)
#undef STEPBOB_FIELDS

    // One rendered frame; returns whether the phase completed a cycle.
    bool advance(const PlayerMotor* motor, float smooth_dt);
};

}  // namespace rh
