#include "kit/CreatureSwarm.hpp"

#include <algorithm>
#include <cmath>

#include "kit/CageShake.hpp"
#include "kit/PlayerCharacter.hpp"
#include "kit/PlayerMotor.hpp"
#include "platform/GameObject.hpp"
#include "platform/Random.hpp"
#include "platform/Time.hpp"

namespace rh {

Ref<CreatureSwarm> CreatureSwarm::current;

void CreatureSwarm::reset_statics() { current.reset(); }

void CreatureSwarm::bind() {
    bound_ = true;
    ReefArena arena;
    arena.bounds = bounds;
    arena.rocks = rocks;
    // Seeded from the game's generator, so the game's seed decides the whole hunt.
    const auto seed = static_cast<std::uint64_t>(Random::range(0, 1 << 30)) * 2654435761ull + 1;
    sim_.reset(seed, arena, game_object().child_count());
    sim_.sharks.attacks = sharksAttack;
    sim_.traits = traits;
    creatures_.clear();
    creatures_.reserve(game_object().child_count());
    for (std::size_t i = 0; i < game_object().child_count(); ++i) {
        GameObject* fish = game_object().child(i);
        CreatureDamage* damage = fish != nullptr ? fish->get_component<CreatureDamage>() : nullptr;
        if (damage == nullptr) continue;
        const Transform& t = fish->transform();
        const std::int32_t index = sim_.add_fish(static_cast<int>(damage->kind), t.position(), t.euler_angles().y,
                                                 damage->school, damage->schoolCentre, damage->schoolRadius);
        FishBody& body = sim_.fish()[static_cast<std::size_t>(index)];
        body.alive = !damage->dead();
        // A bigger fish of its kind is a bigger target and takes more to kill.
        body.size = std::clamp(damage->size, 0.1f, 10.0f);
        body.hitPoints *= body.size;
        fish->transform().set_position(body.position);
        damage->place_.swarm = this;
        damage->place_.body = index;
        creatures_.emplace_back(damage);
    }
    modes_.assign(sim_.fish().size(), FishMode::calm);
    std::int32_t schools = 0;
    for (const FishBody& f : sim_.fish()) schools = std::max(schools, f.group + 1);
    school_fled_.assign(static_cast<std::size_t>(schools), -1e9f);
}

void CreatureSwarm::OnEnable() {
    if (!bound_) bind();
    current = this;
}

void CreatureSwarm::OnDisable() {
    if (current.get() == this) current.reset();
}

CreatureDamage* CreatureSwarm::creature(std::size_t index) const {
    return index < creatures_.size() ? creatures_[index].get() : nullptr;
}

DiverView CreatureSwarm::diver_view() const {
    DiverView view;
    GameObject* player = diver.get();
    if (player == nullptr) {
        view.alive = false;
        view.position = {0.0f, -1000.0f, 0.0f};
        return view;
    }
    const GameObject* eye = player->child(0);
    view.position = eye != nullptr ? eye->transform().position() : player->transform().position();
    if (const PlayerMotor* motor = player->get_component<PlayerMotor>()) {
        view.velocity = motor->velocity;
        view.caged = motor->caged();
    }
    const PlayerCharacter* pc = player->get_component<PlayerCharacter>();
    view.alive = pc != nullptr && !pc->dead();
    return view;
}

void CreatureSwarm::sound_from(std::size_t index, const AudioClip* clip) const {
    const CreatureDamage* fish = creature(index);
    if (fish == nullptr || clip == nullptr) return;
    if (AudioSource* voice = fish->get_component<AudioSource>()) voice->play_one_shot(clip);
}

// Kills are handed on in the order the fish died, each to its fish's death step once.
void CreatureSwarm::report_kills() {
    FishDeathListener* report = level.get();
    // By index: a death step that led to another kill would add to the list as it is read.
    for (std::size_t i = 0; i < sim_.kills().size(); ++i) {
        const FishKill kill = sim_.kills()[i];
        const auto kind = static_cast<std::size_t>(kill.kind);
        if (kind < kFishKindCount) {
            const float size = kill.fish >= 0 && static_cast<std::size_t>(kill.fish) < sim_.fish().size()
                                   ? sim_.fish()[static_cast<std::size_t>(kill.fish)].size
                                   : 1.0f;
            KindTally& k = tally_.by_kind[kind];
            ++k.count;
            k.largest = std::max(k.largest, sim_.traits_of(kill.kind).length * size);
        }
        if (CreatureDamage* fish = creature(static_cast<std::size_t>(kill.fish))) fish->death_step(report);
    }
    sim_.clear_kills();
}

void CreatureSwarm::damage_fish(std::int32_t index, float amount) {
    if (sim_.damage(index, amount)) report_kills();
}

void CreatureSwarm::kill_fish(std::int32_t index) {
    if (sim_.kill(index)) report_kills();
}

// A blow is seen and heard: it is kept for the HUD and the effects, and a fish that lives
// on cries out (a dead one has gone quiet; its body sounds the kill).
void CreatureSwarm::note_hit(const FishHit& hit) {
    const auto fish = sim_.fish();
    if (hit.fish < 0 || static_cast<std::size_t>(hit.fish) >= fish.size()) return;
    events_.strikes.push(Strike{hit.at, hit.direction, hit.fish, fish[static_cast<std::size_t>(hit.fish)].kind,
                                hit.killed, hit.spear, Time::time(), 0});
    if (!hit.killed) sound_from(static_cast<std::size_t>(hit.fish), hitSnd);
}

// Each bite is heard from the shark that bit and kept, with where it came from, for the HUD.
void CreatureSwarm::note_bites() {
    const auto fish = sim_.fish();
    for (const SharkBite& bite : sim_.bites()) {
        if (bite.fish < 0 || static_cast<std::size_t>(bite.fish) >= fish.size()) continue;
        const FishBody& shark = fish[static_cast<std::size_t>(bite.fish)];
        const float reach = sim_.traits_of(shark.kind).length * 0.5f;
        events_.bites.push(Bite{shark.position + shark.forward * reach, bite.damage, Time::time(), 0});
        sound_from(static_cast<std::size_t>(bite.fish), biteSnd);
    }
}

// The sounds of a fish changing its mind: a shark turning to charge (kept as a warning)
// and then rushing in, a net falling over a fish, a school darting off.
void CreatureSwarm::note_mode(std::size_t i, FishMode was, FishMode now) {
    if (now == was) return;
    if (now == FishMode::telegraph) {
        events_.charges.push(ChargeWarning{static_cast<std::int32_t>(i), Time::time(), 0});
        sound_from(i, chargeSnd);
    }
    if (now == FishMode::attack) sound_from(i, rushSnd);
    if (now == FishMode::netted) sound_from(i, netSnd);
    // A fish struck and thrashing cries out with the hit; its flight is not heard apart.
    if (now == FishMode::flee && was == FishMode::calm && !(sim_.fish()[i].struggle > 0.0f)) {
        const auto school = static_cast<std::size_t>(sim_.fish()[i].group);
        if (school < school_fled_.size() && Time::time() - school_fled_[school] >= kFleeSoundGap) {
            school_fled_[school] = Time::time();
            sound_from(i, fleeSnd);
        }
    }
}

// The fish where the simulation swam it; one struck and thrashing on the spear twists
// and rolls, less as it tires.
void CreatureSwarm::pose(std::size_t i, const FishBody& body) const {
    Transform& t = creatures_[i]->transform();
    t.set_position(body.position);
    Quat heading = look_rotation(body.forward);
    if (body.struggle > 0.0f) {
        const float strength = body.struggle / ReefSim::kStruggleSeconds;
        const float beat = body.swimPhase * 1.3f + static_cast<float>(i);
        heading = heading *
                  quat_from_euler({0.0f, 28.0f * strength * std::sin(beat), 22.0f * strength * std::cos(beat * 0.7f)});
    }
    t.set_rotation(heading);
}

void CreatureSwarm::FixedUpdate() {
    if (!bound_) bind();
    const float dt = Time::delta_time();
    if (!(dt > 0.0f)) return;
    sim_.sharks.attacks = sharksAttack;
    sim_.step(dt, diver_view());
    for (const FishHit& hit : sim_.hits()) {
        ++tally_.spear_hits;
        note_hit(hit);
    }
    report_kills();
    note_bites();
    if (sim_.cage_rams() > 0) {
        const GameObject* player = diver.get();
        const PlayerMotor* motor = player != nullptr ? player->get_component<PlayerMotor>() : nullptr;
        if (GameObject* cage = motor != nullptr ? motor->cage.get() : nullptr) {
            if (CageShake* shake = cage->get_component<CageShake>()) shake->ram();
        }
    }
    if (sim_.bite_damage() > 0.0f) {
        if (GameObject* player = diver.get()) {
            if (PlayerCharacter* pc = player->get_component<PlayerCharacter>()) pc->apply_damage(sim_.bite_damage());
        }
    }
    auto fish = sim_.fish();
    for (std::size_t i = 0; i < fish.size(); ++i) {
        FishBody& body = fish[i];
        if (!body.alive) continue;
        CreatureDamage* damage = creatures_[i].get();
        // A fish whose object has gone, or whose death step has run, leaves the simulation;
        // nothing more is counted for it.
        if (damage == nullptr || damage->dead()) {
            sim_.remove(static_cast<std::int32_t>(i));
            continue;
        }
        pose(i, body);
        if (i < modes_.size()) {
            note_mode(i, modes_[i], body.mode);
            modes_[i] = body.mode;
        }
    }
}

bool CreatureSwarm::fire_spear(Vec3 origin, Vec3 direction, float speed, float damage, SpearFlight flight,
                               bool tethered, std::optional<Vec3> shown_from) {
    const bool fired = sim_.fire_spear(origin, direction, speed, damage, flight, tethered, shown_from);
    if (fired) ++tally_.spears;
    return fired;
}

bool CreatureSwarm::melee(Vec3 eye, Vec3 forward, float reach, float damage, float backstab_factor) {
    const FishHit hit = sim_.melee(eye, forward, reach, damage, backstab_factor);
    if (hit.fish < 0) return false;
    note_hit(hit);
    report_kills();
    return true;
}

bool CreatureSwarm::backstab_possible(Vec3 eye, Vec3 forward, float reach) const {
    return sim_.backstab_target(eye, forward, reach) >= 0;
}

void CreatureSwarm::reflect(FieldVisitor& v) {
    reflect_fields(v);
    // The water's box, listed by its two corners.
    v.field("boundsMin", bounds.min);
    v.field("boundsMax", bounds.max);
}

}  // namespace rh
