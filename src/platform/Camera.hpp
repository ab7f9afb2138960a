#pragma once
// A camera's lens. Only the field of view matters to the game; the renderer reads the rest.
#include <string>

#include "platform/Component.hpp"

namespace rh {

class Camera : public Behaviour<Camera> {
public:
    static constexpr std::string_view kTypeName = "Camera";
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClip = 0.05f;
    float depth = 0.0f;  // higher draws later (the weapon camera over the main one)
    int cullingMask = 1;  // bit n set: draws MeshRenderer layer n (the world by default)
    // Empty: the screen. Otherwise a picture the renderer keeps under this name,
    // shown by every Image whose sprite is the same name.
    std::string targetTexture;

    void reflect(FieldVisitor& v) override {
        RH_FIELD(v, fieldOfView);
        RH_FIELD(v, nearClip);
        RH_FIELD(v, depth);
        RH_FIELD(v, cullingMask);
        RH_FIELD(v, targetTexture);
    }
};

}  // namespace rh
