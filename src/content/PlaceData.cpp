/*
 * Reads a level's optional place and stars tables over the defaults of PlaceData and StarRules. A
 * missing table returns those defaults whole, and a missing key keeps its own; values out of range
 * or unknown keys fail the load.
 */
#include "content/PlaceData.hpp"

#include <string>
#include <vector>

#include "content/DataFile.hpp"

namespace rh {

namespace {

std::string biome_list() {
    std::string out;
    for (std::string_view n : kBiomeNames) out += (out.empty() ? "" : ", ") + std::string(n);
    return out;
}

}  // namespace

// The position in kBiomeNames becomes the enum value, so "lagoon" at index 2 is Biome::lagoon;
// both lists must keep one order.
std::optional<Biome> biome_named(std::string_view name) {
    for (std::size_t i = 0; i < kBiomeNames.size(); ++i) {
        if (kBiomeNames[i] == name) return static_cast<Biome>(i);
    }
    return std::nullopt;
}

PlaceData read_place(DataTable& level) {
    PlaceData p;
    if (!level.has("place")) return p;
    DataTable t = level.table("place");
    if (t.has("biome")) {
        const std::string name = t.string("biome");
        const auto b = biome_named(name);
        if (!b) {
            const std::vector<std::string_view> names(kBiomeNames.begin(), kBiomeNames.end());
            // A near match is suggested alone; the full list appears only when there is none.
            const std::string hint = did_you_mean(name, names);
            t.fail("biome",
                   "unknown biome \"" + name + "\"" + (hint.empty() ? " (one of " + biome_list() + ")" : hint));
        }
        p.biome = *b;
    }
    if (t.has("seed")) p.seed = static_cast<std::uint32_t>(t.integer_in("seed", 0, 2147483647));
    // Stays empty when not given, which is how reef_bounds tells a chosen depth from the default
    // floor.
    if (t.has("depth")) p.depth = t.float_in("depth", kMinDepth, kMaxDepth);
    WaterData& w = p.water;
    if (t.has("water")) w.colour = t.vec3("water", 0.0, 1.0);
    w.visibility = t.float_in("visibility", kMinVisibility, kMaxVisibility, w.visibility);
    w.light = t.float_in("light", 0.0, kMaxLight, w.light);
    w.shafts = t.float_in("shafts", 0.0, kMaxShafts, w.shafts);
    if (t.has("shaft_colour")) w.shaft_colour = t.vec3("shaft_colour", 0.0, 1.0);
    t.reject_unknown_keys();
    return p;
}

StarRules read_stars(DataTable& level) {
    StarRules s;
    if (!level.has("stars")) return s;
    DataTable t = level.table("stars");
    s.two = t.float_in("two", 0.0, 1.0, s.two);
    s.three = t.float_in("three", 0.0, 1.0, s.three);
    s.accuracy = t.float_in("accuracy", 0.0, 1.0, s.accuracy);
    // Compares the final values, so a lone "two" is also held against the default "three". Equal
    // values pass.
    if (s.three < s.two) t.fail("three", "\"three\" must ask for at least the time left that \"two\" does");
    t.reject_unknown_keys();
    return s;
}

}  // namespace rh
