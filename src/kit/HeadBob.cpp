#include "kit/HeadBob.hpp"

#include <algorithm>
#include <cmath>

#include "platform/GameObject.hpp"
#include "platform/Time.hpp"
#include "kit/HeadBobHorizontal.hpp"
#include "kit/HeadBobVertical.hpp"

namespace rh {

namespace {
constexpr float kTwoPi = 2.0f * kPi;
constexpr float kOffsetSmoothing = 10.0f;  // per second
}  // namespace

bool StepBob::advance(const PlayerMotor* motor, float smooth_dt) {
    // A zero or broken frame time leaves the bob where it is rather than feeding NaN on.
    if (!(smooth_dt > 0.0f) || !std::isfinite(smooth_dt)) return false;
    bool cycled = false;
    // Swimming is this diver's walking: his strokes bob the view as steps on the sand do.
    if (motor != nullptr && motor->isMoving && (motor->onGround || motor->isSwimming)) {
        const float input = std::max(std::fabs(motor->strafeInput), std::fabs(motor->forwardInput));
        phase += input * stepRate * smooth_dt;
        if (!std::isfinite(phase)) phase = 0.0f;
        // Keeping the phase in one cycle holds its precision over a long level.
        while (phase >= kTwoPi) {
            phase -= kTwoPi;
            cycled = true;
        }
        while (phase < 0.0f) phase += kTwoPi;
        stepWave = std::sin(phase);
        stepOffset =
            stepWave * stepAmount * clamp(std::fabs(motor->strafeInput) + std::fabs(motor->forwardInput), 0.0f, 1.0f);
    } else {
        phase = 0.0f;
        stepWave = 0.0f;
        stepOffset = 0.0f;
    }
    if (!std::isfinite(stepOffset)) stepOffset = 0.0f;
    smoothedOffset += (stepOffset - smoothedOffset) * std::min(1.0f, smooth_dt * kOffsetSmoothing);
    return cycled;
}

void HeadBobHorizontal::Start() {
    if (!PlayerMotorComponent) PlayerMotorComponent = get_component<PlayerMotor>();
}

void HeadBobHorizontal::Update() { advance(PlayerMotorComponent.get(), Time::smooth_delta_time()); }

void HeadBobVertical::Start() {
    if (!PlayerMotorComponent) PlayerMotorComponent = get_component<PlayerMotor>();
}

void HeadBobVertical::Update() {
    if (!advance(PlayerMotorComponent.get(), Time::smooth_delta_time())) return;
    WeaponPivotView* pivot = WeaponPivotComponent.get();
    if (pivot != nullptr && pivot->is_active_and_enabled()) pivot->PlayAnim();
}

}  // namespace rh
