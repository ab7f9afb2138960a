/*
 * Builds the whole stock of models into one vertex array, uploads it once, and answers lookups by
 * name with a run of that buffer. build() notes the vertex count before and after each maker runs,
 * which gives the run, then adds a bounding sphere and stores the range. A far model is stored
 * straight after its full one, and the two are joined by pointer only when the list has stopped
 * growing. find() and floor() read that same list, so build() must come first, and the pointers
 * they hand out hold only while the list stays unchanged.
 */
#include "engine/sdl/MeshLibrary.hpp"

#include <algorithm>

namespace rh::sdl {

namespace {

constexpr std::string_view kFish[] = {"shark",     "baracuda", "mantaray", "sunfish", "tunafish",
                                      "stonefish", "napolean", "bluetang", "eel"};
constexpr std::string_view kProps[] = {"rock",    "kelp",  "coral",       "cage",      "speargun",   "scoped_speargun",
                                       "knife",   "spear", "stuck_spear", "gun_spear", "spear_line", "chest",
                                       "boulder", "rope",  "anchor",      "buoy",      "net",        "net_bundle"};
constexpr std::string_view kBiomeProps[] = {
    "seagrass",   "table_coral", "brain_coral", "sea_fan",   "sea_fan_gold", "anemone",  "urchin", "sponge", "starfish",
    "wreck_hull", "wreck_ribs",  "mast",        "reef_wall", "rock_arch",    "pinnacle", "diver",  "bommie", "urchins"};
// The models with a coarser far one: the many, and the finely built (the rest are simple enough).
constexpr std::string_view kFarModels[] = {"kelp",        "coral",   "seagrass",     "table_coral",
                                           "brain_coral", "sea_fan", "sea_fan_gold", "anemone",
                                           "urchin",      "bommie",  "urchins"};

bool has_far_model(std::string_view name) {
    return std::find(std::begin(kFarModels), std::end(kFarModels), name) != std::end(kFarModels);
}
constexpr float kFloorSize = 200.0f;
constexpr int kFloorCells = 70;  // about 10 000 triangles
// Must divide kFloorCells evenly: build() uses whole-number division, 70 / 7 = 10, and a remainder
// would leave a strip of floor without a tile.
constexpr int kFloorTiles = 7;   // a side; each tile 10 × 10 cells

// Takes the middle of the box round the vertices as centre and the farthest vertex from it as
// radius, so the sphere holds them all without always being the smallest. The radius must start at
// 0 and the motion must already be filled in; an empty range keeps its zero sphere.
void bound(MeshRange& r, const std::vector<MeshVertex>& vertices) {
    if (r.count == 0) return;
    glm::vec3 lo(1e9f), hi(-1e9f);
    for (GLsizei i = 0; i < r.count; ++i) {
        const glm::vec3 p = vertices[static_cast<std::size_t>(r.first + i)].position;
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    r.centre = (lo + hi) * 0.5f;
    for (GLsizei i = 0; i < r.count; ++i) {
        r.radius = std::max(r.radius, glm::length(vertices[static_cast<std::size_t>(r.first + i)].position - r.centre));
    }
    r.radius += r.motion.amount;  // the swim wave or the sway reaches this much further
}

}  // namespace

void MeshLibrary::build() {
    std::vector<MeshVertex> vertices;
    vertices.reserve(200000);
    MeshBuilder b(vertices);
    // The order matters: the start is read before make() appends, the count after it, and make()
    // sets the motion that bound() adds to the radius. With 300 vertices present and 90 appended,
    // the range is first 300, count 90.
    auto add = [&](std::string name, auto&& make) {
        MeshRange r;
        r.name = std::move(name);
        r.first = static_cast<GLint>(vertices.size());
        make(r.motion);
        r.count = static_cast<GLsizei>(vertices.size()) - r.first;
        bound(r, vertices);
        ranges_.push_back(std::move(r));
    };
    // The floor is laid tile by tile, so the whole floor and each tile are runs of one buffer.
    add("floor", [&](MotionInfo&) {
        constexpr int per = kFloorCells / kFloorTiles;
        for (int ti = 0; ti < kFloorTiles; ++ti) {
            for (int tj = 0; tj < kFloorTiles; ++tj) {
                MeshRange tile;
                tile.name = "floor";
                tile.first = static_cast<GLint>(vertices.size());
                build_floor(b, kFloorSize, kFloorCells, ti * per, (ti + 1) * per, tj * per, (tj + 1) * per);
                tile.count = static_cast<GLsizei>(vertices.size()) - tile.first;
                bound(tile, vertices);
                floor_tiles_.push_back(std::move(tile));
            }
        }
    });
    std::vector<std::pair<std::size_t, std::size_t>> far_of;  // model, its far one
    for (std::string_view kind : kFish) {
        add("fish/" + std::string(kind), [&](MotionInfo& m) { build_fish(kind, b, m); });
        ranges_.back().length = fish_model_length(kind);
        if (kind == "mantaray") continue;  // a flat ray has little to leave out
        // The model just added sits at size() - 1, and size() is the place its far one takes next.
        // Indices are kept because push_back may move the ranges and leave pointers dangling.
        far_of.emplace_back(ranges_.size() - 1, ranges_.size());
        add("fish/" + std::string(kind) + "@far", [&](MotionInfo& m) { build_fish(kind, b, m, Detail::far); });
        ranges_.back().length = fish_model_length(kind);
    }
    const auto add_prop = [&](std::string_view prop,
                              bool (*make)(std::string_view, MeshBuilder&, MotionInfo&, Detail)) {
        add(std::string(prop), [&](MotionInfo& m) { make(prop, b, m, Detail::full); });
        if (!has_far_model(prop)) return;
        far_of.emplace_back(ranges_.size() - 1, ranges_.size());
        add(std::string(prop) + "@far", [&](MotionInfo& m) { make(prop, b, m, Detail::far); });
    };
    for (std::string_view prop : kProps) add_prop(prop, &build_prop);
    for (std::string_view prop : kBiomeProps) add_prop(prop, &build_biome_prop);
    // Linked once every range has its place.
    for (const auto& [model, far] : far_of) ranges_[model].far = &ranges_[far];
    triangles_ = vertices.size() / 3;

    // The layout 3 + 3 + 3 + 1 below counts ten floats a vertex; a new field or padding would
    // shift every attribute, so it stops the build instead.
    static_assert(sizeof(MeshVertex) == 10 * sizeof(float), "position, normal, colour, bend");
    input_ = make_vertex_input(vertices.data(), vertices.size() * sizeof(MeshVertex), GL_STATIC_DRAW, {3, 3, 3, 1});
}

const MeshRange* MeshLibrary::find(std::string_view name) const {
    // A dead body shows its kind's model.
    constexpr std::string_view kBody = "body/";
    if (name.substr(0, kBody.size()) == kBody) {
        for (const MeshRange& r : ranges_) {
            // Both prefixes are five characters long, so equal lengths and equal tails are enough:
            // "body/eel" finds "fish/eel".
            if (r.name.size() == name.size() && r.name.compare(0, 5, "fish/") == 0 &&
                name.substr(kBody.size()) == std::string_view(r.name).substr(5)) {
                return &r;
            }
        }
        return nullptr;
    }
    for (const MeshRange& r : ranges_) {
        if (r.name == name) return &r;
    }
    return nullptr;
}

}  // namespace rh::sdl
