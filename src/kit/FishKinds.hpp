#pragma once
// Every fish kind once: its name in the data files, its number in the level's
// accounting (killFishType), in the objective preview (fishes) and in the kit
// (CreatureDamage's kind, the row index), the preview's icon name, and how the
// kind swims and fights. Every mapping between the numberings reads this table.
#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace rh {

// How a kind moves; each has its own steering in the reef simulation.
enum class FishBehaviour : int { school, cruiser, glider, lurker, sitter, hunter };

struct FishKind {
    std::string_view name;  // as the data files spell it
    int killFishType;       // the level's numbering: mix 0, then the kinds
    int preview;            // the objective preview's numbering: allfishes 9
    std::string_view icon;  // base name of the preview's model and icon fields
    FishBehaviour behaviour;
    float length;       // metres, nose to tail
    float radius;       // body half-width, metres (hit tests use a capsule)
    float cruiseSpeed;  // metres per second
    float fleeSpeed;    // metres per second when frightened or attacking
    float hitPoints;
    std::string_view title;  // as a player reads it on screen
};

inline constexpr int kMixKillFishType = 0;
inline constexpr int kAllFishesPreview = 9;
inline constexpr std::size_t kFishKindCount = 9;

// Row index = the kit's kind (shark 0 … eel 8). Sizes, speeds and hit points here are
// the defaults; data/fish.toml tunes them (FishTraits).
inline constexpr std::array<FishKind, kFishKindCount> kFishKinds = {{
    {"shark", 1, 7, "Shark", FishBehaviour::hunter, 2.6f, 0.34f, 2.2f, 6.5f, 180.0f, "Shark"},
    {"baracuda", 2, 0, "Baracuda", FishBehaviour::cruiser, 1.3f, 0.12f, 3.0f, 7.0f, 60.0f, "Barracuda"},
    {"mantaray", 3, 3, "Mantaray", FishBehaviour::glider, 1.6f, 0.55f, 1.8f, 4.0f, 100.0f, "Manta ray"},
    {"sunfish", 4, 6, "Sunfish", FishBehaviour::school, 0.9f, 0.35f, 1.2f, 3.0f, 60.0f, "Sunfish"},
    {"tunafish", 5, 8, "Tuna", FishBehaviour::cruiser, 1.4f, 0.22f, 3.4f, 7.5f, 70.0f, "Tuna"},
    {"stonefish", 6, 5, "Stonefish", FishBehaviour::sitter, 0.4f, 0.14f, 0.0f, 2.0f, 30.0f, "Stonefish"},
    {"napolean", 7, 4, "Napolean", FishBehaviour::school, 1.2f, 0.32f, 1.4f, 4.2f, 100.0f, "Napoleon fish"},
    {"bluetang", 8, 1, "Bluetang", FishBehaviour::school, 0.45f, 0.12f, 1.6f, 4.5f, 30.0f, "Blue tang"},
    {"eel", 9, 2, "Eel", FishBehaviour::lurker, 1.5f, 0.09f, 0.6f, 5.5f, 70.0f, "Moray eel"},
}};

namespace fish_kinds_detail {
constexpr bool numberings_hold() {
    bool preview_seen[kFishKindCount] = {};
    for (std::size_t i = 0; i < kFishKindCount; ++i) {
        const FishKind& k = kFishKinds[i];
        // The level's number is the kit's plus one; no fish is "mix".
        if (k.killFishType != static_cast<int>(i) + 1) return false;
        if (k.preview < 0 || k.preview >= kAllFishesPreview || preview_seen[k.preview]) return false;
        preview_seen[k.preview] = true;
        if (k.name.empty() || k.icon.empty() || k.title.empty() || !(k.length > 0.0f) || !(k.radius > 0.0f))
            return false;
        if (!(k.hitPoints > 0.0f) || k.cruiseSpeed < 0.0f || k.fleeSpeed < k.cruiseSpeed) return false;
        for (std::size_t j = 0; j < i; ++j) {
            if (kFishKinds[j].name == k.name || kFishKinds[j].icon == k.icon) return false;
        }
    }
    return true;
}
}  // namespace fish_kinds_detail
static_assert(fish_kinds_detail::numberings_hold(),
              "each kind has kill number = kit kind + 1, a preview number of its own, a name and an icon");

