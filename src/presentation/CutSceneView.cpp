#include "presentation/CutSceneView.hpp"

namespace rh {

void CutSceneView::show_diver_view(bool shown) {
    if (Camera* c = diverCamera.get()) c->set_enabled(shown);
    if (Camera* c = weaponCamera.get()) c->set_enabled(shown);
    set_active(hud, shown);
    set_active(diverModel, !shown);
}

void CutSceneView::OnEnable() { show_diver_view(false); }

void CutSceneView::OnDisable() {
    show_diver_view(true);
    // The cage carried him down pressed against its roof; the hunt begins on its floor.
    GameObject* body = player.get();
    const GameObject* pose = startPose.get();
    if (body == nullptr || pose == nullptr) return;
    body->transform().set_position(pose->transform().position());
}

}  // namespace rh
