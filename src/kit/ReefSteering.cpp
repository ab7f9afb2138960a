// How each fish steers in a step: a net holds it, or its kind's wish (schooling,
// gliding, lurking, sitting, hunting) gives a heading and a speed, and one swim step
// follows it inside the reef. The weights of the urges are each kind's traits.
#include <algorithm>
#include <cmath>

#include "kit/ReefSim.hpp"

namespace rh {

namespace {

constexpr float kNetStop = 6.0f;        // per second: how fast a netted fish loses its headway
constexpr float kStruggleStop = 12.0f;  // and one struck by a spear, brought up short by it
constexpr float kSettleStop = 4.0f;     // per second: how fast a fish lying still loses its drift
constexpr float kSettleSink = 0.5f;     // metres per second it sinks onto the sand
constexpr float kAtHole = 0.5f;         // metres: an eel this near its hole lies still in it
constexpr float kCageBars = 1.0f;       // metres: a charge at a caged diver ends at the bars
// The slow wander of a school fish: its own phase, so a school never freezes into a lattice.
constexpr float kWanderRateX = 0.3f;
constexpr float kWanderRateZ = 0.27f;
constexpr float kWanderPhase = 1.7f;
// Keeping clear of the reef's floor, surface, edges and rocks, the same for every kind.
constexpr float kAvoidMargin = 1.2f;  // metres beyond its radius
constexpr float kFloorPush = 2.0f;    // per metre inside the margin, floor and surface
constexpr float kEdgePush = 1.5f;
constexpr float kRockPush = 2.0f;  // per metre inside the margin

FishBehaviour behaviour_of(const FishBody& f) { return kFishKinds[static_cast<std::size_t>(f.kind)].behaviour; }

Vec3 limit(Vec3 v, float max_length) {
    const float l = length(v);
    return l > max_length && l > 0.0f ? v * (max_length / l) : v;
}

// Along a ring round centre, turning round the vertical, pulled back onto its radius;
// level: the caller gives the height.
Vec3 along_ring(Vec3 position, Vec3 centre, float radius, float pull, bool clockwise) {
    Vec3 radial = position - centre;
    radial.y = 0.0f;
    const float r = length(radial);
    const Vec3 out = r > 1e-4f ? radial / r : kWorldRight;
    const Vec3 tangent = clockwise ? Vec3{out.z, 0.0f, -out.x} : Vec3{-out.z, 0.0f, out.x};
    return tangent + out * ((radius - r) * pull);
}

}  // namespace

void ReefSim::steer(std::size_t i, float dt, const DiverView& diver) {
    FishBody& f = fish_[i];
    const FishTraits& k = traits_of(f.kind);
    if (held_by_net(f, k, dt)) return;
    if (struggling(f, k, dt)) return;
    if (f.mode == FishMode::flee || f.mode == FishMode::disturbed || f.mode == FishMode::lunge) {
        f.timer -= dt;
        if (f.timer <= 0.0f) f.mode = FishMode::calm;
    }
    Surroundings s;
    s.from_diver = f.position - diver.position;
    s.diver_d2 = length_squared(s.from_diver);
    s.to_home = f.home - f.position;
    s.home_d = length(s.to_home);
    Wish wish;
    switch (behaviour_of(f)) {
        case FishBehaviour::school:
        case FishBehaviour::cruiser: wish = school_wish(i, f, k, s, diver); break;
        case FishBehaviour::glider: wish = glide_wish(i, f, k, s, diver); break;
        case FishBehaviour::lurker: wish = lurk_wish(f, k, s, diver); break;
        case FishBehaviour::sitter: wish = sit_wish(f, k, s, diver); break;
        case FishBehaviour::hunter: wish = hunt_wish(f, k, dt, diver); break;
    }
    if (wish.stay_put) {
        settle(f, k, dt);
    } else {
        swim(f, k, wish.direction, wish.speed, dt);
    }
}

// True while the net holds the fish; a fish it lets go this step swims off at once.
bool ReefSim::held_by_net(FishBody& f, const FishTraits& k, float dt) const {
    if (f.mode != FishMode::netted) return false;
    f.timer -= dt;
    if (f.timer > 0.0f) {
        // Held: no headway, only the net's slow sink towards the sand.
        f.velocity = f.velocity * std::max(0.0f, 1.0f - dt * kNetStop);
        f.position += f.velocity * dt;
        f.position.y = std::max(arena.bounds.floor() + k.radius, f.position.y - dt * kNetSink);
        push_out_of_rocks(f.position, k.radius);
        return true;
    }
    // Free again, and off in a hurry as a scared fish of its kind goes; a shark swims
    // off before it hunts again.
    const FishBehaviour behaviour = behaviour_of(f);
    const bool hider = behaviour == FishBehaviour::sitter || behaviour == FishBehaviour::lurker;
    f.mode = behaviour == FishBehaviour::hunter ? FishMode::retreat : hider ? FishMode::disturbed : FishMode::flee;
    f.timer = behaviour == FishBehaviour::hunter ? k.retreatSeconds : k.fleeSeconds;
    return false;
}

// True while a fish struck by a spear or the knife thrashes where it was hit; its flight
// (or a shark's retreat) begins once it has shaken itself free.
bool ReefSim::struggling(FishBody& f, const FishTraits& k, float dt) const {
    if (!(f.struggle > 0.0f)) return false;
    f.struggle = std::max(0.0f, f.struggle - dt);
    f.velocity = f.velocity * std::max(0.0f, 1.0f - dt * kStruggleStop);
    f.position += f.velocity * dt;
    keep_inside(f, k);
    return true;
}

ReefSim::Wish ReefSim::school_wish(std::size_t i, FishBody& f, const FishTraits& k, const Surroundings& s,
                                   const DiverView& diver) {
    if (s.diver_within(diver, k.fleeDistance)) {
        f.mode = FishMode::flee;
        f.timer = k.fleeSeconds;
    }
    const float own = static_cast<float>(i);
    Vec3 wish = flock(i);
    wish += Vec3{std::sin(clock_ * kWanderRateX + own), 0.0f, std::cos(clock_ * kWanderRateZ + own * kWanderPhase)} *
            k.wander;
    if (s.home_d > f.homeRadius) wish += s.to_home * ((s.home_d - f.homeRadius) / s.home_d) * k.homePull;
    float speed = k.cruiseSpeed;
    if (f.mode == FishMode::flee) {
        wish += normalized(s.from_diver) * k.fleePush;
        speed = k.fleeSpeed;
        // Never flee far from home: the school's area bounds the chase.
        if (s.home_d > f.homeRadius * k.fleeLeash) wish += normalized(s.to_home) * k.leashPull;
    }
    return {normalized(f.velocity) + wish, speed};
}

// Wide arcs round its area, rising and sinking slowly.
ReefSim::Wish ReefSim::glide_wish(std::size_t i, const FishBody& f, const FishTraits& k, const Surroundings& s,
                                  const DiverView& diver) const {
    Vec3 desired = along_ring(f.position, f.home, f.homeRadius, k.arcPull, false);
    desired.y =
        std::sin(clock_ * k.riseRate + static_cast<float>(i)) * k.rise + (f.home.y - f.position.y) * k.depthPull;
    if (!s.diver_within(diver, k.fleeDistance)) return {desired, k.cruiseSpeed};
    desired += normalized(s.from_diver) * k.fleePush;
    return {desired, k.fleeSpeed};
}

ReefSim::Wish ReefSim::lurk_wish(FishBody& f, const FishTraits& k, const Surroundings& s,
                                 const DiverView& diver) const {
    if (f.mode == FishMode::calm && s.diver_within(diver, k.lungeDistance)) {
        f.mode = FishMode::lunge;
        f.timer = k.lungeSeconds;
    }
    if (f.mode == FishMode::lunge) return {normalized(-s.from_diver), k.fleeSpeed};
    if (f.mode == FishMode::disturbed) {
        return {normalized(s.from_diver) + Vec3{0.0f, -k.stirredDive, 0.0f}, k.fleeSpeed * k.stirredSpeed};
    }
    // Back to its hole near the floor, then still.
    Vec3 hole = f.home;
    hole.y = arena.bounds.floor() + k.radius + k.holeHeight;
    const Vec3 to_hole = hole - f.position;
    return {to_hole, std::min(k.cruiseSpeed, length(to_hole)), length_squared(to_hole) < kAtHole * kAtHole};
}

ReefSim::Wish ReefSim::sit_wish(FishBody& f, const FishTraits& k, const Surroundings& s, const DiverView& diver) const {
    if (f.mode == FishMode::calm && s.diver_within(diver, k.fleeDistance)) {
        f.mode = FishMode::disturbed;
        f.timer = k.fleeSeconds;
    }
    if (f.mode != FishMode::disturbed) return {f.forward, k.cruiseSpeed, true};
    Vec3 away = normalized(s.from_diver);
    away.y = 0.0f;
    return {away, k.fleeSpeed};
}

ReefSim::Wish ReefSim::hunt_wish(FishBody& f, const FishTraits& k, float dt, const DiverView& diver) {
    const Vec3 to_diver = diver.position - f.position;
    const float dist = length(to_diver);
    const Vec3 dir = dist > 1e-4f ? to_diver / dist : f.forward;
    f.timer -= dt;
    switch (f.mode) {
        case FishMode::telegraph:
            // Turns to face the diver and slows, the warning before the rush.
            if (f.timer <= 0.0f) {
                f.mode = FishMode::attack;
                f.timer = k.chargeSeconds;
            }
            return {dir, k.cruiseSpeed * k.telegraphSpeed};
        case FishMode::attack:
            if (diver.alive && dist < k.biteRange + k.length * 0.5f + (diver.caged ? kCageBars : 0.0f)) {
                if (!diver.caged) add_bite(static_cast<std::int32_t>(&f - fish_.data()), k.biteDamage);
                if (diver.caged) ++cage_rams_;
                f.mode = FishMode::retreat;
                f.timer = k.retreatSeconds;
            } else if (f.timer <= 0.0f || !diver.alive) {
                f.mode = FishMode::retreat;
                f.timer = k.missRetreatSeconds;
            }
            return {dir, k.fleeSpeed};
        case FishMode::retreat:
            if (f.timer <= 0.0f) {
                f.mode = FishMode::calm;
                f.timer = k.attackInterval + rng_.range(0.0f, k.attackIntervalChance);
            }
            return {-dir, k.fleeSpeed * k.retreatSpeed};
        default: break;
    }
    f.mode = FishMode::calm;
    // Circles the diver (or its own area) on a ring, turning round the vertical.
    const Vec3 centre = sharks.attacks && diver.alive ? diver.position : f.home;
    const float ring = sharks.attacks ? k.circleRadius : f.homeRadius;
    Vec3 desired = along_ring(f.position, centre, ring, k.ringPull, true);
    desired.y = (centre.y - f.position.y) * k.depthPull;
    if (sharks.attacks && diver.alive && f.timer <= 0.0f) {
        f.mode = FishMode::telegraph;
        f.timer = k.telegraphSeconds;
    }
    return {desired, k.cruiseSpeed};
}

// Lying still: no drift, sinking onto the sand.
void ReefSim::settle(FishBody& f, const FishTraits& k, float dt) const {
    f.velocity = f.velocity * std::max(0.0f, 1.0f - dt * kSettleStop);
    if (length_squared(f.velocity) < 1e-6f) f.velocity = {};
    f.position.y = std::max(arena.bounds.floor() + k.radius, f.position.y - dt * kSettleSink);
    f.position += f.velocity * dt;
}

// The velocity turns towards the wish as fast as the kind turns, the fish moves, and
// the reef keeps it inside.
void ReefSim::swim(FishBody& f, const FishTraits& k, Vec3 desired, float speed, float dt) const {
    // Charging fish aim at the diver; a lurker going home wants the floor, not away from it.
    const bool homing_lurker = behaviour_of(f) == FishBehaviour::lurker && f.mode == FishMode::calm;
    if (f.mode != FishMode::attack && f.mode != FishMode::lunge && !homing_lurker) desired += avoid(f, k.radius);
    Vec3 dir = normalized(desired);
    if (length_squared(dir) < 0.5f) dir = f.forward;  // a zero wish keeps the heading, never NaN
    const Vec3 target_velocity = dir * speed;
    const float follow = std::min(1.0f, dt * k.turnRate * (f.mode == FishMode::attack ? k.chargeTurn : 1.0f));
    f.velocity = f.velocity + (target_velocity - f.velocity) * follow;
    f.velocity = limit(f.velocity, k.fleeSpeed);
    if (!is_finite(f.velocity)) f.velocity = f.forward * k.cruiseSpeed;
    f.position += f.velocity * dt;
    keep_inside(f, k);
    const Vec3 heading = normalized(f.velocity);
    if (length_squared(heading) > 0.5f && length(f.velocity) > 0.05f) f.forward = heading;
}

void ReefSim::keep_inside(FishBody& f, const FishTraits& k) const {
    const float min_y = arena.bounds.floor() + k.radius;
    if (f.position.y < min_y) {
        f.position.y = min_y;
        f.velocity.y = std::max(0.0f, f.velocity.y);
    }
    f.position.y = std::min(f.position.y, arena.bounds.surface() - k.radius);
    f.position.x = std::clamp(f.position.x, arena.bounds.min.x, arena.bounds.max.x);
    f.position.z = std::clamp(f.position.z, arena.bounds.min.z, arena.bounds.max.z);
    push_out_of_rocks(f.position, k.radius);
}

Vec3 ReefSim::avoid(const FishBody& f, float radius) const {
    Vec3 push{};
    const float margin = kAvoidMargin + radius;
    const float floor = arena.bounds.floor(), surface = arena.bounds.surface();
    if (f.position.y < floor + margin) push.y += (floor + margin - f.position.y) * kFloorPush;
    if (f.position.y > surface - margin) push.y -= (f.position.y - (surface - margin)) * kFloorPush;
    if (f.position.x < arena.bounds.min.x + margin) push.x += kEdgePush;
    if (f.position.x > arena.bounds.max.x - margin) push.x -= kEdgePush;
    if (f.position.z < arena.bounds.min.z + margin) push.z += kEdgePush;
    if (f.position.z > arena.bounds.max.z - margin) push.z -= kEdgePush;
    for (const Sphere& rock : arena.rocks) {
        const Vec3 d = f.position - rock.center;
        const float reach = rock.radius + margin;
        const float d2 = length_squared(d);
        if (d2 < reach * reach && d2 > 1e-6f) push += normalized(d) * (reach - std::sqrt(d2)) * kRockPush;
    }
    return push;
}

}  // namespace rh
