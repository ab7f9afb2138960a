#pragma once
// Turns a view transform from the look touchpad's two axes, each physics step.
#include "platform/Component.hpp"
#include "platform/Transform.hpp"

namespace rh {

class RotateCamera : public Behaviour<RotateCamera> {
public:
    static constexpr std::string_view kTypeName = "RotateCamera";

    // Fields, each declared once: type, name, initial value.
#define ROTATECAMERA_FIELDS(X)                                                     \
    X(float, RotationSpeed, 15.0f) /* degrees per second per unit of axis value */ \
    X(Ref<GameObject>, OriginTransform)
    RH_LIVE_FIELDS(ROTATECAMERA_FIELDS)
#undef ROTATECAMERA_FIELDS

    void FixedUpdate() override;
};

}  // namespace rh
