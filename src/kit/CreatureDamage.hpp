#pragma once
// One per fish: its kind, its school, and the death step that reports the kill.
// Its hit points are kept by the reef simulation of the swarm it swims in.
#include <cstdint>

#include "platform/Component.hpp"
#include "kit/DeathReports.hpp"
#include "kit/FishKinds.hpp"

namespace rh {

class CreatureSwarm;

class CreatureDamage : public Behaviour<CreatureDamage> {
public:
    static constexpr std::string_view kTypeName = "CreatureDamage";

    // The kit's own numbering of the fish kinds.
    enum class Kind : int { shark = 0, baracuda, mantaray, sunfish, tunafish, stonefish, napolean, bluetang, eel };
    static constexpr int kKindCount = static_cast<int>(kFishKindCount);
    static_assert(static_cast<int>(Kind::eel) + 1 == kKindCount, "one kit kind per row of the kinds table");

    // Fields, each declared once: type, name, initial value.
#define CREATUREDAMAGE_FIELDS(X)                                                           \
    X(Kind, kind, Kind::shark)                                                             \
    /* The school the fish swims with and the area it keeps to. */                         \
    X(int, school, 0)                                                                      \
    X(Vec3, schoolCentre)                                                                  \
    X(float, schoolRadius, 4.0f)                                                           \
    /* Against its kind's size: this one drawn, hit, weighed and as tough so much more. */ \
    X(float, size, 1.0f)                                                                   \
    /* The dead-body model spawned in the fish's place (a template; none: no body), */     \
    /* and the body that took its place once it died (a spear in it goes down with it). */ \
    X(Ref<GameObject>, deadBody)                                                           \
    X(Ref<GameObject>, remains)
    RH_LIVE_FIELDS(CREATUREDAMAGE_FIELDS)
#undef CREATUREDAMAGE_FIELDS

    // The kit's damage step: the hit comes off the fish's hit points in its swarm, and the
    // first drop to 0 runs the death step, once. A fish no swarm has taken in has no hit
    // points to lose; only die() ends it.
    void apply_damage(float amount);
    void die();
    bool dead() const { return dead_; }
    // The kind as the level numbers it (its own value plus 1).
    int killFishType() const { return kill_of_fish_kind(static_cast<int>(kind)); }
    const FishKind& info() const { return kFishKinds[static_cast<std::size_t>(kind)]; }

    // The death step, run by the swarm as it hands on its simulation's kills: the level's
    // part first (the kind, its marker, the count), then the body in the fish's place.
    void death_step(FishDeathListener* level);

private:
    friend class CreatureSwarm;
    // The swarm that took the fish in, and its index in that swarm's simulation. A copy
    // (from a template) is a fish no swarm has taken in yet.
    struct SwarmPlace {
        Ref<CreatureSwarm> swarm;
        std::int32_t body = -1;
        SwarmPlace() = default;
        SwarmPlace(const SwarmPlace&) {}
        SwarmPlace& operator=(const SwarmPlace&) = delete;
    };
    SwarmPlace place_;
    bool dead_ = false;
};

}  // namespace rh
