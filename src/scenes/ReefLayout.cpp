#include "scenes/ReefLayout.hpp"

#include <algorithm>
#include <cmath>

#include "platform/SeaFloor.hpp"

namespace rh {

namespace {

// The sand lies about where the level's floor is, its dune crests no more than half a
// metre above it, so a fish resting on the floor is not buried in a dune.
constexpr float kSandBelowFloor = 0.4f;
constexpr float kTau = 6.2831853f;

// The layout's own generator, so laying out a place leaves the game's random sequence alone.
struct Scatter {
    std::uint32_t state = 2024;
    float next() {
        state = state * 1664525u + 1013904223u;
        return static_cast<float>(state >> 8) / 16777216.0f;
    }
    float range(float lo, float hi) { return lo + (hi - lo) * next(); }
};

// What a scattered prop looks like: its scale, how deep it sits in the sand (times its
// scale) and how fast it sways.
struct Kind {
    std::string_view mesh;
    float min_scale, max_scale;
    float sink;
    float min_sway, max_sway;
};

class Builder {
public:
    Builder(const PlaceData& place, const ReefBounds& bounds, Vec3 start) : bounds_(bounds), start_(start) {
        s_.state = place.seed;
    }

    ReefLayout take() { return std::move(layout_); }
    Scatter& rng() { return s_; }
    void tint_sand(Color c) { layout_.sand = c; }

    // count props on a disc round centre (x, z), from near to far out, each on the sand.
    void scatter(const Kind& k, int count, Vec2 centre, float near, float far) {
        for (int i = 0; i < count; ++i) {
            const float angle = s_.range(0.0f, kTau);
            const float distance = near + (far - near) * std::sqrt(s_.next());
            place(k, centre.x + std::cos(angle) * distance, centre.y + std::sin(angle) * distance);
        }
    }

    // One prop of kind k on the sand at x, z (dropped when it would stand on the diver).
    void place(const Kind& k, float x, float z, float lift = 0.0f) {
        const float scale = s_.range(k.min_scale, k.max_scale);
        const float yaw = s_.range(0.0f, 360.0f);
        const float tall = s_.range(0.8f, 1.2f);
        const float phase = s_.range(0.0f, 6.28f);
        const float sway = s_.range(k.min_sway, k.max_sway);
        add({k.mesh,
             {x, sand_height(x, z, bounds_) - k.sink * scale + lift, z},
             {0.0f, yaw, 0.0f},
             {scale, scale * tall, scale},
             phase,
             sway});
    }

    // Spires of rock standing off on a ring round centre, their feet sink metres in the deep.
    void spires(int count, Vec2 centre, float near, float far, float sink, float min_scale, float max_scale) {
        for (int i = 0; i < count; ++i) {
            const float a = s_.range(0.0f, kTau), d = s_.range(near, far);
            const float scale = s_.range(min_scale, max_scale);
            add({"pinnacle",
                 {centre.x + std::cos(a) * d, floor() - sink, centre.y + std::sin(a) * d},
                 {0.0f, s_.range(0.0f, 360.0f), 0.0f},
                 Vec3(scale),
                 0,
                 0});
        }
    }

    void add(const ReefProp& p) {
        if (layout_.props.size() >= kMaxReefProps) return;
        const Vec2 off{p.position.x - start_.x, p.position.z - start_.z};
        if (keep_clear_ && length(off) < kStartClearance + 0.5f * p.scale.x) return;
        layout_.props.push_back(p);
    }
    // The reef of the first levels stands as it always stood, start or no start.
    void stand_as_laid() { keep_clear_ = false; }
    void solid(Vec3 centre, float radius) { layout_.solids.push_back({centre, radius}); }

