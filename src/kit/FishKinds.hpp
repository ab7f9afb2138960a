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
    std::string_view name;     // as the data files spell it
    int killFishType;          // the level's numbering: mix 0, then the kinds
    int preview;               // the objective preview's numbering: allfishes 9
    std::string_view icon;     // base name of the preview's model and icon fields
    FishBehaviour behaviour;
    float length;              // metres, nose to tail
    float radius;              // body half-width, metres (hit tests use a capsule)
    float cruiseSpeed;         // metres per second
    float fleeSpeed;           // metres per second when frightened or attacking
    float hitPoints;
};

inline constexpr int kMixKillFishType = 0;
inline constexpr int kAllFishesPreview = 9;
inline constexpr std::size_t kFishKindCount = 9;

// Row index = the kit's kind (shark 0 … eel 8). Sizes, speeds and hit points here are
// the defaults; data/fish.toml tunes them (FishTraits).
inline constexpr std::array<FishKind, kFishKindCount> kFishKinds = {{
    {"shark", 1, 7, "Shark", FishBehaviour::hunter, 2.6f, 0.34f, 2.2f, 6.5f, 140.0f},
    {"baracuda", 2, 0, "Baracuda", FishBehaviour::cruiser, 1.3f, 0.12f, 3.0f, 7.0f, 60.0f},
    {"mantaray", 3, 3, "Mantaray", FishBehaviour::glider, 1.6f, 0.55f, 1.8f, 4.0f, 90.0f},
    {"sunfish", 4, 6, "Sunfish", FishBehaviour::school, 0.9f, 0.35f, 1.2f, 3.0f, 60.0f},
    {"tunafish", 5, 8, "Tuna", FishBehaviour::cruiser, 1.4f, 0.22f, 3.4f, 7.5f, 70.0f},
    {"stonefish", 6, 5, "Stonefish", FishBehaviour::sitter, 0.4f, 0.14f, 0.0f, 2.0f, 30.0f},
    {"napolean", 7, 4, "Napolean", FishBehaviour::school, 1.2f, 0.32f, 1.4f, 3.6f, 80.0f},
    {"bluetang", 8, 1, "Bluetang", FishBehaviour::school, 0.45f, 0.12f, 1.6f, 4.5f, 30.0f},
    {"eel", 9, 2, "Eel", FishBehaviour::lurker, 1.5f, 0.09f, 0.6f, 5.5f, 40.0f},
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
        if (k.name.empty() || k.icon.empty() || !(k.length > 0.0f) || !(k.radius > 0.0f)) return false;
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
// What a kind's body can do; the data file may tune these per kind.
struct FishTraits {
    float length = 1.0f;
    float radius = 0.2f;
    float cruiseSpeed = 1.0f;
    float fleeSpeed = 2.0f;
    float hitPoints = 50.0f;
};
using FishTraitTable = std::array<FishTraits, kFishKindCount>;

constexpr FishTraitTable default_fish_traits() {
    FishTraitTable t{};
    for (std::size_t i = 0; i < kFishKindCount; ++i) {
        const FishKind& k = kFishKinds[i];
        t[i] = FishTraits{k.length, k.radius, k.cruiseSpeed, k.fleeSpeed, k.hitPoints};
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
    return kind >= 0 && kind < static_cast<int>(kFishKindCount) ? kFishKinds[static_cast<std::size_t>(kind)].killFishType
                                                                 : kMixKillFishType;
}

}  // namespace rh
