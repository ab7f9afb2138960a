#pragma once
// A body the physics step moves: gravity (which may be switched off), drag and
// its velocity. Underwater bodies sink slowly, so gravity is scaled.
#include "platform/Component.hpp"

namespace rh {

class Rigidbody : public Behaviour<Rigidbody> {
public:
    static constexpr std::string_view kTypeName = "Rigidbody";

    bool useGravity = true;
    float gravityScale = 0.15f;  // of 9.81 m/s²: what is left of it in water
    float drag = 1.0f;           // per second
    Vec3 velocity{};

    void FixedUpdate() override;
    void reflect(FieldVisitor& v) override {
        RH_FIELD(v, useGravity);
        RH_FIELD(v, gravityScale);
        RH_FIELD(v, drag);
        RH_FIELD(v, velocity);
    }
};

}  // namespace rh
