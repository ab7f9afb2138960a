#pragma once
// The on-screen joystick package: the movement stick and the look touchpad, and
// the named virtual axes the touchpad publishes.
#include <string_view>

#include "platform/Component.hpp"

namespace rh {

// Virtual axes by name. What is published between two physics steps adds up and
// is read by the next step only; a resting finger reads 0.
class TouchAxes {
public:
    static float get_axis(std::string_view name);
    static void publish(std::string_view name, float value);
    static void reset_statics();
};

// Movement stick: deflections are the drag offset over movementRange, clamped
// to −1…1 (vertical positive upwards). Lifting the finger sets released and
// leaves the deflections where they were.
class MoveStick : public Behaviour<MoveStick> {
public:
    static constexpr std::string_view kTypeName = "MoveStick";
    // Fields, each declared once: type, name, initial value.
#define MOVESTICK_FIELDS(X)                           \
    X(float, movementRange, 50.0f) /* canvas units */ \
    X(bool, released, false)                          \
    X(float, horizontal, 0.0f)                        \
    X(float, vertical, 0.0f)
    RH_LIVE_FIELDS(MOVESTICK_FIELDS)
#undef MOVESTICK_FIELDS

    bool OnPointerDown(const PointerEvent& e) override;
    bool OnDrag(const PointerEvent& e) override;
    bool OnPointerUp(const PointerEvent& e) override;

private:
    Vec2 origin_{};
};

// Look touchpad: publishes each drag's movement, in screen pixels, on the two
// axes it names (y positive upwards).
class TouchPad : public Behaviour<TouchPad> {
public:
    static constexpr std::string_view kTypeName = "TouchPad";
    bool OnPointerDown(const PointerEvent&) override { return true; }
    bool OnDrag(const PointerEvent& e) override;
    bool OnPointerUp(const PointerEvent&) override { return true; }
};

}  // namespace rh
