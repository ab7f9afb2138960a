#pragma once
// Where a level is dived and what a finished dive earns: the kind of reef and how its
// props are laid out, how deep the sand lies, the water's colour and clarity, the
// daylight and its shafts; the stars a won dive is worth and the coins each star brings.
// Every key is optional: a level that names none dives the reef of the first levels.
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "level/DiveRating.hpp"
#include "platform/Math.hpp"

namespace rh {

class DataTable;

// The reef a level is laid out as. `reef` is the mixed reef every level had before
// levels chose their place, so an older level file dives where it always did.
enum class Biome : int { reef = 0, sand_flats, lagoon, open_blue, kelp_forest, reef_wall, wreck, cave, dusk };
inline constexpr std::array<std::string_view, 9> kBiomeNames = {
    "reef", "sand_flats", "lagoon", "open_blue", "kelp_forest", "reef_wall", "wreck", "cave", "dusk"};
inline constexpr std::string_view biome_name(Biome b) { return kBiomeNames[static_cast<std::size_t>(b)]; }
// As the level cards name it.
inline constexpr std::array<std::string_view, 9> kBiomeTitles = {
    "The reef", "Sand flats", "Lagoon", "Open blue", "Kelp forest", "Reef wall", "Wreck", "Cave", "Ledge at dusk"};
inline constexpr std::string_view biome_title(Biome b) { return kBiomeTitles[static_cast<std::size_t>(b)]; }
std::optional<Biome> biome_named(std::string_view name);

// The water as the diver sees it. The defaults are the reef's blue-green.
struct WaterData {
    Vec3 colour{0.05f, 0.30f, 0.40f};
    // Metres over which the water takes about two thirds of a thing's colour; three times as
    // far, nearly all of it.
    float visibility = 1.0f / 0.024f;
    float light = 1.0f;   // daylight reaching the reef: 1 a bright day, a quarter of that at dusk
    float shafts = 1.0f;  // the sun's shafts through the surface, as strong as the reef's at 1; 0 none
    Vec3 shaft_colour{0.55f, 0.85f, 0.85f};

    friend bool operator==(const WaterData&, const WaterData&) = default;
};

struct PlaceData {
    Biome biome = Biome::reef;
    std::uint32_t seed = 2024;   // the props' layout; the reef's own when none is given
    std::optional<float> depth;  // metres of water over the sand; none: the bounds' floor
    WaterData water;
};

// Limits of the place keys.
inline constexpr double kMinDepth = 2.0;       // metres: a diver and a fish need some water
inline constexpr double kMaxDepth = 200.0;     // beyond recreational diving by far
inline constexpr double kMinVisibility = 3.0;  // murkier and a hunter sees nothing
inline constexpr double kMaxVisibility = 300.0;
inline constexpr double kMaxLight = 2.0;
inline constexpr double kMaxShafts = 3.0;
inline constexpr int kMaxCoinsPerStar = 10000;

// Readers for the level loader: [level.place] and [level.stars], each absent or complete
// with defaults for what it leaves out.
PlaceData read_place(DataTable& level);
StarRules read_stars(DataTable& level);

}  // namespace rh
