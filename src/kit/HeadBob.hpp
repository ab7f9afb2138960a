#pragma once
// Shared step-bob state of the kit's two head-bob components.
#include "platform/Component.hpp"
#include "kit/PlayerMotor.hpp"

namespace rh {

struct StepBob {
    float stepRate = 0.0f;    // phase speed, radians per second of full input
    float stepAmount = 0.0f;  // written by the weapon view's bob profiles
    float phase = 0.0f;       // radians, kept in 0…2π
    float stepWave = 0.0f;    // sine of the phase
    float stepOffset = 0.0f;
    float smoothedOffset = 0.0f;  // stepOffset with a light low-pass, for the weapon sway

    // One rendered frame; returns whether the phase completed a cycle.
    bool advance(const PlayerMotor* motor, float smooth_dt);
    void reflect(FieldVisitor& v);
};

}  // namespace rh
