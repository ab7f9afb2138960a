/*
 * Lays the values of a TOML file over the built-in fish traits and returns the merged table. Each
 * kind present in the file has its own table: size and speeds are read and checked against each
 * other first, then the values its behaviour uses. Every read falls back to the value already in
 * the traits, so a key left out changes nothing. Unknown keys are refused last, per kind and then
 * for the whole file, because a key counts as known only once it has been asked for.
 */
#include "content/FishData.hpp"

#include <filesystem>
#include <span>

#include "content/DataFile.hpp"

namespace rh {

namespace {

// The fallback passes through the same check as a value from the file. Written as !(v > 0.0), the
// test would refuse a NaN too.
float positive(DataTable& t, std::string_view key, float fallback) {
    const double v = t.number(key, fallback);
    if (!(v > 0.0) || v > 1000.0) t.fail(key, "\"" + std::string(key) + "\" must be above 0 and at most 1000");
    return static_cast<float>(v);
}

// A behaviour value with the range a designer may give it.
struct Tunable {
    std::string_view key;
    // A pointer to member, so one loop can read and write whichever trait the row names.
    float FishTraits::*field;
    double min;
    double max;
};

constexpr double kMaxDistance = 100.0;  // metres: beyond any level's bounds
constexpr double kMaxSeconds = 600.0;
constexpr double kMaxWeight = 100.0;

constexpr Tunable kEveryKind[] = {
    {"turnRate", &FishTraits::turnRate, 0.01, 100.0},
};
// Some keys, such as fleeDistance, stand in several lists; a change of range here does not reach
// the others.
constexpr Tunable kFrightened[] = {
    {"fleeDistance", &FishTraits::fleeDistance, 0.0, kMaxDistance},
    {"fleeSeconds", &FishTraits::fleeSeconds, 0.0, kMaxSeconds},
};
constexpr Tunable kSchooling[] = {
    {"spacing", &FishTraits::spacing, 0.0, 20.0},
    {"viewDistance", &FishTraits::viewDistance, 0.1, 50.0},
    {"separation", &FishTraits::separation, 0.0, kMaxWeight},
    {"alignment", &FishTraits::alignment, 0.0, kMaxWeight},
    {"cohesion", &FishTraits::cohesion, 0.0, kMaxWeight},
    {"wander", &FishTraits::wander, 0.0, kMaxWeight},
    {"homePull", &FishTraits::homePull, 0.0, kMaxWeight},
    {"fleePush", &FishTraits::fleePush, 0.0, kMaxWeight},
    {"fleeLeash", &FishTraits::fleeLeash, 1.0, 100.0},
    {"leashPull", &FishTraits::leashPull, 0.0, kMaxWeight},
};
constexpr Tunable kGliding[] = {
    {"fleeDistance", &FishTraits::fleeDistance, 0.0, kMaxDistance},
    {"fleePush", &FishTraits::fleePush, 0.0, kMaxWeight},
    {"arcPull", &FishTraits::arcPull, 0.0, kMaxWeight},
    {"rise", &FishTraits::rise, 0.0, kMaxWeight},
    {"riseRate", &FishTraits::riseRate, 0.0, 10.0},
    {"depthPull", &FishTraits::depthPull, 0.0, kMaxWeight},
};
constexpr Tunable kLunging[] = {
    {"lungeDistance", &FishTraits::lungeDistance, 0.0, kMaxDistance},
    {"lungeSeconds", &FishTraits::lungeSeconds, 0.0, kMaxSeconds},
    {"fleeSeconds", &FishTraits::fleeSeconds, 0.0, kMaxSeconds},
    {"stirredDive", &FishTraits::stirredDive, 0.0, kMaxWeight},
    {"stirredSpeed", &FishTraits::stirredSpeed, 0.0, 1.0},
    {"holeHeight", &FishTraits::holeHeight, 0.0, 20.0},
};
constexpr Tunable kHunting[] = {
    {"circleRadius", &FishTraits::circleRadius, 1.0, kMaxDistance},
    {"ringPull", &FishTraits::ringPull, 0.0, kMaxWeight},
    {"depthPull", &FishTraits::depthPull, 0.0, kMaxWeight},
    {"firstAttack", &FishTraits::firstAttack, 0.0, kMaxSeconds},
    {"firstAttackChance", &FishTraits::firstAttackChance, 0.0, kMaxSeconds},
    {"attackInterval", &FishTraits::attackInterval, 0.5, kMaxSeconds},
    {"attackIntervalChance", &FishTraits::attackIntervalChance, 0.0, kMaxSeconds},
    {"telegraphSeconds", &FishTraits::telegraphSeconds, 0.0, 30.0},
    {"telegraphSpeed", &FishTraits::telegraphSpeed, 0.0, 1.0},
    {"chargeSeconds", &FishTraits::chargeSeconds, 0.1, kMaxSeconds},
    {"chargeTurn", &FishTraits::chargeTurn, 0.1, 20.0},
    {"biteDamage", &FishTraits::biteDamage, 0.0, 1000.0},
    {"biteRange", &FishTraits::biteRange, 0.0, 20.0},
    {"retreatSeconds", &FishTraits::retreatSeconds, 0.0, kMaxSeconds},
    {"retreatSpeed", &FishTraits::retreatSpeed, 0.0, 1.0},
    {"missRetreatSeconds", &FishTraits::missRetreatSeconds, 0.0, kMaxSeconds},
};

void read_tunables(DataTable& t, FishTraits& f, std::span<const Tunable> tunables) {
    // The trait's present value is the fallback, so an absent key keeps it.
    for (const Tunable& u : tunables) f.*u.field = t.float_in(u.key, u.min, u.max, f.*u.field);
}

// Only the values a kind's way of swimming reads are its keys; any other is reported as unknown.
void read_behaviour(DataTable& t, FishTraits& f, FishBehaviour behaviour) {
    read_tunables(t, f, kEveryKind);
    // School and cruiser read the same two lists. The lists chosen here decide which keys are
    // legal: arcPull is accepted for a glider but refused for a sitter.
    switch (behaviour) {
        case FishBehaviour::school:
        case FishBehaviour::cruiser:
            read_tunables(t, f, kFrightened);
            read_tunables(t, f, kSchooling);
            break;
        case FishBehaviour::glider: read_tunables(t, f, kGliding); break;
        case FishBehaviour::sitter: read_tunables(t, f, kFrightened); break;
        case FishBehaviour::lurker: read_tunables(t, f, kLunging); break;
        case FishBehaviour::hunter: read_tunables(t, f, kHunting); break;
    }
}

}  // namespace

FishTraitTable load_fish_traits(const std::string& path) {
    FishTraitTable traits = default_fish_traits();
    // With an error_code, exists() reports trouble through ec instead of throwing.
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return traits;
    // DataTable keeps a pointer to the parsed table, so doc must live as long as root and the
    // tables taken from it.
    const toml::table doc = parse_data_file(path);
    DataTable root(doc, path);
    for (std::size_t i = 0; i < kFishKindCount; ++i) {
        const std::string_view name = kFishKinds[i].name;
        // Asking marks the kind as known even when it is absent, so the last check reports only
        // names that are no kind at all.
        if (!root.has(name)) continue;
        DataTable t = root.table(name);
        // A reference into the result: the same index i must name the same kind in traits and
        // kFishKinds.
        FishTraits& f = traits[i];
        f.length = positive(t, "length", f.length);
        f.radius = positive(t, "radius", f.radius);
        // Compared after defaults are merged, so giving only one of the two can fail: a length of
        // 0.4 allows a radius up to 0.2. The error points at a key the file holds, radius first.
        if (f.radius * 2.0f > f.length) {
            t.fail(t.has("radius") ? "radius" : "length", "\"radius\" must be at most half the \"length\"");
        }
        // Read without positive(), since a cruising speed of 0 is allowed.
        const double cruise = t.number("cruiseSpeed", f.cruiseSpeed);
        if (cruise < 0.0 || cruise > 100.0) t.fail("cruiseSpeed", "\"cruiseSpeed\" must be from 0 to 100");
        f.cruiseSpeed = static_cast<float>(cruise);
        f.fleeSpeed = positive(t, "fleeSpeed", f.fleeSpeed);
        // Raising cruiseSpeed alone above the default fleeSpeed fails here too, and the error then
        // points at cruiseSpeed.
        if (f.fleeSpeed < f.cruiseSpeed) {
            t.fail(t.has("fleeSpeed") ? "fleeSpeed" : "cruiseSpeed", "\"fleeSpeed\" must be at least \"cruiseSpeed\"");
        }
        f.hitPoints = positive(t, "hitPoints", f.hitPoints);
        read_behaviour(t, f, kFishKinds[i].behaviour);
        // Must follow every read of t, or valid keys not yet asked for would be refused.
        t.reject_unknown_keys();
    }
    root.reject_unknown_keys();
    return traits;
}

}  // namespace rh
