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

    Ref<Camera> diverCamera;   // the main camera, off while the cut scene films
    Ref<Camera> weaponCamera;  // the weapon over it, off too
    Ref<GameObject> hud;       // the crosshair, counters and controls, hidden
    Ref<GameObject> diverModel;  // the diver the outside view shows in the cage
    Ref<GameObject> player;      // placed at the start pose when the cut scene ends
    Ref<GameObject> startPose;

    void OnEnable() override;
    void OnDisable() override;
    void reflect(FieldVisitor& v) override;

private:
    void show_diver_view(bool shown);
};

}  // namespace rh
