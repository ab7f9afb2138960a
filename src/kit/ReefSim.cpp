/*
 * Keeps a population of fish and settles what spears, nets and knife blows do to them. A hunt
 * starts with reset, then add_fish; step then steers the living fish and afterwards flies the
 * spears and nets against the positions they reached. Neighbour searches go through a hashed grid
 * that has to be rebuilt once fish have moved. Wounds and deaths run through take_damage, which
 * records a kill, while hits and bites are lists that step empties at its start. Fish are named by
 * their index, so a dead or removed one keeps its slot until the next reset.
 */
#include "kit/ReefSim.hpp"

#include <algorithm>
#include <cmath>

namespace rh {

namespace {

constexpr float kSpearScareDistance = 2.5f;  // a spear passing this close scares fish
constexpr float kMinSpearSpeed = 2.0f;       // slower than this a spear has spent itself
constexpr float kNetClearance = 0.3f;        // of its spread: how far a spread net's middle keeps from a rock
constexpr float kNetThrash = 14.0f;          // radians per second of tail beat under a net
constexpr float kNetTouch = 0.8f;            // metres: a bundle this near a fish's body spreads at once

// Cheaper than normalized() (no finiteness check, no squares in double) for the steering
// loops, which call it for every neighbour pair.
inline Vec3 unit_or_zero(Vec3 v) {
    // Below a length of about 1e-6 the result is the zero vector, which avoids dividing by zero; a
    // NaN fails the comparison and gives zero too.
    const float l2 = length_squared(v);
    return l2 > 1e-12f ? v * (1.0f / std::sqrt(l2)) : Vec3{};
}
constexpr int kMaxMates = 12;  // a fish heeds its nearest few school mates, as real schools do

// Closest points of segments p1q1 and p2q2: squared distance, and s along the first (0…1).
float segment_distance_sq(Vec3 p1, Vec3 q1, Vec3 p2, Vec3 q2, float& s) {
    // Finds s on the first segment as if both were endless lines, then the matching t, and clamps
    // both to the segments. Example: (0,0,0)-(4,0,0) against (1,1,0)-(1,3,0) gives s = 16/64 =
    // 0.25 and t = -0.5; t is clamped to 0, s is worked out again as 0.25, and the squared
    // distance is 1.
    const Vec3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
    const float a = dot(d1, d1), e = dot(d2, d2), f = dot(d2, r);
    float t = 0.0f;
    s = 0.0f;
    constexpr float kEps = 1e-9f;
    if (a <= kEps && e <= kEps) return length_squared(r);
    // The first segment is a single point, as for a spear that did not move: s stays 0 and only t
    // is sought.
    if (a <= kEps) {
        t = clamp01(f / e);
    } else {
        const float c = dot(d1, r);
        // The second segment is a single point, which body_axis produces for a fish no longer than
        // it is thick.
        if (e <= kEps) {
            s = clamp01(-c / a);
        } else {
            const float b = dot(d1, d2);
            const float denom = a * e - b * b;
            // Parallel segments make denom zero; any s will then do as a start, and the t clamps
            // below correct it.
            s = denom > kEps ? clamp01((b * f - c * e) / denom) : 0.0f;
            t = (b * s + f) / e;
            // Once t is clamped, the earlier s no longer belongs to it, so s is solved again for
            // that end of the second segment.
            if (t < 0.0f) {
                t = 0.0f;
                s = clamp01(-c / a);
            } else if (t > 1.0f) {
                t = 1.0f;
                s = clamp01((b - c) / a);
            }
        }
    }
    return length_squared((p1 + d1 * s) - (p2 + d2 * t));
}

// The body's axis: tail to nose, shortened by the radius at both ends (the caps add it back).
void body_axis(const FishBody& f, const FishTraits& k, Vec3& tail, Vec3& nose) {
    // A length of 1, a radius of 0.2 and a size of 1 give half = 0.3: an axis of 0.6 plus two caps
    // of 0.2 is the full length again. The floor of 0 keeps a stubby fish from getting a reversed
    // axis.
    const float half = std::max(0.0f, (k.length * 0.5f - k.radius) * f.size);
    tail = f.position - f.forward * half;
    nose = f.position + f.forward * half;
}

}  // namespace

std::uint32_t ReefSim::Grid::key(int x, int y, int z) const {
    // The casts to unsigned make negative coordinates and overflowing products wrap in a defined
    // way. Distant cells can share a key, so whoever searches the grid must still test the
    // distance.
    const auto h = static_cast<std::uint32_t>(x) * 73856093u ^ static_cast<std::uint32_t>(y) * 19349663u ^
                   static_cast<std::uint32_t>(z) * 83492791u;
    // The mask works as a remainder only because reset keeps cells a power of two.
    return h & (cells - 1);
}

std::uint32_t ReefSim::Grid::key(Vec3 p) const { return key(coord(p.x), coord(p.y), coord(p.z)); }

void ReefSim::reset(std::uint64_t seed, ReefArena a, std::size_t capacity) {
    rng_.seed(seed);
    arena = std::move(a);
    fish_.clear();
    fish_.reserve(capacity);
    // Doubles from 256 until there are at least two cells per expected fish, up to 2^18: a
    // capacity of 300 gives 1024.
    grid_.cells = 256;
    while (grid_.cells < capacity * 2 && grid_.cells < (1u << 18)) grid_.cells *= 2;
    // One entry more than there are cells, so that start[c + 1] closes the last cell's range as
    // well.
    grid_.start.assign(grid_.cells + 1, 0);
    grid_.stamp.assign(grid_.cells, 0);
    grid_.query = 0;
    grid_.order.reserve(capacity);
    grid_.cell_of.reserve(capacity);
    kills_.clear();
    kills_.reserve(capacity);
    spears_ = {};
    nets_ = {};
    hit_count_ = 0;
    bite_count_ = 0;
    bite_damage_ = 0.0f;
    cage_rams_ = 0;
    clock_ = 0.0f;
}

// Takes the rocks in list order, each one working on the position the earlier ones left.
void ReefSim::push_out_of_rocks(Vec3& p, float radius) const {
    for (const Sphere& rock : arena.rocks) {
        const Vec3 d = p - rock.center;
        const float need = rock.radius + radius;
        // Comparing squares spares the square root for rocks that are out of reach.
        const float l2 = length_squared(d);
        if (l2 >= need * need) continue;
        const float l = std::sqrt(l2);
        // Dead centre of a rock: out through the top.
        const Vec3 dir = l > 1e-4f ? d / l : kWorldUp;
        p = rock.center + dir * need;
    }
}

// Repairs bad input instead of refusing it: an unknown kind becomes kind 0, a position that is not
// finite becomes home, and the home radius is at least 1. Returns the index by which the other
// methods know the fish.
std::int32_t ReefSim::add_fish(int kind, Vec3 position, float heading, std::int32_t group, Vec3 home,
                               float home_radius) {
    if (kind < 0 || kind >= static_cast<int>(kFishKindCount)) kind = 0;
    const FishTraits& k = traits_of(kind);
    const FishBehaviour behaviour = kFishKinds[static_cast<std::size_t>(kind)].behaviour;
    FishBody f;
    f.kind = kind;
    f.group = group;
    f.home = home;
    f.homeRadius = std::max(1.0f, home_radius);
    f.hitPoints = k.hitPoints;
    if (!is_finite(position)) position = home;
    // Sitters and lurkers may lie right on the floor; the others start at least half a metre
    // higher.
    const float clearance =
        behaviour == FishBehaviour::sitter || behaviour == FishBehaviour::lurker ? k.radius : k.radius + 0.5f;
    position.y = std::clamp(position.y, arena.bounds.floor() + clearance, arena.bounds.surface() - k.radius);
    push_out_of_rocks(position, k.radius);
    // The push out of a rock can lead downwards, so the floor is enforced a second time.
    position.y = std::max(position.y, arena.bounds.floor() + k.radius);
    f.position = position;
    // Heading is in degrees about the vertical: 0 faces +z and 90 faces +x.
    f.forward = {std::sin(heading * kDegToRad), 0.0f, std::cos(heading * kDegToRad)};
    f.velocity = f.forward * k.cruiseSpeed;
    f.swimPhase = rng_.range(0.0f, 2.0f * kPi);
    // The random share staggers the hunters, so that several added together do not all come due at
    // once.
    if (behaviour == FishBehaviour::hunter) f.timer = k.firstAttack + rng_.range(0.0f, k.firstAttackChance);
    fish_.push_back(f);
    // Room for every fish's death, so a step never allocates for one.
    if (kills_.capacity() < fish_.capacity()) kills_.reserve(fish_.capacity());
    return static_cast<std::int32_t>(fish_.size() - 1);
}

bool ReefSim::fire_spear(Vec3 origin, Vec3 direction, float speed, float damage, SpearFlight flight, bool tethered,
                         std::optional<Vec3> shown_from) {
    // The length test tells a usable direction from a zero one. Writing the speed test as a
    // negation also turns away a NaN.
    const Vec3 dir = normalized(direction);
    if (!is_finite(origin) || length_squared(dir) < 0.5f || !(speed > 0.0f)) return false;
    // The offset leads from the simulated origin to the point where the spear is shown leaving; it
    // stays zero when no finite point is given.
    const Vec3 offset = shown_from && is_finite(*shown_from) ? *shown_from - origin : Vec3{};
    for (Spear& s : spears_) {
        if (s.live) continue;
        s = Spear{origin, dir * speed, 0.0f, damage, flight, true, tethered, offset};
        return true;
    }
    // Every slot is in flight: nothing is replaced, and the caller learns that no spear left.
    return false;
}

// Goes through the whole list rather than the grid, so it also holds between steps, when the grid
// may be out of date.
std::int32_t ReefSim::first_fish_along(Vec3 from, Vec3 to, float& along) const {
    std::int32_t best = -1;
    // A hit lies within 0 to 1, so 2 loses to any hit and is also what the caller gets along with
    // -1.
    along = 2.0f;
    if (!is_finite(from) || !is_finite(to)) return best;
    for (std::size_t i = 0; i < fish_.size(); ++i) {
        if (!fish_[i].alive) continue;
        float s = 0.0f;
        if (spear_path_hits(fish_[i], from, to, s) && s < along) {
            along = s;
            best = static_cast<std::int32_t>(i);
        }
    }
    return best;
}

bool ReefSim::throw_net(Vec3 origin, Vec3 direction, const NetRules& rules) {
    const Vec3 dir = normalized(direction);
    if (!is_finite(origin) || length_squared(dir) < 0.5f || !(rules.speed > 0.0f)) return false;
    for (Net& n : nets_) {
        if (n.live) continue;
        n = Net{origin, dir * rules.speed, 0.0f, -1.0f, rules, true};
        return true;
    }
    return false;
}

int ReefSim::live_spears() const {
    int n = 0;
    for (const Spear& s : spears_) n += s.live ? 1 : 0;
    return n;
}

// Takes the fish out without recording a kill. An index out of range is ignored.
void ReefSim::remove(std::int32_t index) {
    if (index >= 0 && static_cast<std::size_t>(index) < fish_.size())
        fish_[static_cast<std::size_t>(index)].alive = false;
}

// Does not check the index or whether the fish is alive; damage, kill, melee and move_spears do so
// first. Calling it on a dead fish would record a second kill.
bool ReefSim::take_damage(std::size_t index, float amount) {
    FishBody& f = fish_[index];
    f.hitPoints -= amount;
    if (!(f.hitPoints <= 0.0f)) return false;
    f.alive = false;
    kills_.push_back(FishKill{static_cast<std::int32_t>(index), f.kind});
    return true;
}

bool ReefSim::damage(std::int32_t index, float amount) {
    if (index < 0 || static_cast<std::size_t>(index) >= fish_.size()) return false;
    if (!fish_[static_cast<std::size_t>(index)].alive || !std::isfinite(amount) || amount <= 0.0f) return false;
    return take_damage(static_cast<std::size_t>(index), amount);
}

bool ReefSim::kill(std::int32_t index) {
    if (index < 0 || static_cast<std::size_t>(index) >= fish_.size()) return false;
    const FishBody& f = fish_[static_cast<std::size_t>(index)];
    // Deals exactly what is left, so 37 hit points take 37 and end at 0. The 1 covers a living
    // fish that has no points left.
    return f.alive && take_damage(static_cast<std::size_t>(index), f.hitPoints > 0.0f ? f.hitPoints : 1.0f);
}

void ReefSim::scare(std::int32_t index, Vec3 from) {
    if (index < 0 || static_cast<std::size_t>(index) >= fish_.size()) return;
    FishBody& f = fish_[static_cast<std::size_t>(index)];
    // Hunters are not frightened, and a netted fish must keep its mode, or a scare would free it
    // before its time.
    const FishBehaviour b = kFishKinds[static_cast<std::size_t>(f.kind)].behaviour;
    if (!f.alive || b == FishBehaviour::hunter || f.mode == FishMode::netted) return;
    if (b == FishBehaviour::sitter || b == FishBehaviour::lurker) {
        f.mode = FishMode::disturbed;
    } else {
        f.mode = FishMode::flee;
    }
    f.timer = traits_of(f.kind).fleeSeconds;
    // Besides the mode, the fish gets an instant kick of half its flee speed, added to its present
    // velocity: a flee speed of 4 adds 2. With the source at the fish's own position there is no
    // direction, and the kick is left out.
    const Vec3 away = normalized(f.position - from);
    if (length_squared(away) > 0.5f) f.velocity = f.velocity + away * traits_of(f.kind).fleeSpeed * 0.5f;
}

void ReefSim::add_hit(const FishHit& hit) {
    // When the array is full the report is dropped, but the damage behind it has already been
    // dealt.
    if (hit_count_ < hits_.size()) hits_[hit_count_++] = hit;
}

void ReefSim::add_bite(std::int32_t fish, float damage) {
    // The total is summed before the room check, so it stays complete even when the list of bites
    // is full.
    bite_damage_ += damage;
    if (bite_count_ < bites_.size()) bites_[bite_count_++] = SharkBite{fish, damage};
}

// Sorts fish indices by cell. With four cells and fish in cells 2, 0, 2 the counts add up to
// starts 0,1,1,3,3 and order becomes 1,0,2; cell 2 then owns slots 1 and 2. Dead fish are sorted
// in as well, so callbacks must check alive.
void ReefSim::build_grid() {
    Grid& g = grid_;
    std::fill(g.start.begin(), g.start.end(), 0u);
    g.cell_of.resize(fish_.size());
    g.order.resize(fish_.size());
    for (std::size_t i = 0; i < fish_.size(); ++i) {
        const std::uint32_t c = g.key(fish_[i].position);
        g.cell_of[i] = c;
        // Counting one place to the right lets the running sum below turn the counts directly into
        // starts.
        ++g.start[c + 1];
    }
    for (std::uint32_t c = 0; c < g.cells; ++c) g.start[c + 1] += g.start[c];
    // Counting sort; the running offsets reuse the order array's slots in place of a second buffer.
    for (std::size_t i = 0; i < fish_.size(); ++i) g.order[g.start[g.cell_of[i]]++] = static_cast<std::uint32_t>(i);
    // start[c] now holds the end of cell c; shift back to starts.
    for (std::uint32_t c = g.cells; c > 0; --c) g.start[c] = g.start[c - 1];
    g.start[0] = 0;
}

template <class F>
void ReefSim::for_neighbours(Vec3 p, float radius, F&& f) {
    Grid& g = grid_;
    // A new query number makes all old stamps stale without clearing them. When the counter wraps
    // to 0 the stamps are wiped, since old ones could match again. The callback must not start
    // another search: that would change the number while this one still compares against it.
    if (++g.query == 0) {
        std::fill(g.stamp.begin(), g.stamp.end(), 0u);
        g.query = 1;
    }
    const int x0 = g.coord(p.x - radius), x1 = g.coord(p.x + radius);
    const int y0 = g.coord(p.y - radius), y1 = g.coord(p.y + radius);
    const int z0 = g.coord(p.z - radius), z1 = g.coord(p.z + radius);
    for (int x = x0; x <= x1; ++x) {
        for (int y = y0; y <= y1; ++y) {
            for (int z = z0; z <= z1; ++z) {
                const std::uint32_t c = g.key(x, y, z);
                // Hashed cells can repeat inside a big box: each is visited once per query.
                if (g.stamp[c] == g.query) continue;
                g.stamp[c] = g.query;
                // Hands over whatever lies in the cells the box touches, including fish beyond the
                // radius; the callback does the exact test.
                for (std::uint32_t j = g.start[c]; j < g.start[c + 1]; ++j) f(g.order[j]);
            }
        }
    }
}

Vec3 ReefSim::flock(std::size_t i) {
    const FishBody& me = fish_[i];
    const FishTraits& k = traits_of(me.kind);
    const float spacing = k.spacing, view = k.viewDistance;
    Vec3 separation{}, heading{}, centre{};
    int mates = 0;
    const float view2 = view * view;
    const Vec3 here = me.position;
    const std::int32_t group = me.group;
    for_neighbours(here, view, [&](std::uint32_t j) {
        if (j == i) return;
        const FishBody& o = fish_[j];
        if (!o.alive) return;
        const Vec3 d = here - o.position;
        const float d2 = length_squared(d);
        if (d2 > view2) return;
        // The push has strength 1 - d²/r²: with r = 1 and a gap of 0.5 it is 0.75, and it fades to
        // 0 at r. Two fish at the same spot have no direction between them, so a fixed small nudge
        // stands in for the division by zero.
        const float r = spacing + traits_of(o.kind).radius;
        // Every fish keeps its distance from every other; only school mates align and gather.
        if (d2 < r * r) separation += d2 > 1e-6f ? d * ((r * r - d2) / (r * r * std::sqrt(d2))) : Vec3{0.1f, 0, 0};
        // Mates count in the order the grid yields them, up to the limit; those beyond it still
        // take part in the separation above.
        if (o.group == group && mates < kMaxMates) {
            heading += o.velocity;
            centre += o.position;
            ++mates;
        }
    });
    Vec3 steer = separation * k.separation;
    // A fish without mates has no average to follow, and the division by their number must be
    // skipped.
    if (mates > 0) {
        const float inv = 1.0f / static_cast<float>(mates);
        steer += unit_or_zero(heading * inv) * k.alignment;
        steer += unit_or_zero(centre * inv - here) * k.cohesion;
    }
    return steer;
}

void ReefSim::spread_net(Net& net) {
    net.spread_for = 0.0f;
    net.velocity = {};
    // The fish are caught at this one moment; move_nets does not look for more once the net is
    // spread.
    const float reach = net.rules.radius;
    // A net that meets a rock drapes beside it, not through it: its middle is moved clear.
    push_out_of_rocks(net.position, reach * kNetClearance);
    net.position.y = std::max(net.position.y, arena.bounds.floor());
    // The grid knows fish by their centres, so the search is widened by 2 m for bodies that reach
    // in from outside.
    for_neighbours(net.position, reach + 2.0f, [&](std::uint32_t j) {
        FishBody& f = fish_[j];
        if (!f.alive) return;
        const float r = reach + traits_of(f.kind).radius;
        if (length_squared(f.position - net.position) > r * r) return;
        // Replaces whatever the fish was doing, a hunter's attack included. The timer gets the
        // same holdSeconds that ends the net in move_nets.
        f.mode = FishMode::netted;
        f.timer = net.rules.holdSeconds;
    });
}

void ReefSim::move_nets(float dt) {
    for (Net& n : nets_) {
        if (!n.live) continue;
        n.age += dt;
        if (n.spread()) {
            // Spread, it sinks with its catch and is gone when they work free.
            n.spread_for += dt;
            n.position.y = std::max(arena.bounds.floor(), n.position.y - dt * kNetSink);
            if (n.spread_for >= n.rules.holdSeconds) n.live = false;
            continue;
        }
        // The exponential keeps the slowing independent of the step length: a drag of 1 over 0.02
        // s leaves about 98 % of the speed.
        n.velocity = n.velocity * std::exp(-n.rules.drag * dt);
        n.velocity.y -= n.rules.drop * dt;
        n.position += n.velocity * dt;
        // Age or nearness to the floor opens the net by itself; a fish or a rock within reach,
        // tested below, does so too.
        bool touched = n.age >= n.rules.openAfter || n.position.y <= arena.bounds.floor() + kNetTouch;
        for_neighbours(n.position, kNetTouch + 2.0f, [&](std::uint32_t j) {
            const FishBody& f = fish_[j];
            const float r = kNetTouch + traits_of(f.kind).radius;
            if (f.alive && length_squared(f.position - n.position) <= r * r) touched = true;
        });
        for (const Sphere& rock : arena.rocks) {
            const float r = rock.radius + kNetTouch;
            if (length_squared(n.position - rock.center) <= r * r) touched = true;
        }
        // The search above only sets a flag because spread_net runs a search of its own, and the
        // two must not be nested.
        if (touched) {
            n.position.y = std::max(n.position.y, arena.bounds.floor());
            spread_net(n);
        }
    }
}

bool ReefSim::spear_path_hits(const FishBody& f, Vec3 from, Vec3 to, float& along) const {
    const FishTraits& k = traits_of(f.kind);
    Vec3 tail, nose;
    body_axis(f, k, tail, nose);
    // The spear's thickness is added to the fish's radius, so its path can be treated as a bare
    // line against the body's axis.
    const float r = k.radius * f.size + kSpearRadius;
    return segment_distance_sq(from, to, tail, nose, along) <= r * r;
}

void ReefSim::move_spears(float dt) {
    for (Spear& s : spears_) {
        if (!s.live) continue;
        // The whole stretch from the old to the new position is tested, not just its end: at 30
        // m/s and 0.02 s a spear covers 0.6 m and could otherwise skip a slim fish.
        const Vec3 from = s.position;
        s.velocity = s.velocity * std::exp(-s.flight.drag * dt);
        s.velocity.y -= s.flight.drop * dt;
        const Vec3 to = from + s.velocity * dt;
        s.age += dt;
        // The earliest body along this step's path takes the spear; one spear, one fish.
        std::int32_t best = -1;
        float best_s = 2.0f;
        const Vec3 mid = (from + to) * 0.5f;
        // Half the path plus 1.5 m, measured from its middle: a path of 0.5 m gives 1.75. Fish the
        // spear misses within this distance are scared.
        const float reach = length(to - from) * 0.5f + 1.5f;
        for_neighbours(mid, std::max(reach, kSpearScareDistance), [&](std::uint32_t j) {
            FishBody& f = fish_[j];
            if (!f.alive) return;
            float along = 0.0f;
            if (spear_path_hits(f, from, to, along)) {
                // A smaller fraction means an earlier meeting: a fish at 0.3 of the path shields
                // one at 0.7.
                if (along < best_s) {
                    best_s = along;
                    best = static_cast<std::int32_t>(j);
                }
            } else if (length_squared(f.position - mid) < reach * reach) {
                scare(static_cast<std::int32_t>(j), from);
            }
        });
        if (best >= 0) {
            FishBody& f = fish_[static_cast<std::size_t>(best)];
            const bool killed = take_damage(static_cast<std::size_t>(best), s.damage);
            if (!killed) f.struggle = kStruggleSeconds;
            if (killed || f.mode == FishMode::netted) {
                // Dead, or still held: a wounded fish under a net stays there.
            } else if (kFishKinds[static_cast<std::size_t>(f.kind)].behaviour == FishBehaviour::hunter) {
                // A wounded shark breaks off its attack.
                f.mode = FishMode::retreat;
                f.timer = traits_of(f.kind).retreatSeconds;
            } else {
                scare(best, from);
            }
            s.live = false;
            // The spear ends at the point of impact rather than at the end of the step, and the
            // hit reports that point.
            s.position = from + (to - from) * best_s;
            add_hit(FishHit{best, s.damage, killed, true, s.position, normalized(s.velocity)});
            continue;
        }
        // Reached only without a hit; the spear then ends by age, by passing below the floor or by
        // having become too slow.
        s.position = to;
        if (s.age > kSpearLife || s.position.y < arena.bounds.floor() || length(s.velocity) < kMinSpearSpeed)
            s.live = false;
    }
}

// Returns the nearest suitable fish, or -1. The distance is taken to the fish's centre, and
// forward must be a unit vector for 0.6 to mean a cone of about 53° either side.
std::int32_t ReefSim::backstab_target(Vec3 eye, Vec3 forward, float reach) const {
    std::int32_t best = -1;
    float best_d2 = reach * reach;
    for (std::size_t i = 0; i < fish_.size(); ++i) {
        const FishBody& f = fish_[i];
        if (!f.alive) continue;
        const Vec3 d = f.position - eye;
        const float d2 = length_squared(d);
        if (d2 > best_d2) continue;
        const Vec3 dir = normalized(d);
        // In front of the diver, and the fish heading away: the diver is at its back.
        if (dot(dir, forward) < 0.6f || dot(f.forward, dir) < 0.5f) continue;
        best = static_cast<std::int32_t>(i);
        // Shrinking the limit to the best distance so far leaves the nearest fish at the end.
        best_d2 = d2;
    }
    return best;
}

FishHit ReefSim::melee(Vec3 eye, Vec3 forward, float reach, float damage, float backstab_factor) {
    const Vec3 fwd = normalized(forward);
    std::int32_t best = -1;
    float best_d = reach;
    for (std::size_t i = 0; i < fish_.size(); ++i) {
        const FishBody& f = fish_[i];
        if (!f.alive) continue;
        const Vec3 d = f.position - eye;
        // Measured to the body rather than the centre: a fish 1.6 m away with a radius of 0.4
        // counts as 1.2, so large fish can be struck from further off.
        const float dist = std::max(0.0f, length(d) - traits_of(f.kind).radius);
        if (dist > best_d) continue;
        if (dot(normalized(d), fwd) < 0.64f) continue;  // about 50° either side of the view
        best = static_cast<std::int32_t>(i);
        best_d = dist;
    }
    if (best < 0) return {};
    FishBody& f = fish_[static_cast<std::size_t>(best)];
    // Uses the same 0.5 as backstab_target, so both agree on what counts as being behind a fish.
    const bool from_behind = dot(f.forward, normalized(f.position - eye)) >= 0.5f;
    const float dealt = damage * (from_behind ? backstab_factor : 1.0f);
    const bool killed = take_damage(static_cast<std::size_t>(best), dealt);
    if (!killed) {
        f.struggle = kStruggleSeconds;
        // This has no effect on a hunter, so unlike a spear the knife does not break off its
        // attack.
        scare(best, eye);
    }
    // The hit goes back to the caller and is not entered in hits_; a swing that reaches nothing
    // returns a default FishHit.
    return FishHit{best, dealt, killed, false, f.position, normalized(f.position - eye)};
}

void ReefSim::step(float dt, const DiverView& diver) {
    // Cleared before dt is checked, so that a step without time does not report the previous
    // step's hits and bites again. kills_ is left as it is.
    hit_count_ = 0;
    bite_count_ = 0;
    bite_damage_ = 0.0f;
    cage_rams_ = 0;
    if (!(dt > 0.0f) || !std::isfinite(dt)) return;
    clock_ += dt;
    build_grid();
    for (std::size_t i = 0; i < fish_.size(); ++i) {
        if (!fish_[i].alive) continue;
        steer(i, dt, diver);
        const FishTraits& k = traits_of(fish_[i].kind);
        // Tail beat quickens with speed; a netted fish, or one struck, thrashes.
        const float beat = fish_[i].mode == FishMode::netted || fish_[i].struggle > 0.0f ? kNetThrash : 2.0f;
        // Wrapped to one turn so that the phase does not grow and lose precision. A fish 1 m long
        // at 2 m/s beats at 2 + 3 * 2 = 8 radians per second.
        fish_[i].swimPhase =
            repeat(fish_[i].swimPhase + dt * (beat + 3.0f * length(fish_[i].velocity) / k.length), 2.0f * kPi);
    }
    // Spears and nets test the fish where they swam to this step.
    const bool spears_out = live_spears() > 0;
    const bool nets_out = std::any_of(nets_.begin(), nets_.end(), [](const Net& n) { return n.live; });
    // The second build costs time, so it is skipped when nothing is out to use it.
    if (spears_out || nets_out) build_grid();
    // Spears go first: a fish killed by one in this step is no longer alive when a net opens over
    // it.
    if (spears_out) move_spears(dt);
    if (nets_out) move_nets(dt);
}

}  // namespace rh
