#include "player/ScopeEyepiece.hpp"

#include <algorithm>
#include <cmath>

#include "platform/GameObject.hpp"

namespace rh {

namespace {
// Of the way from the hip's field of view to the scope's: the picture is full by 40 % on
// the way in (the eye reaches the eyepiece early) and gone by 60 % on the way out.
constexpr float kFullBy = 0.4f;
constexpr float kGoneBy = 0.6f;
// Past a fifth of the way the eye is at the eyepiece (half the picture is in on the way in):
// the weapon's own model is not drawn, on the way in or out, so it never fills a narrowed view.
constexpr float kWeaponHidden = 0.2f;

// How far the main camera is from the hip's field of view to the scope's, 0…1.
float zoomed_in(float fov, float hip_fov, float scope_fov) {
    const float span = hip_fov - scope_fov;
    if (!(span > 0.0f) || !std::isfinite(fov)) return 0.0f;
    return std::clamp((hip_fov - fov) / span, 0.0f, 1.0f);
}
}  // namespace

float ScopeEyepiece::amount(float fov, float hip_fov, float scope_fov, bool through) {
    const float k = zoomed_in(fov, hip_fov, scope_fov);
    return through ? std::min(1.0f, k / kFullBy) : std::max(0.0f, (k - kGoneBy) / (1.0f - kGoneBy));
}

void ScopeEyepiece::LateUpdate() {
    Camera* main = mainCamera.get();
    const PlayerCharacter* pc = player.get();
    const Ironsights* view = sights.get();
    if (main == nullptr || pc == nullptr || view == nullptr) return;
    const WeaponUnit* w = pc->currentWeaponUnit.get();
    const bool scoped = w != nullptr && &w->game_object() == scopedWeapon.get();
    // The sights pose of this weapon is up: zoomed, its own aim field of view chosen.
    const bool through = scoped && pc->isZoomed && !view->dzAiming && view->nextFov == w->aimFov;
    main->eyepiece = scoped ? amount(main->fieldOfView, view->defaultFov, w->aimFov, through) : 0.0f;
    if (Camera* weapon = weaponCamera.get()) {
        const bool drawn = !scoped || zoomed_in(main->fieldOfView, view->defaultFov, w->aimFov) < kWeaponHidden;
        if (weapon->enabled() != drawn) weapon->set_enabled(drawn);
    }
}

}  // namespace rh
