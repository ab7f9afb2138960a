#pragma once
// Where a place's props stand: each biome's recipe, laid out from the level's layout seed
// around where the dive starts. Plain data, so a test can read a layout without a scene.
#include <string_view>
#include <vector>

#include "content/PlaceData.hpp"
#include "kit/Sphere.hpp"
#include "platform/Math.hpp"
#include "platform/ReefBounds.hpp"
#include "platform/Ui.hpp"

namespace rh {

struct ReefProp {
    std::string_view mesh;  // a model the renderer builds by that name
    Vec3 position;
    Vec3 euler;  // degrees
    Vec3 scale{1.0f, 1.0f, 1.0f};
    float phase = 0.0f;       // of its sway, so neighbours do not sway in step
    float wave_speed = 0.0f;  // sway cycles per second; 0 stands still
};

struct ReefLayout {
    std::vector<ReefProp> props;
    // Spheres the diver and the fish swim round: a wreck's hull, a cave's boulders.
    std::vector<Sphere> solids;
    Color sand{1.0f, 1.0f, 1.0f, 1.0f};  // tints the floor (a rocky bottom is darker)
};

// Props kept this far from where the diver starts (and from a cage there), in metres; the
// reef of the first levels, which every older level file dives, stands as it always stood.
inline constexpr float kStartClearance = 3.0f;
// A place holds at most this many props: what a level draws at the renderer's speed.
inline constexpr std::size_t kMaxReefProps = 400;

// The same place, bounds and start always give the same layout.
ReefLayout lay_out_reef(const PlaceData& place, const ReefBounds& bounds, Vec3 start);

// World height of the sand at x, z (the floor model's dunes).
float sand_height(float x, float z, const ReefBounds& bounds);
// Where the floor model is placed (its dunes rise and sink around this height).
float sand_depth(const ReefBounds& bounds);

}  // namespace rh
