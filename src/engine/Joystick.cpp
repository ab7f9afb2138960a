#include "platform/Joystick.hpp"

#include <array>
#include <string>

#include "platform/Screen.hpp"
#include "platform/Time.hpp"

namespace rh {

namespace {

struct VirtualAxis {
    std::string_view name;
    float value = 0.0f;
    std::uint64_t steps = 0;  // physics steps run when it was published
};
// The package publishes only a few axes; a fixed table keeps reads allocation-free.
std::array<VirtualAxis, 4> g_axes{};

VirtualAxis* find_axis(std::string_view name, bool create) {
    for (VirtualAxis& a : g_axes) {
        if (a.name == name) return &a;
    }
    if (!create) return nullptr;
    for (VirtualAxis& a : g_axes) {
        if (a.name.empty()) {
            // Axis names come from the package's own literals, which live for the process.
            a.name = name;
            return &a;
        }
    }
    return nullptr;
}

}  // namespace

// The look is read once per physics step, while drags arrive once per frame: drags add
// up until the next step reads them, and that step alone sees them, so the view turns
// by the same amount whatever the frame rate.
float TouchAxes::get_axis(std::string_view name) {
    const VirtualAxis* a = find_axis(name, false);
    return a != nullptr && a->steps + 1 == Time::physics_step_count() ? a->value : 0.0f;
}

void TouchAxes::publish(std::string_view name, float value) {
    if (VirtualAxis* a = find_axis(name, true)) {
        const bool not_read_yet = a->steps == Time::physics_step_count();
        a->value = not_read_yet ? a->value + value : value;
        a->steps = Time::physics_step_count();
    }
}

void TouchAxes::reset_statics() { g_axes = {}; }

bool MoveStick::OnPointerDown(const PointerEvent& e) {
    origin_ = e.position;
    released = false;
    horizontal = 0.0f;
    vertical = 0.0f;
    return true;
}

bool MoveStick::OnDrag(const PointerEvent& e) {
    released = false;
    const float range = movementRange > 0.0f ? movementRange : 1.0f;
    horizontal = clamp((e.position.x - origin_.x) / range, -1.0f, 1.0f);
    // Canvas y grows downwards; pushing the stick up is a positive deflection.
    vertical = clamp((origin_.y - e.position.y) / range, -1.0f, 1.0f);
    return true;
}

bool MoveStick::OnPointerUp(const PointerEvent&) {
    released = true;
    return true;
}

bool TouchPad::OnDrag(const PointerEvent& e) {
    const float px = Screen::density();
    TouchAxes::publish("Horizontal", e.delta.x * px);
    TouchAxes::publish("Vertical", -e.delta.y * px);
    return true;
}

}  // namespace rh
