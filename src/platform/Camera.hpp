#pragma once
// A camera's lens. Only the field of view matters to the game; the renderer reads the rest.
#include <string>

#include "platform/Component.hpp"
#include "platform/Ui.hpp"

namespace rh {

class Camera : public Behaviour<Camera> {
public:
    static constexpr std::string_view kTypeName = "Camera";
    // Fields, each declared once: type, name, initial value.
#define CAMERA_FIELDS(X)                                                                      \
    X(float, fieldOfView, 60.0f) /* vertical, degrees */                                      \
    X(float, nearClip, 0.05f)                                                                 \
    X(float, depth, 0.0f)  /* higher draws later (the weapon camera over the main one) */     \
    X(int, cullingMask, 1) /* bit n set: draws MeshRenderer layer n (the world by default) */ \
    /* Empty: the screen. Otherwise a picture the renderer keeps under this name, */          \
    /* shown by every Image whose sprite is the same name. */                                 \
    X(std::string, targetTexture)                                                             \
    /* A picture's size in pixels, and what it is cleared to before the camera draws */       \
    /* (a clear alpha of 0 leaves it see-through where nothing stands). */                    \
    X(int, pictureWidth, 440)                                                                 \
    X(int, pictureHeight, 200)                                                                \
    /* Looking through a scope: 0 none, 1 the round sight picture in full (dark outside */    \
    /* a circle of eyepieceRadius times the screen's height, with the reticle). */            \
    X(float, eyepiece, 0.0f)                                                                  \
    X(float, eyepieceRadius, 0.46f)                                                           \
    /* A lamp the camera carries, at the eye along the view: its strength (0 off), the */     \
    /* half angle of its cone in degrees and the metres it reaches. */                        \
    X(float, lamp, 0.0f)                                                                      \
    X(float, lampAngle, 22.0f)                                                                \
    X(float, lampRange, 30.0f)
    RH_LIVE_FIELDS(CAMERA_FIELDS)
#undef CAMERA_FIELDS
    Color background{0.10f, 0.38f, 0.50f, 1.0f};
};

}  // namespace rh