// Kit kind from each other numbering; nullopt outside the table (and for mix / allfishes).
constexpr std::optional<int> fish_kind_of_kill(int kill_fish_type) {
    if (kill_fish_type < 1 || kill_fish_type > static_cast<int>(kFishKindCount)) return std::nullopt;
    return kill_fish_type - 1;
}
constexpr std::optional<int> fish_kind_of_preview(int preview) {
    for (std::size_t i = 0; i < kFishKindCount; ++i) {
        if (kFishKinds[i].preview == preview) return static_cast<int>(i);
    }
    return std::nullopt;
}
constexpr std::optional<int> fish_kind_named(std::string_view name) {
    for (std::size_t i = 0; i < kFishKindCount; ++i) {
        if (kFishKinds[i].name == name) return static_cast<int>(i);
    }
    return std::nullopt;
}
// What a kind's body can do and how it behaves; the data file may tune these per kind.
// Which of the behaviour values a kind reads depends on how it swims (see ReefSim).
struct FishTraits {
    float length = 1.0f;
    float radius = 0.2f;
    float cruiseSpeed = 1.0f;
    float fleeSpeed = 2.0f;
    float hitPoints = 50.0f;
    float turnRate = 2.5f;      // how fast its velocity follows its wish, per second
    float fleeDistance = 6.0f;  // a diver this close frightens it (a stonefish: stirs it up)
    float fleeSeconds = 2.5f;   // how long a fright lasts
    // Schools and cruisers: keep spacing metres apart, heed mates within viewDistance.
    float spacing = 0.7f;
    float viewDistance = 3.5f;
    float separation = 3.0f;  // weights of the three schooling urges
    float alignment = 0.8f;
    float cohesion = 0.9f;
    // and of the urges round them: a slow wander of each fish's own, the pull back into the
    // school's area, the push away from a frightening diver (a manta ray's too), and the
    // pull home once a fleeing fish is fleeLeash times its area's radius away.
    float wander = 0.4f;
    float homePull = 2.0f;
    float fleePush = 3.0f;
    float fleeLeash = 1.8f;
    float leashPull = 3.0f;
    // Manta rays: arcs round the rim of their area, pulled back onto it, rising and sinking
    // by `rise` at riseRate (radians per second), pulled back to the area's depth (sharks too).
    float arcPull = 0.25f;
    float rise = 0.3f;
    float riseRate = 0.4f;
    float depthPull = 0.2f;
    // The eel strikes at a diver this close, for this long; stirred up, it swims off
    // downwards (stirredDive) at stirredSpeed of its flee speed; its hole lies holeHeight
    // metres above the sand (beyond its own radius).
    float lungeDistance = 4.0f;
    float lungeSeconds = 0.7f;
    float stirredDive = 0.3f;
    float stirredSpeed = 0.8f;
    float holeHeight = 0.2f;
    // Sharks on Shark levels: circle the diver, then turn to it (telegraph), charge, bite, swim off.
    float circleRadius = 9.0f;
    float ringPull = 0.3f;  // back onto the circle
    // The chances are wide, so a pack's charges come one after another, not all at once.
    float firstAttack = 8.0f;         // seconds after the hunt starts,
    float firstAttackChance = 10.0f;  // plus up to this many of chance
    float attackInterval = 10.0f;     // seconds between one shark's attacks,
    float attackIntervalChance = 8.0f;
    float telegraphSeconds = 1.2f;
    float telegraphSpeed = 0.6f;  // of cruising speed, while it turns
    float chargeSeconds = 8.0f;   // a charge that reaches nobody gives up after this
    float chargeTurn = 2.0f;      // times its turnRate while it charges
    float biteDamage = 30.0f;
    float biteRange = 1.4f;       // metres from the nose
    float retreatSeconds = 3.0f;  // swimming off after a bite or a wound,
    float retreatSpeed = 0.7f;    // at this share of its flee speed
    float missRetreatSeconds = 2.0f;
};
using FishTraitTable = std::array<FishTraits, kFishKindCount>;

constexpr FishTraitTable default_fish_traits() {
    FishTraitTable t{};
    for (std::size_t i = 0; i < kFishKindCount; ++i) {
        const FishKind& k = kFishKinds[i];
        FishTraits& f = t[i];
        f.length = k.length;
        f.radius = k.radius;
        f.cruiseSpeed = k.cruiseSpeed;
        f.fleeSpeed = k.fleeSpeed;
        f.hitPoints = k.hitPoints;
        switch (k.behaviour) {
            case FishBehaviour::cruiser:
                // Fast swimmers let a diver nearer, and keep a looser group.
                f.fleeDistance = 4.65f;
                f.spacing = 1.6f;
                f.viewDistance = 6.0f;
                f.cohesion = 0.3f;
                break;
            case FishBehaviour::glider:
                // A manta ray only turns aside, and only from a diver right beside it.
                f.fleeDistance = 3.0f;
                f.fleePush = 2.0f;
                break;
            case FishBehaviour::sitter: f.fleeDistance = 2.0f; break;
            default: break;
        }
    }
    return t;
}

// The preview number of a level's wanted kind: allfishes for mix, -1 outside the enumeration.
constexpr int preview_of_kill(int kill_fish_type) {
    if (kill_fish_type == kMixKillFishType) return kAllFishesPreview;
    const auto kind = fish_kind_of_kill(kill_fish_type);
    return kind ? kFishKinds[static_cast<std::size_t>(*kind)].preview : -1;
}
// A fish kind (kit numbering) as the level numbers it; a kind outside the table reads as mix.
constexpr int kill_of_fish_kind(int kind) {
    return kind >= 0 && kind < static_cast<int>(kFishKindCount)
               ? kFishKinds[static_cast<std::size_t>(kind)].killFishType
               : kMixKillFishType;
}

}  // namespace rh
