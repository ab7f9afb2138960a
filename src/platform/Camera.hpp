#pragma once
// A camera's lens. Only the field of view matters to the game; the renderer reads the rest.
#include <string>

#include "platform/Component.hpp"
#include "platform/Ui.hpp"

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
    // A picture's size in pixels, and what it is cleared to before the camera draws
    // (a clear alpha of 0 leaves it see-through where nothing stands).
    int pictureWidth = 440;
    int pictureHeight = 200;
    Color background{0.10f, 0.38f, 0.50f, 1.0f};

    void reflect(FieldVisitor& v) override {
        RH_FIELD(v, fieldOfView);
        RH_FIELD(v, nearClip);
        RH_FIELD(v, depth);
        RH_FIELD(v, cullingMask);
        RH_FIELD(v, targetTexture);
        RH_FIELD(v, pictureWidth);
        RH_FIELD(v, pictureHeight);
    }
};

}  // namespace rh
