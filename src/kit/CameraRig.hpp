#pragma once
// The kit's main-camera rig: names the player object and the look controller it
// uses. Once per rendered frame it puts the camera (and the weapon hierarchy that
// hangs beside it) at the diver's eye with the step bob, rolls it with strafing
// and turning, and hands the landing dip to the weapon view.
#include "platform/GameObject.hpp"
#include "kit/BindFlag.hpp"
#include "kit/HeadBobHorizontal.hpp"
#include "kit/HeadBobVertical.hpp"
#include "kit/KitInput.hpp"
#include "kit/LookController.hpp"
#include "kit/PlayerMotor.hpp"
#include "kit/WeaponView.hpp"

namespace rh {

class CameraRig : public Behaviour<CameraRig> {
public:
    static constexpr std::string_view kTypeName = "CameraRig";

    // Fields, each declared once: type, name, initial value.
#define CAMERARIG_FIELDS(X)                                                                    \
    X(Ref<GameObject>, playerObj)                                                              \
    X(Ref<LookController>, LookControllerComponent)                                            \
    /* The object the weapons hang from (the sway object): kept at the eye with the camera. */ \
    X(Ref<GameObject>, weaponRoot)                                                             \
    X(float, roll, 0.0f)                                                                       \
    /* A jolt from outside (the cage rammed), added to the eye and to the view's nod. */       \
    X(Vec3, shakeOffset)                                                                       \
    X(float, shakePitch, 0.0f)
    RH_LIVE_FIELDS(CAMERARIG_FIELDS)
#undef CAMERARIG_FIELDS

    void Start() override;
    void LateUpdate() override;

private:
    void bind();
    // Private lookups are copied from a template's original; bind() finds a copy's own.
    InputReader input_;
    Ref<PlayerMotor> motor_;
    Ref<HeadBobVertical> bob_v_;
    Ref<HeadBobHorizontal> bob_h_;
    Ref<WeaponView> sights_;
    Ref<WeaponSwayView> sway_;
    float last_vertical_ = 0.0f;
    BindFlag bound_;
    bool third_person_ = false;
};

}  // namespace rh
