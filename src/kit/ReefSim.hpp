#pragma once
// The reef's fish and spears as plain arrays, stepped together once per physics
// step: steering per kind, neighbours through a spatial grid, spears as swept
// capsule tests, shark attacks on the diver. The fish's hit points live here and
// nowhere else; every death is a kill event for the scene side to hand on.
// Everything random comes from the simulation's own seeded generator, so a seed
// replays the same hunt. Nothing here allocates once the arrays are reserved.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/Math.hpp"
#include "platform/ReefBounds.hpp"
#include "kit/FishKinds.hpp"
#include "kit/NetRules.hpp"
#include "kit/SpearFlight.hpp"
#include "kit/Sphere.hpp"

namespace rh {

// A small fast generator (splitmix64): the simulation owns one.
class SimRandom {
public:
    explicit SimRandom(std::uint64_t seed = 1) : state_(seed) {}
    void seed(std::uint64_t seed) { state_ = seed; }
    std::uint64_t next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    float value() { return static_cast<float>(next() >> 40) / static_cast<float>(1ull << 24); }  // [0, 1)
    float range(float lo, float hi) { return lo + (hi - lo) * value(); }
    Vec3 unit() {
        const float z = range(-1.0f, 1.0f);
        const float a = range(0.0f, 2.0f * kPi);
        const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
        return {r * std::cos(a), z, r * std::sin(a)};
    }

private:
    std::uint64_t state_;
};

enum class FishMode : std::uint8_t {
    calm,
    flee,       // frightened: away from the diver or a spear
    disturbed,  // a stonefish or eel stirred up, swimming off before it settles again
    lunge,      // an eel striking out of its hiding place
    telegraph,  // a shark turning towards the diver before it charges
    attack,     // a shark charging
    retreat,    // a shark swimming off after a bite or a hit
    netted,     // caught under a net: struggling in place until it frees itself
};

struct ReefArena {
    ReefBounds bounds;
    std::vector<Sphere> rocks;
};

// One fish, touched once per step. Readable as it stands by a renderer.
struct FishBody {
    Vec3 position;
    Vec3 velocity;
    Vec3 forward{0.0f, 0.0f, 1.0f};  // unit heading, nose direction
    Vec3 home;                       // centre of its school's area
    float homeRadius = 4.0f;
    float size = 1.0f;  // against its kind's length and girth: a spear must hit the body as drawn
    float hitPoints = 1.0f;
    float swimPhase = 0.0f;  // radians, tail beat
    float timer = 0.0f;      // seconds left in the current mode (or to the next attack)
    float struggle = 0.0f;   // seconds left thrashing on the spear that struck it (and lived)
    std::int32_t kind = 0;   // the kit's numbering (row of kFishKinds)
    std::int32_t group = 0;  // school index; fish of one school flock together
    FishMode mode = FishMode::calm;
    bool alive = true;
};

struct Spear {
    Vec3 position;
    Vec3 velocity;
    float age = 0.0f;
    float damage = 0.0f;
    SpearFlight flight;
    bool live = false;
    bool tethered = false;  // a line ties it to the gun
    // Where it is seen to leave from (the gun's muzzle), as an offset from where it really
    // left: the model starts there and closes onto the true path as it flies.
    Vec3 shown_from{};
};

// A thrown net: a bundle in flight, then spread where it opened, sinking slowly
// while it holds what it caught.
struct Net {
    Vec3 position;
    Vec3 velocity;
    float age = 0.0f;
    float spread_for = -1.0f;  // seconds since it opened; negative while in flight
    NetRules rules;
    bool live = false;
    bool spread() const { return spread_for >= 0.0f; }
};

// What the simulation needs to know of the diver this step.
struct DiverView {
    Vec3 position;  // eye
    Vec3 velocity;
    bool alive = true;
    bool caged = false;  // behind the cage's bars: a charge ends at them without a bite
};

struct FishHit {
    std::int32_t fish = -1;
    float damage = 0.0f;
    bool killed = false;  // the hit took the last of its hit points
    bool spear = false;   // a spear's (else the knife's)
    Vec3 at;              // where it struck
    Vec3 direction;       // unit: which way the blow went
};

// A shark's bite on the diver this step.
struct SharkBite {
    std::int32_t fish = -1;
    float damage = 0.0f;
};

// A fish that died, in the order the fish died.
struct FishKill {
    std::int32_t fish = -1;
    std::int32_t kind = 0;  // the kit's numbering
};

// Whether the sharks hunt the diver (only Shark levels); how they hunt is each kind's traits.
struct SharkRules {
    bool attacks = false;
};

class ReefSim {
public:
    static constexpr std::size_t kMaxSpears = 16;
    static constexpr std::size_t kMaxNets = 4;
    static constexpr std::size_t kMaxEvents = 32;
    static constexpr float kSpearRadius = 0.03f;
    static constexpr float kSpearLife = 3.0f;
    static constexpr float kNetSink = 0.3f;          // metres per second a spread net and its catch sink
    static constexpr float kStruggleSeconds = 0.8f;  // a fish that lives through a blow thrashes this long

