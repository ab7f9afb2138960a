#pragma once
// View angles of the kit's camera. Once per rendered frame, after the frame's input
// has been mapped, it turns the view by the look motion of the frame. While
// deadzoneAimActive is set it does not turn the view from look input; the weapon
// pivot pushes it at the zone's edge.
#include "platform/Component.hpp"
#include "kit/KitInput.hpp"

namespace rh {

class LookController : public Behaviour<LookController> {
public:
    static constexpr std::string_view kTypeName = "LookController";

    // Fields, each declared once: type, name, initial value.
#define LOOKCONTROLLER_FIELDS(X)                                                 \
    X(float, teleportTime, -10.0f) /* game time of the last forced reposition */ \
    X(float, baseSensitivity, 4.0f)                                              \
    X(float, activeSensitivity, 4.0f)                                            \
    X(bool, deadzoneAimActive, false)                                            \
    X(bool, thirdPersonView, false)                                              \
    X(float, yawAngle, 0.0f)                                                     \
    X(float, pitchAngle, 0.0f)                                                   \
    X(float, pitchLimitUp, 80.0f)                                                \
    X(float, pitchLimitDown, 80.0f)
    // Named by the design; nothing reads them yet.
#define LOOKCONTROLLER_NAMED_FIELDS(X) X(float, yawDelta, 0.0f)
    RH_FIELDS(LOOKCONTROLLER_FIELDS, LOOKCONTROLLER_NAMED_FIELDS)
#undef LOOKCONTROLLER_FIELDS
#undef LOOKCONTROLLER_NAMED_FIELDS
    float roll = 0.0f;      // written by the camera rig
    float bobPitch = 0.0f;  // the head bob's nod and sway, written by the camera rig
    float bobYaw = 0.0f;

    void Start() override;
    void LateUpdate() override;
    // The view's forward direction in the world.
    Vec3 view_forward() const;

private:
    InputReader input_;
    Quat written_{};
    bool wrote_ = false;
};

}  // namespace rh
