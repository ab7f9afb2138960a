#include "presentation/Crosshair.hpp"

#include "kit/CreatureSwarm.hpp"
#include "kit/FishKinds.hpp"
#include "kit/PlayerCharacter.hpp"
#include "platform/GameObject.hpp"

namespace rh {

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
    const float reach = weapon->strikes() ? weapon->meleeReach : weapon->aimRange;
    float along = 0.0f;
    const std::int32_t fish = swarm->sim().first_fish_along(eye, eye + forward * reach, along);
    if (fish < 0) return Look::none;
    return look_for(wantedKind, swarm->sim().fish()[static_cast<std::size_t>(fish)].kind);
}

void Crosshair::Update() {
    const Look now = aimed_at();
    if (now == look_ && image) return;
    look_ = now;
    // Short names: a change never allocates.
    state = now == Look::target ? "target" : now == Look::wrong ? "wrong" : "none";
    if (Image* picture = image.get()) {
        picture->sprite = now == Look::target ? "aim_target" : now == Look::wrong ? "aim_wrong" : "crosshair";
        picture->color = now == Look::target ? onTarget : now == Look::wrong ? onWrong : plain;
    }
}

}  // namespace rh
