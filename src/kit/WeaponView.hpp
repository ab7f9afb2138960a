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
    // The weapon in hand, set by the weapon slots when a weapon is chosen.
    Ref<WeaponUnit> WeaponUnitComponent;
    Ref<GameObject> gunObj;
    Ref<GameObject> gun;  // the weapon model's transform (its object)
    // A spear is being reloaded: set by the player's shot, cleared when the reload
    // ends and when a weapon is chosen.
    bool reloading = false;
    float climbMove = 0.0f;  // the weapon lowered out of the way while climbing, eased by the player
    float jumpAmt = 0.0f;    // the landing dip, written by the camera rig
    // How the camera rig rolls the view: into strafes (sprinting, else), into turns
    // (slow motion, swimming, else), and how fast it returns to level (else, swimming).
    float sprintStrafeRoll = 2.0f;
    float walkStrafeRoll = 1.0f;
    float lookRoll = 1.0f;
    float btLookRoll = 1.0f;
    float swimLookRoll = 1.0f;
    float rollReturnSpeed = 4.0f;
    float rollReturnSpeedSwim = 2.0f;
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
    float localSide = 0.0f;
    float localRaise = 0.0f;
};

}  // namespace rh