    void reset(std::uint64_t seed, ReefArena arena, std::size_t capacity);
    // Adds a fish; a spawn inside a rock or below the floor is moved out first.
    std::int32_t add_fish(int kind, Vec3 position, float heading_degrees, std::int32_t group, Vec3 home,
                          float home_radius);
    // Launches a spear; false when every spear is in flight.
    // shown_from: where it is seen to leave (the muzzle); its origin when not given.
    bool fire_spear(Vec3 origin, Vec3 direction, float speed, float damage, SpearFlight flight = {},
                    bool tethered = false, std::optional<Vec3> shown_from = std::nullopt);
    // Throws a net; false when every net is out or the throw is no throw (not finite, no speed).
    bool throw_net(Vec3 origin, Vec3 direction, const NetRules& rules);
    // A knife sweep: the nearest live fish in reach and in front; backstab when it shows its back.
    FishHit melee(Vec3 eye, Vec3 forward, float reach, float damage, float backstab_factor);
    // The nearest live fish a melee from here would hit with a backstab, or -1.
    std::int32_t backstab_target(Vec3 eye, Vec3 forward, float reach) const;

    void step(float dt, const DiverView& diver);
    // Whether a spear moving from → to this step passes through the fish's body (a capsule
    // from tail to nose); along is where on the path (0…1) it strikes.
    bool spear_path_hits(const FishBody& fish, Vec3 from, Vec3 to, float& along) const;
    const FishTraits& traits_of(int kind) const { return traits[static_cast<std::size_t>(kind)]; }
    // The first live fish whose body the straight line from → to passes through, or -1;
    // along is where on the line (0…1). What the crosshair is over.
    std::int32_t first_fish_along(Vec3 from, Vec3 to, float& along) const;

    std::span<FishBody> fish() { return {fish_.data(), fish_.size()}; }
    std::span<const FishBody> fish() const { return {fish_.data(), fish_.size()}; }
    std::span<const Spear> spears() const { return spears_; }
    std::span<const Net> nets() const { return nets_; }
    // This step's spear hits (each spear hits at most one fish) and bites on the diver.
    std::span<const FishHit> hits() const { return {hits_.data(), hit_count_}; }
    float bite_damage() const { return bite_damage_; }
    std::span<const SharkBite> bites() const { return {bites_.data(), bite_count_}; }
    // Charges that ended on the cage's bars this step.
    int cage_rams() const { return cage_rams_; }
    int live_spears() const;
    // Damage from outside the simulation's own spears and knife (a scripted hit): taken off
    // the fish's hit points, which ends it at 0 like any other hit. True when it died of it.
    bool damage(std::int32_t index, float amount);
    // Takes all a live fish's hit points; true when it was alive.
    bool kill(std::int32_t index);
    // Every fish that died since the kills were last cleared, spears', knife's and scripted
    // alike. A fish dies once, so this never holds more entries than there are fish.
    std::span<const FishKill> kills() const { return kills_; }
    void clear_kills() { kills_.clear(); }
    // A fish whose scene object is gone leaves the simulation; that is no kill.
    void remove(std::int32_t index);
    void scare(std::int32_t index, Vec3 from);