    float floor() const { return sand_depth(bounds_); }
    const ReefBounds& bounds() const { return bounds_; }
    Vec3 start() const { return start_; }

private:
    ReefBounds bounds_;
    Vec3 start_;
    Scatter s_;
    ReefLayout layout_;
    bool keep_clear_ = true;
};

constexpr Kind kRock{"rock", 0.8f, 3.2f, 0.25f, 0.15f, 0.3f};
constexpr Kind kKelp{"kelp", 0.7f, 1.3f, 0.1f, 0.15f, 0.3f};
constexpr Kind kCoral{"coral", 0.8f, 1.8f, 0.05f, 0.15f, 0.3f};

// The reef every level had: rocks, kelp and branching coral round the view ahead.
void mixed_reef(Builder& b) {
    b.stand_as_laid();
    b.scatter(kRock, 40, {0, 10}, 6, 80);
    b.scatter(kKelp, 60, {0, 10}, 5, 70);
    b.scatter(kCoral, 45, {0, 10}, 4, 55);
}

// Pale shallow sand, meadows of seagrass, starfish; a few stones and small coral heads.
void sand_flats(Builder& b) {
    b.tint_sand({1.08f, 1.06f, 1.0f, 1.0f});
    constexpr Kind grass{"seagrass", 0.9f, 1.7f, 0.0f, 0.25f, 0.45f};
    for (int m = 0; m < 14; ++m) {
        const float a = b.rng().range(0.0f, kTau), d = b.rng().range(5.0f, 48.0f);
        b.scatter(grass, 7, {std::cos(a) * d, 12.0f + std::sin(a) * d}, 0.0f, 3.5f);
    }
    b.scatter({"starfish", 0.8f, 1.4f, 0.0f, 0, 0}, 16, {0, 10}, 3, 30);
    b.scatter({"rock", 0.3f, 0.8f, 0.2f, 0, 0}, 12, {0, 10}, 6, 50);
    b.scatter({"brain_coral", 0.4f, 0.9f, 0.1f, 0, 0}, 7, {0, 12}, 6, 40);
}

// White sand between coral heads (each one model) in clear water, loose corals and seagrass between.
void lagoon(Builder& b) {
    b.tint_sand({1.1f, 1.08f, 1.04f, 1.0f});
    for (int i = 0; i < 12; ++i) {
        const float a = b.rng().range(0.0f, kTau), d = b.rng().range(6.0f, 36.0f);
        b.place({"bommie", 1.1f, 1.6f, 0.15f, 0, 0}, std::cos(a) * d, 14.0f + std::sin(a) * d);
    }
    b.scatter({"brain_coral", 0.6f, 1.1f, 0.15f, 0, 0}, 6, {0, 14}, 5, 40);
    b.scatter({"table_coral", 0.8f, 1.4f, 0.0f, 0, 0}, 6, {0, 14}, 5, 40);
    b.scatter({"seagrass", 0.7f, 1.2f, 0.0f, 0.25f, 0.45f}, 22, {0, 10}, 4, 40);
    b.scatter({"starfish", 0.8f, 1.3f, 0.0f, 0, 0}, 6, {0, 8}, 3, 20);
}

// Deep water all round: the sand is out of sight below, a few spires rise towards the light.
void open_blue(Builder& b) {
    b.tint_sand({0.6f, 0.6f, 0.65f, 1.0f});
    b.spires(6, {0, 15}, 38, 70, 1.0f, 0.9f, 1.3f);
}

// Tall kelp on a rocky bottom round a clearing, rocks with urchins at their feet.
void kelp_forest(Builder& b) {
    b.tint_sand({0.5f, 0.56f, 0.44f, 1.0f});
    b.scatter({"kelp", 1.5f, 2.2f, 0.1f, 0.12f, 0.22f}, 100, {0, 12}, 4, 55);
    b.scatter({"rock", 0.7f, 2.0f, 0.25f, 0, 0}, 24, {0, 12}, 5, 50);
    b.scatter({"urchins", 1.0f, 1.6f, 0.05f, 0, 0}, 11, {0, 12}, 3, 35);
    b.scatter({"sponge", 0.8f, 1.4f, 0.0f, 0, 0}, 6, {0, 12}, 4, 30);
    b.scatter({"starfish", 0.8f, 1.3f, 0.0f, 0, 0}, 6, {0, 10}, 3, 20);
}

// A wall of reef along the place's far side in x, falling from a ledge near the surface into
// the deep: fans, sponges, anemones and plate corals on its face, coral on its top.
void reef_wall(Builder& b) {
    b.tint_sand({0.5f, 0.5f, 0.55f, 1.0f});
    const ReefBounds& r = b.bounds();
    const float face = r.max.x + 1.4f;  // the diver keeps inside the bounds, the wall just beyond
    const float foot = b.floor() - 1.0f, top = -5.0f;
    const float tall = std::max(1.0f, (top - foot) / 40.0f);
    for (float z = r.min.z; z <= r.max.z + 12.0f; z += 12.0f) {
        b.add({"reef_wall", {face, foot, z}, {0, 0, 0}, {1.0f, tall, 1.0f}, 0, 0});
    }
    Scatter& s = b.rng();
    const Kind decor[] = {{"sea_fan", 1.6f, 2.8f, 0, 0.15f, 0.3f}, {"sea_fan_gold", 1.4f, 2.6f, 0, 0.15f, 0.3f},
                          {"sponge", 1.2f, 2.0f, 0, 0, 0},         {"anemone", 1.0f, 1.6f, 0, 0.3f, 0.5f},
                          {"table_coral", 1.0f, 1.8f, 0, 0, 0},    {"brain_coral", 0.8f, 1.4f, 0, 0, 0}};
    for (int i = 0; i < 90; ++i) {
        const Kind& k = decor[i % 6];
        const float z = s.range(r.min.z * 0.5f, r.max.z * 0.7f);
        const float y = s.range(top - 22.0f, top - 1.0f);
        const float scale = s.range(k.min_scale, k.max_scale);
        // Fans stand out from the face in its plane, so a diver facing the wall sees them whole.
        const bool fan = k.mesh == "sea_fan" || k.mesh == "sea_fan_gold";
        const float yaw = fan ? 90.0f + s.range(-20.0f, 20.0f) : s.range(0.0f, 360.0f);
        const float out = fan ? 0.6f : 0.1f;
        const float tilt = k.mesh == "table_coral" ? s.range(-75.0f, -60.0f) : (fan ? 0.0f : -90.0f);
        b.add({k.mesh,
               {face - 0.9f - out, y, z},
               {0.0f, yaw, tilt},
               Vec3(scale),
               s.range(0.0f, 6.28f),
               s.range(k.min_sway, k.max_sway)});
    }
    // The reef on the ledge above the drop.
    for (int i = 0; i < 24; ++i) {
        const Kind& k = i % 3 == 0 ? kCoral : decor[4 + i % 2];
        b.add({k.mesh,
               {face + s.range(0.5f, 5.0f), top + 0.1f, s.range(r.min.z * 0.5f, r.max.z * 0.7f)},
               {0.0f, s.range(0.0f, 360.0f), 0.0f},
               Vec3(s.range(k.min_scale, k.max_scale)),
               s.range(0.0f, 6.28f),
               0.2f});
    }
}

// A ship broken in two on the sand: the hull listing, its stern's ribs apart, the mast
// fallen; anemones and sponges have settled on it. The hull is solid, the ribs are not.
void wreck(Builder& b) {
    b.tint_sand({0.82f, 0.82f, 0.74f, 1.0f});
    // Broadside on ahead of the diver, so the ship's whole length reads from the start.
    constexpr float kSize = 1.4f;
    const Vec3 hull_at{6.0f, b.floor() - 0.5f, 24.0f};
    const float yaw = 72.0f, list = 12.0f;
    b.add({"wreck_hull", hull_at, {0.0f, yaw, list}, Vec3(kSize), 0, 0});
    const Quat turn = quat_from_euler({0.0f, yaw, 0.0f});
    const Vec3 along = turn * kWorldForward;
    for (float z = -9.0f; z <= 9.5f; z += 3.1f)
        b.solid(hull_at + along * (z * kSize) + Vec3{0.0f, 2.2f * kSize, 0.0f}, 3.0f * kSize);
    b.add({"wreck_ribs",
           hull_at + along * (-18.0f * kSize) + Vec3{0.0f, 0.0f, -2.0f},
           {0.0f, yaw + 12.0f, -6.0f},
           Vec3(kSize),
           0,
           0});
    b.add({"mast", {-6.0f, b.floor() + 0.1f, 18.0f}, {-4.0f, 24.0f, 0.0f}, Vec3(1.0f), 0, 0});
    Scatter& s = b.rng();
    for (int i = 0; i < 14; ++i) {
        const float z = s.range(-9.0f, 9.0f);
        const std::string_view mesh = i % 3 == 0 ? "sponge" : "anemone";
        const Vec3 on_deck =
            hull_at + along * (z * kSize) + turn * Vec3{s.range(-2.4f, 2.0f) * kSize, 4.1f * kSize, 0.0f};
        b.add({mesh,
               on_deck,
               {0.0f, s.range(0.0f, 360.0f), list},
               Vec3(s.range(1.0f, 1.6f)),
               s.range(0.0f, 6.28f),
               0.4f});
    }
    b.scatter({"rock", 0.4f, 1.2f, 0.25f, 0, 0}, 18, {0, 16}, 5, 45);
    b.scatter({"sea_fan", 1.0f, 1.8f, 0.0f, 0.15f, 0.3f}, 8, {4, 22}, 9, 22);
    b.scatter({"anemone", 0.8f, 1.3f, 0.0f, 0.3f, 0.5f}, 8, {0, 14}, 5, 30);
    b.scatter({"seagrass", 0.7f, 1.1f, 0.0f, 0.25f, 0.45f}, 14, {0, 10}, 4, 45);
}

// Dim water among fallen rock: arches and spires, boulders piled where the eels keep their
// holes, urchins and anemones in the cracks. The boulders are solid.
void cave(Builder& b) {
    b.tint_sand({0.72f, 0.72f, 0.66f, 1.0f});
    Scatter& s = b.rng();
    // The diver starts under a great arch, its roof overhead and the rocks ahead framed by it.
    const Vec2 mouth{b.start().x, b.start().z + 5.0f};
    b.add({"rock_arch",
           {mouth.x, sand_height(mouth.x, mouth.y, b.bounds()) - 0.8f, mouth.y},
           {0.0f, 0.0f, 0.0f},
           Vec3(2.3f),
           0,
           0});
    // Arches to either side and one further on: (x, z, yaw).
    const Vec3 arches[] = {{-8.0f, 14.0f, 65.0f}, {9.0f, 20.0f, -55.0f}, {-1.0f, 36.0f, 5.0f}, {-14.0f, 30.0f, 30.0f}};
    for (const Vec3& a : arches) {
        const float scale = s.range(1.5f, 1.9f);
        b.add({"rock_arch",
               {a.x, sand_height(a.x, a.y, b.bounds()) - 0.5f, a.y},
               {0.0f, a.z + s.range(-10.0f, 10.0f), 0.0f},
               Vec3(scale),
               0,
               0});
    }
    for (int i = 0; i < 16; ++i) {
        const float a = s.range(0.0f, kTau), d = s.range(6.0f, 30.0f);
        const float x = std::cos(a) * d, z = 20.0f + std::sin(a) * d;
        const float radius = s.range(1.2f, 2.6f);
        const Vec3 at{x, sand_height(x, z, b.bounds()) + radius * 0.45f, z};
        b.add({"boulder", at, {0.0f, s.range(0.0f, 360.0f), 0.0f}, Vec3(radius), 0, 0});
        if (length(Vec2{x - b.start().x, z - b.start().z}) > kStartClearance + radius) b.solid(at, radius);
    }
    b.spires(5, {0, 18}, 30, 55, 0.5f, 0.8f, 1.1f);
    b.scatter(kRock, 30, {0, 16}, 4, 50);
    b.scatter({"urchins", 1.0f, 1.6f, 0.05f, 0, 0}, 14, {0, 16}, 3, 30);
    b.scatter({"anemone", 0.8f, 1.4f, 0.0f, 0.3f, 0.5f}, 12, {0, 16}, 4, 28);
    b.scatter({"sponge", 0.8f, 1.5f, 0.0f, 0, 0}, 10, {0, 16}, 4, 30);
}

// A rocky ledge at dusk: dark stone, gold and red fans, sponges; spires standing off in the gloom.
void dusk(Builder& b) {
    b.tint_sand({0.62f, 0.6f, 0.62f, 1.0f});
    b.scatter(kRock, 34, {0, 12}, 5, 55);
    b.scatter({"sea_fan_gold", 1.4f, 2.6f, 0.0f, 0.12f, 0.25f}, 16, {0, 14}, 5, 40);
    b.scatter({"sea_fan", 1.4f, 2.4f, 0.0f, 0.12f, 0.25f}, 14, {0, 14}, 5, 40);
    b.scatter({"sponge", 1.0f, 1.8f, 0.0f, 0, 0}, 12, {0, 12}, 4, 35);
    b.scatter({"brain_coral", 0.7f, 1.3f, 0.1f, 0, 0}, 10, {0, 12}, 4, 35);
    b.scatter({"table_coral", 0.9f, 1.6f, 0.0f, 0, 0}, 8, {0, 12}, 5, 35);
    b.spires(5, {0, 14}, 35, 60, 2.0f, 1.0f, 1.4f);
}

}  // namespace

float sand_depth(const ReefBounds& bounds) { return bounds.floor() - kSandBelowFloor; }

float sand_height(float x, float z, const ReefBounds& bounds) { return sand_depth(bounds) + sea_floor_dunes(x, z); }

ReefLayout lay_out_reef(const PlaceData& place, const ReefBounds& bounds, Vec3 start) {
    Builder b(place, bounds, start);
    switch (place.biome) {
        case Biome::reef: mixed_reef(b); break;
        case Biome::sand_flats: sand_flats(b); break;
        case Biome::lagoon: lagoon(b); break;
        case Biome::open_blue: open_blue(b); break;
        case Biome::kelp_forest: kelp_forest(b); break;
        case Biome::reef_wall: reef_wall(b); break;
        case Biome::wreck: wreck(b); break;
        case Biome::cave: cave(b); break;
        case Biome::dusk: dusk(b); break;
    }
    return b.take();
}

}  // namespace rh
