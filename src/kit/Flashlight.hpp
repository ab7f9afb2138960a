#pragma once
// The diver's lamp: the flashlight press switches it on and off, and the camera it
// sits on carries its light, a cone along the view that lights the reef in front
// (it matters on a dark dive). It comes up and dies down in a moment, as a lamp does.
#include "platform/Component.hpp"
#include "kit/KitInput.hpp"

namespace rh {

class Flashlight : public Behaviour<Flashlight> {
public:
    static constexpr std::string_view kTypeName = "Flashlight";

    // Fields, each declared once: type, name, initial value.
#define FLASHLIGHT_FIELDS(X)                                                         \
    X(bool, on, false)                                                               \
    X(float, strength, 1.4f)       /* of the light in full, against the water's 1 */ \
    X(float, angle, 22.0f)         /* half angle of the cone, degrees */             \
    X(float, range, 30.0f)         /* metres */                                      \
    X(float, switchSeconds, 0.12f) /* to come up or die down */
    RH_LIVE_FIELDS(FLASHLIGHT_FIELDS)
#undef FLASHLIGHT_FIELDS

    void Start() override;
    void FixedUpdate() override;
    void Update() override;

private:
    InputReader input_;
    float level_ = 0.0f;  // 0 off … 1 in full
};

}  // namespace rh
