/*
 * Starts from the built-in fish traits and overlays what the file gives, kind by kind and field by
 * field. Limits are checked on the merged values, so one overridden field must still fit the
 * defaults beside it.
 */
#include "scenes/FishData.hpp"

#include <filesystem>

#include "scenes/DataFile.hpp"

namespace rh {

namespace {

float positive(DataTable& t, std::string_view key, float fallback) {
    const double v = t.number(key, fallback);
    if (!(v > 0.0) || v > 1000.0) t.fail(key, "\"" + std::string(key) + "\" must be above 0 and at most 1000");
    return static_cast<float>(v);
}

}  // namespace

FishTraitTable load_fish_traits(const std::string& path) {
    FishTraitTable traits = default_fish_traits();
    std::error_code ec;
    // With the error code overload a failed lookup does not throw; it counts as no file and leaves
    // the defaults.
    if (!std::filesystem::exists(path, ec)) return traits;
    const toml::table doc = parse_data_file(path);
    DataTable root(doc, path);
    for (std::size_t i = 0; i < kFishKindCount; ++i) {
        const std::string_view name = kFishKinds[i].name;
        if (!root.has(name)) continue;
        DataTable t = root.table(name);
        FishTraits& f = traits[i];
        f.length = positive(t, "length", f.length);
        f.radius = positive(t, "radius", f.radius);
        // Length 1.0 with radius 0.6 fails, as 1.2 exceeds 1.0. The error points at a key the file
        // really has.
        if (f.radius * 2.0f > f.length) {
            t.fail(t.has("radius") ? "radius" : "length", "\"radius\" must be at most half the \"length\"");
        }
        // Read without positive because a cruising speed of 0 is allowed.
        const double cruise = t.number("cruiseSpeed", f.cruiseSpeed);
        if (cruise < 0.0 || cruise > 100.0) t.fail("cruiseSpeed", "\"cruiseSpeed\" must be from 0 to 100");
        f.cruiseSpeed = static_cast<float>(cruise);
        f.fleeSpeed = positive(t, "fleeSpeed", f.fleeSpeed);
        if (f.fleeSpeed < f.cruiseSpeed) {
            t.fail(t.has("fleeSpeed") ? "fleeSpeed" : "cruiseSpeed", "\"fleeSpeed\" must be at least \"cruiseSpeed\"");
        }
        f.hitPoints = positive(t, "hitPoints", f.hitPoints);
        t.reject_unknown_keys();
    }
    // Catches misspelt kind names, which the loop passes over.
    root.reject_unknown_keys();
    return traits;
}

}  // namespace rh