    SharkRules sharks;
    ReefArena arena;
    FishTraitTable traits = default_fish_traits();

private:
    struct Grid {
        std::uint32_t cells = 256;  // a power of two, about twice the fish
        float cell = 5.0f;
        std::vector<std::uint32_t> start;  // cells + 1
        std::vector<std::uint32_t> stamp;  // per cell: the last query that visited it (hashed cells repeat)
        std::uint32_t query = 0;
        std::vector<std::uint32_t> order;  // fish indices sorted by cell
        std::vector<std::uint32_t> cell_of;
        std::uint32_t key(Vec3 p) const;
        std::uint32_t key(int x, int y, int z) const;
        int coord(float v) const { return static_cast<int>(std::floor(v / cell)); }
    };

    // What a fish wants this step: a heading (any length) and a speed, or to lie still.
    struct Wish {
        Vec3 direction;
        float speed = 0.0f;
        bool stay_put = false;
    };
    // The diver and the fish's home as seen from the fish, once per fish and step.
    struct Surroundings {
        Vec3 from_diver;
        float diver_d2 = 0.0f;
        Vec3 to_home;
        float home_d = 0.0f;
        bool diver_within(const DiverView& diver, float distance) const {
            return diver.alive && diver_d2 < distance * distance;
        }
    };

    void build_grid();
    template <class F>
    void for_neighbours(Vec3 p, float radius, F&& f);
    Vec3 flock(std::size_t i);
    // One fish's step (ReefSteering.cpp): a net holds it, or its kind's wish steers it. The
    // steps are steer's alone and defined inline beside it, so they cost no more than one
    // long function did.
    void steer(std::size_t i, float dt, const DiverView& diver);
    inline bool held_by_net(FishBody& f, const FishTraits& k, float dt) const;
    inline Wish school_wish(std::size_t i, FishBody& f, const FishTraits& k, const Surroundings& s,
                            const DiverView& diver);
    inline Wish glide_wish(std::size_t i, const FishBody& f, const FishTraits& k, const Surroundings& s,
                           const DiverView& diver) const;
    inline Wish lurk_wish(FishBody& f, const FishTraits& k, const Surroundings& s, const DiverView& diver) const;
    inline Wish sit_wish(FishBody& f, const FishTraits& k, const Surroundings& s, const DiverView& diver) const;
    inline Wish hunt_wish(FishBody& f, const FishTraits& k, float dt, const DiverView& diver);
    inline void settle(FishBody& f, const FishTraits& k, float dt) const;
    inline void swim(FishBody& f, const FishTraits& k, Vec3 desired, float speed, float dt) const;
    inline void keep_inside(FishBody& f, const FishTraits& k) const;
    Vec3 avoid(const FishBody& f, float radius) const;
    void move_spears(float dt);
    void move_nets(float dt);
    void spread_net(Net& net);
    void push_out_of_rocks(Vec3& p, float radius) const;
    void add_hit(const FishHit& hit);
    void add_bite(std::int32_t fish, float damage);
    inline bool struggling(FishBody& f, const FishTraits& k, float dt) const;
    bool take_damage(std::size_t index, float amount);

    std::vector<FishBody> fish_;
    std::array<Spear, kMaxSpears> spears_{};
    std::array<Net, kMaxNets> nets_{};
    std::array<FishHit, kMaxEvents> hits_{};
    std::size_t hit_count_ = 0;
    std::array<SharkBite, kMaxEvents> bites_{};
    std::size_t bite_count_ = 0;
    std::vector<FishKill> kills_;  // reserved for every fish
    float bite_damage_ = 0.0f;
    int cage_rams_ = 0;
    float clock_ = 0.0f;
    Grid grid_;
    SimRandom rng_;
};

}  // namespace rh
