#pragma once
// A body the physics step moves: gravity (which may be switched off), drag and
// its velocity. Underwater bodies sink slowly, so gravity is scaled.
#include "platform/Component.hpp"

namespace rh {

class Rigidbody : public Behaviour<Rigidbody> {
public:
    static constexpr std::string_view kTypeName = "Rigidbody";

    // Fields, each declared once: type, name, initial value.
#define RIGIDBODY_FIELDS(X)                                                        \
    X(bool, useGravity, true)                                                      \
    X(float, gravityScale, 0.15f) /* of 9.81 m/s²: what is left of it in water */ \
    X(float, drag, 1.0f)          /* per second */                                 \
    X(Vec3, velocity)
    RH_LIVE_FIELDS(RIGIDBODY_FIELDS)
#undef RIGIDBODY_FIELDS

    void FixedUpdate() override;
};

}  // namespace rh
