#pragma once
// Turns a view transform from the look touchpad's two axes, each physics step.
#include "platform/Component.hpp"
#include "platform/Transform.hpp"

namespace rh {

class RotateCamera : public Behaviour<RotateCamera> {
public:
    static constexpr std::string_view kTypeName = "RotateCamera";

    float RotationSpeed = 15.0f;  // degrees per second per unit of axis value
    Ref<GameObject> OriginTransform;

    void FixedUpdate() override;
    void reflect(FieldVisitor& v) override;
};

}  // namespace rh
