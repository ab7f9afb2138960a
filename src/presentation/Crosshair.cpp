/*
 * Drives the crosshair in two passes per frame. Update casts the player's aim ray against the fish
 * and changes sprite and colour when the answer changes; LateUpdate moves the rect to where the
 * weapon points and fades it out behind a scope. The passes share the image but write different
 * properties of it, so neither depends on the other's result.
 */
#include "presentation/Crosshair.hpp"

#include <algorithm>
#include <cmath>

#include "kit/CreatureSwarm.hpp"
#include "kit/FishKinds.hpp"
#include "kit/PlayerCharacter.hpp"
#include "platform/Camera.hpp"
#include "platform/GameObject.hpp"

namespace rh {

// The two arguments use different numberings, so the fish's kind is converted before the
// comparison; the mixed kind accepts every fish.
Crosshair::Look Crosshair::look_for(int wanted_kill_kind, int fish_kind) {
    if (fish_kind < 0) return Look::none;
    const bool counts = wanted_kill_kind == kMixKillFishType || kill_of_fish_kind(fish_kind) == wanted_kill_kind;
    return counts ? Look::target : Look::wrong;
}

Crosshair::Look Crosshair::aimed_at() const {
    const PlayerCharacter* pc = diver.get();
    const CreatureSwarm* swarm = CreatureSwarm::current.get();
    const WeaponUnit* weapon = pc != nullptr ? pc->currentWeaponUnit.get() : nullptr;
    if (pc == nullptr || pc->dead() || swarm == nullptr || weapon == nullptr || weapon->isUnarmed) return Look::none;
    Vec3 eye, forward;
    if (!pc->aim_ray(eye, forward)) return Look::none;
    // The reach bounds the ray, so a fish beyond it leaves the crosshair plain.
    const float reach = weapon->strikes() ? weapon->meleeReach : weapon->aimRange;
    float along = 0.0f;
    const std::int32_t fish = swarm->sim().first_fish_along(eye, eye + forward * reach, along);
    if (fish < 0) return Look::none;
    return look_for(wantedKind, swarm->sim().fish()[static_cast<std::size_t>(fish)].kind);
}

void Crosshair::Update() {
    const Look now = aimed_at();
    // An unchanged look writes nothing, so until the first change the picture keeps the sprite and
    // colour it was set up with.
    if (now == look_ && image) return;
    look_ = now;
    // Short names: a change never allocates.
    state = now == Look::target ? "target" : now == Look::wrong ? "wrong" : "none";
    if (Image* picture = image.get()) {
        picture->sprite = now == Look::target ? "aim_target" : now == Look::wrong ? "aim_wrong" : "crosshair";
        picture->color = now == Look::target ? onTarget : now == Look::wrong ? onWrong : plain;
    }
}

// Where it sits.

Vec2 Crosshair::screen_offset(Vec3 d, float field_of_view, float half_height) {
    // The clamp keeps the tangent finite. At 90 degrees and a half height of 300, a direction of
    // (0.5, 0, 1) lands 150 units right of the middle.
    const float tan_half = std::tan(std::clamp(field_of_view, 1.0f, 179.0f) * 0.5f * kDegToRad);
    // Behind or beside the eye there is no point on the screen; it stays in the middle.
    if (!(d.z > 0.05f) || !(tan_half > 0.0f)) return {};
    // Screen y grows downwards.
    return Vec2{d.x / d.z, -d.y / d.z} * (half_height / tan_half);
}

void Crosshair::LateUpdate() {
    UiRect* rect = get_component<UiRect>();
    const PlayerCharacter* pc = diver.get();
    if (rect == nullptr || pc == nullptr) return;
    // The resting offsets are taken once, before the first move; read again later, they would
    // include the shift and the crosshair would drift.
    if (!placed_) {
        placed_ = true;
        home_min_ = rect->offset_min;
        home_max_ = rect->offset_max;
    }
    const bool follows = pc->crosshairFollowsWeapon;
    if (GameObject* sign = freeAimSign.get(); sign != nullptr && sign->active_self() != follows)
        sign->set_active(follows);
    Vec2 offset{};
    const LookController* look = pc->LookControllerComponent.get();
    const Camera* camera = look != nullptr ? look->get_component<Camera>() : nullptr;
    const GameObject* canvas = game_object().parent();
    const UiRect* area = canvas != nullptr ? canvas->get_component<UiRect>() : nullptr;
    Vec3 eye, forward;
    if (follows && camera != nullptr && area != nullptr && pc->aim_ray(eye, forward)) {
        // Undoing the camera's rotation gives the direction in view axes, with z ahead, as
        // screen_offset expects.
        const Vec3 in_view = inverse(look->transform().rotation()) * forward;
        const Rect screen = area->world_rect();
        offset = screen_offset(in_view, camera->fieldOfView, screen.height * 0.5f);
        // Never off the screen, whatever the weapon does.
        const Vec2 limit{screen.width * 0.45f, screen.height * 0.45f};
        offset = {std::clamp(offset.x, -limit.x, limit.x), std::clamp(offset.y, -limit.y, limit.y)};
    }
    // Both corners get the same shift, so the size stays. With no shift computed, this puts the
    // crosshair back in the middle.
    rect->offset_min = home_min_ + offset;
    rect->offset_max = home_max_ + offset;
    // Through a scope its own reticle is the crosshair.
    const bool scoped = camera != nullptr && camera->eyepiece > 0.5f;
    // The fade starts only on a change; otherwise each frame would restart it.
    if (scoped != hidden_) {
        hidden_ = scoped;
        if (Image* picture = image.get()) picture->cross_fade_alpha(scoped ? 0.0f : 1.0f, 0.08f, true);
    }
}

}  // namespace rh
