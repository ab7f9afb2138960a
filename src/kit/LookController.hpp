#pragma once
// View angles of the kit's camera. While deadzoneAimActive is set it does not
// turn the view from look input; the weapon pivot pushes it at the zone's edge.
#include "platform/Component.hpp"
#include "kit/KitInput.hpp"

namespace rh {

class LookController : public Behaviour<LookController> {
public:
    static constexpr std::string_view kTypeName = "LookController";

    float teleportTime = -10.0f;  // game time of the last forced reposition
    float baseSensitivity = 4.0f;
    float activeSensitivity = 4.0f;
    bool deadzoneAimActive = false;
    bool thirdPersonView = false;
    float yawAngle = 0.0f;
    float pitchAngle = 0.0f;
    float yawDelta = 0.0f;
    float pitchLimitUp = 80.0f;
    float pitchLimitDown = 80.0f;
    float roll = 0.0f;      // written by the camera rig
    float bobPitch = 0.0f;  // the head bob's nod and sway, written by the camera rig
    float bobYaw = 0.0f;

    void Start() override;
    void Update() override;
    // The view's forward direction in the world.
    Vec3 view_forward() const;

    void reflect(FieldVisitor& v) override {
        RH_FIELD(v, teleportTime);
        RH_FIELD(v, baseSensitivity);
        RH_FIELD(v, activeSensitivity);
        RH_FIELD(v, deadzoneAimActive);
        RH_FIELD(v, thirdPersonView);
        RH_FIELD(v, yawAngle);
        RH_FIELD(v, pitchAngle);
        RH_FIELD(v, yawDelta);
        RH_FIELD(v, pitchLimitUp);
        RH_FIELD(v, pitchLimitDown);
    }

private:
    InputReader input_;
    Quat written_{};
    bool wrote_ = false;
};

}  // namespace rh
