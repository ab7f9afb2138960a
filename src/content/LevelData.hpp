#pragma once
// The levels as data/levels.toml (or a --levels file) describes them.
#include <optional>
#include <string>
#include <vector>

#include "content/PlaceData.hpp"
#include "level/LevelModels.hpp"
#include "platform/Math.hpp"
#include "platform/ReefBounds.hpp"
#include "kit/CreatureDamage.hpp"

namespace rh {

struct PoseData {
    Vec3 position;
    Vec3 rotation;  // Euler degrees
};

struct SchoolData {
    CreatureDamage::Kind kind = CreatureDamage::Kind::shark;
    int count = 0;
    Vec3 center;
    float radius = 0.0f;
    // Each fish's size against its kind's, drawn between these (and hit as drawn).
    float smallest = 1.0f, largest = 1.0f;
    // Fish that keep a hole (eels) each keep one of their own where they were placed, not
    // the one at the school's centre.
    bool own_holes = false;
};

struct RockData {
    Vec3 center;
    float radius = 1.0f;
};

// A line the diver can haul himself up, from its foot on the sand.
struct AnchorLineData {
    Vec3 foot;
    float height = 8.0f;
};

struct LevelData {
    long line = 0;  // where the level's table starts, for reports
    bool cutSceneBool = false;
    LevelModels::levelType currentLevelType = LevelModels::levelType::Shark;
    LevelModels::killFishType currentLevelKillFishType = LevelModels::killFishType::mix;
    bool killOnly_currentLevelKillFishType_Bool = false;
    int total_Time = 60;
    int total_Fish = 0;
    bool inCage = false;
    std::string objective_Text;
    PoseData player, camera, cage;
    std::optional<PoseData> treasure;  // a treasure chest with its trigger, when set
    std::optional<AnchorLineData> anchorLine;
    std::vector<SchoolData> schools;
    std::vector<RockData> rocks;  // boulders the diver and the fish swim round
    ReefBounds bounds;            // the water the dive keeps to (optional; the shipped reef's by default)
    PlaceData place;              // the reef it is dived on, its water and light
    StarRules stars;              // what a won dive is worth
    int coins = 10;               // coins a won dive earns per star

    // Fish in the schools that count towards the target; wide, so no sum of data can wrap.
    long long countable_fish() const;
    // Why no player can win this level (no target, or fewer fish that count than the
    // target), or nothing when it can be won.
    std::optional<std::string> unwinnable() const;
};

inline constexpr std::size_t kLevelCount = 8;

// Limits of one level. The fish bound is what a level scene can build and step
// at frame rate (the kit's stress level runs a few thousand); above it a level
// is refused rather than left to eat memory.
inline constexpr int kMaxFishPerLevel = 5000;
inline constexpr int kMaxLevelSeconds = 3600;       // the countdown: an hour is beyond any hunt
inline constexpr double kMaxSchoolRadius = 1000.0;  // metres; the reef is a few hundred across
inline constexpr double kMaxRotationDegrees = 360.0;
inline constexpr double kMaxReefExtent = 10000.0;  // metres from the centre; a dive is a few hundred across
inline constexpr float kMinReefSpan = 2.0f;        // metres of water a diver needs on every axis
// The level scene builds every level's fish (asleep until its level is played),
// so a --levels file is bounded as a whole too: as many fish as eight full levels.
inline constexpr std::size_t kMaxLevels = 100;
inline constexpr long long kMaxFishPerFile = 8LL * kMaxFishPerLevel;
inline constexpr double kMinFishSize = 0.5;  // a school's fish against their kind's size
inline constexpr double kMaxFishSize = 2.0;

// Every key known and of its type, every level winnable, and exactly exact_count levels
// (the shipped file's rule) or, without one, at least one; a DataError otherwise.
std::vector<LevelData> load_levels(const std::string& path, std::optional<std::size_t> exact_count = kLevelCount);

// Names as the data files spell them.
std::optional<CreatureDamage::Kind> creature_kind_named(std::string_view name);
std::string_view creature_kind_name(CreatureDamage::Kind kind);

}  // namespace rh
