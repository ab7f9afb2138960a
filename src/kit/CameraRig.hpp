#pragma once
// The kit's main-camera rig: names the player object and the look controller it uses.
#include "platform/GameObject.hpp"
#include "kit/LookController.hpp"

namespace rh {

class CameraRig : public Behaviour<CameraRig> {
public:
    static constexpr std::string_view kTypeName = "CameraRig";

    Ref<GameObject> playerObj;
    Ref<LookController> LookControllerComponent;

    void reflect(FieldVisitor& v) override {
        RH_FIELD(v, playerObj);
        RH_FIELD(v, LookControllerComponent);
    }
};

}  // namespace rh
