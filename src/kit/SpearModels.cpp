#include "kit/SpearModels.hpp"

#include <algorithm>

#include "kit/CreatureSwarm.hpp"
#include "kit/ModelShown.hpp"
#include "kit/PlayerCharacter.hpp"
#include "platform/GameObject.hpp"
#include "platform/Time.hpp"

namespace rh {

namespace {
constexpr float kHalfSpear = 0.6f;  // metres from the flying spear's middle to its tail
constexpr float kTipLength = 0.09f;
constexpr float kCloseIn = 0.18f;  // seconds the drawn spear takes to close onto its true path

// Where a flying spear is drawn after age seconds: from the muzzle, easing onto its path.
Vec3 drawn_at(const Spear& s, float age) {
    const float u = std::clamp(1.0f - age / kCloseIn, 0.0f, 1.0f);
    return s.position + s.shown_from * (u * u);
}

void hide_children(GameObject* group) {
    if (group == nullptr) return;
    for (std::size_t i = 0; i < group->child_count(); ++i) set_model_shown(*group->child(i), false);
}

// The gun a tethered spear's line runs back to: the diver's weapon in hand, if it shoots spears.
bool muzzle_of(const CreatureSwarm& swarm, Vec3& muzzle) {
    const GameObject* diver = swarm.diver.get();
    const PlayerCharacter* pc = diver != nullptr ? diver->get_component<PlayerCharacter>() : nullptr;
    const WeaponUnit* gun = pc != nullptr ? pc->currentWeaponUnit.get() : nullptr;
    if (gun == nullptr || !gun->spearLine || gun->strikes()) return false;
    muzzle = pc->muzzle_position(*gun);
    return is_finite(muzzle);
}
}  // namespace

GameObject* SpearModels::group(std::string_view name) const { return game_object().find_child(name); }

void SpearModels::LateUpdate() {
    CreatureSwarm* swarm = CreatureSwarm::current.get();
    if (swarm == nullptr) {
        hide_all();
        return;
    }
    // Another hunt: nothing of the last one's stays stuck.
    if (swarm != swarm_) {
        swarm_ = swarm;
        for (StuckSpear& s : stuck_) s.used = false;
    }
    strikes_.read(swarm, &swarm->events().strikes, [&](const Strike& strike) {
        if (strike.spear) stick(*swarm, strike);
    });
    show_flying(*swarm);
    show_stuck();
}

void SpearModels::stick(const CreatureSwarm& swarm, const Strike& strike) {
    CreatureDamage* fish = swarm.creature(static_cast<std::size_t>(std::max(0, strike.fish)));
    if (fish == nullptr || !is_finite(strike.at) || length_squared(strike.direction) < 0.5f) return;
    StuckSpear& s = stuck_[next_];
    next_ = (next_ + 1) % kStuck;
    const Transform& t = fish->transform();
    const Quat into = inverse(t.rotation());
    const Vec3 middle = strike.at + strike.direction * (kTipPast - kHalfSpear - kTipLength);
    s.fish = fish;
    s.offset = into * (middle - t.position());
    s.turn = into * look_rotation(strike.direction);
    s.since = strike.time;
    s.used = true;
}

void SpearModels::show_flying(const CreatureSwarm& swarm) {
    const auto spears = swarm.sim().spears();
    GameObject* flying = group("InFlight");
    GameObject* lines = group("Lines");
    Vec3 muzzle;
    const bool gun = muzzle_of(swarm, muzzle);
    for (std::size_t i = 0; i < spears.size(); ++i) {
        const Spear& s = spears[i];
        GameObject* model = flying != nullptr ? flying->child(i) : nullptr;
        GameObject* line = lines != nullptr ? lines->child(i) : nullptr;
        // Its heading as drawn: along its flight and its closing in on the true path.
        const Vec3 at = drawn_at(s, s.age);
        const Vec3 heading = s.velocity * 0.02f + (drawn_at(s, s.age + 0.02f) - at - s.velocity * 0.02f);
        if (model != nullptr) {
            set_model_shown(*model, s.live);
            if (s.live) {
                model->transform().set_position(at);
                // A spear that has all but stopped keeps the heading it had.
                if (dot(heading, heading) > 1e-8f) model->transform().set_rotation(look_rotation(heading));
            }
        }
        if (line == nullptr) continue;
        const bool tied = s.live && s.tethered && gun;
        set_model_shown(*line, tied);
        if (!tied) continue;
        const Vec3 tail = at - normalized(heading) * kHalfSpear;
        const Vec3 span = tail - muzzle;
        line->transform().set_position(muzzle);
        if (length_squared(span) > 1e-6f) line->transform().set_rotation(look_rotation(span));
        line->transform().set_local_scale({1.0f, 1.0f, length(span)});
    }
    // Slots beyond the simulation's stay hidden.
    if (flying != nullptr) {
        for (std::size_t i = spears.size(); i < flying->child_count(); ++i) set_model_shown(*flying->child(i), false);
    }
}

void SpearModels::show_stuck() {
    GameObject* models = group("Stuck");
    if (models == nullptr) return;
    const float now = Time::time();
    for (std::size_t i = 0; i < kStuck && i < models->child_count(); ++i) {
        StuckSpear& s = stuck_[i];
        GameObject& model = *models->child(i);
        const CreatureDamage* fish = s.used ? s.fish.get() : nullptr;
        // In a living fish until it works loose; in a dead one, wherever its body goes.
        const GameObject* holder = nullptr;
        if (fish != nullptr && !fish->dead() && now - s.since < kLooseAfter &&
            fish->game_object().active_in_hierarchy()) {
            holder = &fish->game_object();
        } else if (fish != nullptr && fish->dead()) {
            holder = fish->remains.get();
        }
        if (holder == nullptr) s.used = false;
        set_model_shown(model, holder != nullptr);
        if (holder == nullptr) continue;
        const Transform& t = holder->transform();
        model.transform().set_position(t.position() + t.rotation() * s.offset);
        model.transform().set_rotation(t.rotation() * s.turn);
    }
}

void SpearModels::OnDisable() { hide_all(); }

void SpearModels::hide_all() {
    for (std::string_view name : {"InFlight", "Lines", "Stuck"}) hide_children(group(name));
}

}  // namespace rh
