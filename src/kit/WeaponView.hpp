#pragma once
// The weapon view as the kit reaches it. The view's components (placing, turning
// and swaying the weapon model) sit above the kit; each derives from the base
// here that names what the kit writes to it, reads from it or calls on it, so
// the kit holds a typed Ref and a misspelt field does not compile.
#include "platform/Component.hpp"
#include "kit/WeaponUnit.hpp"

namespace rh {

// The view-model placement.
class WeaponView : public Component {
public:
    // Fields, each declared once: type, name, initial value.
#define WEAPONVIEW_FIELDS(X)                                                                              \
    /* The weapon in hand, set by the weapon slots when a weapon is chosen. */                            \
    X(Ref<WeaponUnit>, WeaponUnitComponent)                                                               \
    X(Ref<GameObject>, gunObj)                                                                            \
    X(Ref<GameObject>, gun) /* the weapon model's transform (its object) */                               \
    /* A spear is being reloaded: set by the player's shot, cleared when the reload */                    \
    /* ends and when a weapon is chosen. */                                                               \
    X(bool, reloading, false)                                                                             \
    X(float, climbMove, 0.0f) /* the weapon lowered out of the way while climbing, eased by the player */ \
    X(float, jumpAmt, 0.0f)   /* the landing dip, written by the camera rig */                            \
    /* How the camera rig rolls the view: into strafes (sprinting, else), into turns */                   \
    /* (slow motion, swimming, else), and how fast it returns to level (else, swimming). */               \
    X(float, sprintStrafeRoll, 2.0f)                                                                      \
    X(float, walkStrafeRoll, 1.0f)                                                                        \
    X(float, lookRoll, 1.0f)                                                                              \
    X(float, btLookRoll, 1.0f)                                                                            \
    X(float, swimLookRoll, 1.0f)                                                                          \
    X(float, rollReturnSpeed, 4.0f)                                                                       \
    X(float, rollReturnSpeedSwim, 2.0f)
    RH_LIVE_FIELDS(WEAPONVIEW_FIELDS)
#undef WEAPONVIEW_FIELDS
};

// The weapon pivot: the vertical step bob asks it for its dip once per completed cycle.
class WeaponPivotView : public Component {
public:
    virtual void PlayAnim() = 0;
};

// The weapon sway: the camera rig switches it off in third-person view and, back in
// first person, starts its lagging offsets from rest.
class WeaponSwayView : public Component {
public:
    // Fields, each declared once: type, name, initial value.
#define WEAPONSWAYVIEW_FIELDS(X) \
    X(float, localSide, 0.0f)    \
    X(float, localRaise, 0.0f)
    RH_LIVE_FIELDS(WEAPONSWAYVIEW_FIELDS)
#undef WEAPONSWAYVIEW_FIELDS
};

}  // namespace rh
