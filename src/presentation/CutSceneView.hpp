#pragma once
// The cut scene seen from outside: while its objects are on, its own camera films the cage
// going down with the diver in it, and the diver's view, weapon and HUD are away. When its
// objects go off, the view is the diver's again and he stands where the hunt begins.
#include "platform/Camera.hpp"
#include "platform/GameObject.hpp"

namespace rh {

class CutSceneView : public Behaviour<CutSceneView> {
public:
    static constexpr std::string_view kTypeName = "CutSceneView";

    // Fields, each declared once: type, name, initial value.
#define CUTSCENEVIEW_FIELDS(X)                                                            \
    X(Ref<Camera>, diverCamera)    /* the main camera, off while the cut scene films */   \
    X(Ref<Camera>, weaponCamera)   /* the weapon over it, off too */                      \
    X(Ref<GameObject>, hud)        /* the crosshair, counters and controls, hidden */     \
    X(Ref<GameObject>, diverModel) /* the diver the outside view shows in the cage */     \
    X(Ref<GameObject>, player)     /* placed at the start pose when the cut scene ends */ \
    X(Ref<GameObject>, startPose)
    RH_LIVE_FIELDS(CUTSCENEVIEW_FIELDS)
#undef CUTSCENEVIEW_FIELDS

    void OnEnable() override;
    void OnDisable() override;

private:
    void show_diver_view(bool shown);
};

}  // namespace rh
