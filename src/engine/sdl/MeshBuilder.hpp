#pragma once
// Low-poly models built in code: flat-shaded triangles with a colour and a
// bend weight per vertex (how far the swim wave or the sway moves it).
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "platform/SeaFloor.hpp"

namespace rh::sdl {

// A repeatable pseudo-random number in [0, 1) from any number: the models' scatter and spots.
inline float hash(float n) {
    const float s = std::sin(n * 12.9898f) * 43758.5453f;
    return s - std::floor(s);
}

struct MeshVertex {
    glm::vec3 position;
    glm::vec3 normal;
    glm::vec3 color;
    float bend;
};

// How the vertex shader moves a model: a fish's sideways wave, a ray's wing
// beat, kelp's sway, or nothing.
enum class Motion : int { Swim = 0, Flap = 1, Sway = 2, Still = 3 };

class MeshBuilder {
public:
    explicit MeshBuilder(std::vector<MeshVertex>& out) : out_(out) {}
    // One flat triangle; the normal faces the side the corners turn anticlockwise
    // towards when seen from outside (both sides are lit alike anyway).
    void tri(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 color, float ba = 0, float bb = 0, float bc = 0);
    void quad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec3 color, float bend = 0);
    // An axis-aligned box around centre (for gun parts, cage bars rotate them).
    void box(glm::vec3 centre, glm::vec3 half, glm::vec3 color, const glm::mat3& turn = glm::mat3(1.0f));
    // Which ends of a cylinder are closed: an end inside another part or in the sand
    // is never seen, and its triangles would only cost drawing time.
    enum class Ends { both, top, none };
    // A cylinder from base along axis, radius r0 at the base and r1 at the top
    // (a barrel, a scope, a kelp stalk, a coral branch).
    void cylinder(glm::vec3 base, glm::vec3 axis, float r0, float r1, int sides, glm::vec3 color, float b0 = 0,
                  float b1 = 0, Ends ends = Ends::both);
    std::size_t size() const { return out_.size(); }

private:
    std::vector<MeshVertex>& out_;
};

// Body section of a lofted fish: at t (0 tail … 1 nose) the half width and height
// and the centre's height.
struct Section {
    float t, half_width, half_height, lift;
};

struct FishLook {
    float length;
    std::vector<Section> sections;
    glm::vec3 back, belly, fin;
    glm::vec3 stripe{0.0f};
    int stripes = 0;      // dark bands across the back
    float dorsal = 0.0f;  // fin height over half height
    float tail = 1.0f;    // tail fin size over half height
    bool tail_is_tall = true;
    float spots = 0.0f;  // share of the body's faces spotted in the stripe colour
};

// How a built model moves: the kind of motion, its size in metres and the
// number of waves along the body.
struct MotionInfo {
    Motion motion = Motion::Still;
    float amount = 0.0f;
    float waves = 1.0f;
};

// How finely a model is built: far off, in the fog, a coarser one looks the same
// and costs a fraction of the drawing.
enum class Detail { full, far };

// The nine fish kinds by the kit's names: shark, baracuda, mantaray, sunfish,
// tunafish, stonefish, napolean, bluetang, eel. False for an unknown name.
bool build_fish(std::string_view kind, MeshBuilder& b, MotionInfo& motion, Detail detail = Detail::full);
// The length in metres, nose to tail, a kind's model is built at (0 for an unknown name),
// so a scene can scale it to the body the data gives the fish.
float fish_model_length(std::string_view kind);
// rock, kelp, coral, cage, speargun, knife, scoped_speargun, spear, chest, boulder
// (round, radius 1), rope (unit height), anchor, buoy.
bool build_prop(std::string_view name, MeshBuilder& b, MotionInfo& motion, Detail detail = Detail::full);
// The places' own props (BiomeModels.cpp): seagrass, table_coral, brain_coral, sea_fan,
// sea_fan_gold, anemone, urchin (and urchins, a few together), sponge, starfish, bommie (a
// coral head, one model), wreck_hull, wreck_ribs, mast, reef_wall, rock_arch, pinnacle, and
// the cut scene's diver. False for an unknown name.
bool build_biome_prop(std::string_view name, MeshBuilder& b, MotionInfo& motion, Detail detail = Detail::full);
// The sea floor: a square of side size metres around the origin, a few dunes.
void build_floor(MeshBuilder& b, float size, int cells);
// Only the cells i0 ≤ i < i1 (across x) and j0 ≤ j < j1 (across z) of that floor: one tile.
void build_floor(MeshBuilder& b, float size, int cells, int i0, int i1, int j0, int j1);

}  // namespace rh::sdl
