// The props that make each place its own: seagrass, table and brain corals, sea fans,
// anemones, urchins, sponges and starfish; a wreck's hull, its broken ribs and its mast;
// a reef wall, a rock arch and a pinnacle; and the diver the cut scene shows in the cage.
// Each is one model, so a meadow or a reef face is a few draws, not hundreds.
#include <cmath>
#include <vector>

#include "engine/sdl/MeshBuilder.hpp"

namespace rh::sdl {

namespace {

using glm::vec3;

constexpr float kTau = 6.2831853f;

float noise3(vec3 p) { return hash(p.x * 7.13f + p.y * 3.71f + p.z * 5.37f); }

// A lumpy ellipsoid of `slices` × `stacks` quads: a boulder, a coral head, a wall's knob.
void lump(MeshBuilder& b, vec3 centre, vec3 radii, int slices, int stacks, vec3 colour, vec3 top_colour,
          float roughness, float seed, bool flat_bottom = true) {
    auto at = [&](int st, int sl) {
        const float ph = -1.5707963f + 3.1415927f * static_cast<float>(st) / static_cast<float>(stacks);
        const float th = kTau * static_cast<float>(sl % slices) / static_cast<float>(slices);
        vec3 d(std::cos(ph) * std::cos(th), std::sin(ph), std::cos(ph) * std::sin(th));
        const float k = 1.0f + roughness * (noise3(d * 3.0f + vec3(seed)) - 0.5f);
        vec3 p = d * radii * k;
        if (flat_bottom && p.y < 0.0f) p.y *= 0.25f;
        return centre + p;
    };
    for (int st = 0; st < stacks; ++st) {
        for (int sl = 0; sl < slices; ++sl) {
            const vec3 a = at(st, sl), c = at(st + 1, sl), d = at(st + 1, sl + 1), e = at(st, sl + 1);
            const float up = static_cast<float>(st) / static_cast<float>(stacks);
            const float shade = 0.85f + 0.3f * hash(seed + static_cast<float>(st * 31 + sl));
            b.quad(a, c, d, e, glm::mix(colour, top_colour, up * up) * shade);
        }
    }
}

void seagrass(MeshBuilder& b, Detail detail) {
    const int blades = detail == Detail::far ? 16 : 40;
    const vec3 dark(0.22f, 0.46f, 0.18f), light(0.46f, 0.66f, 0.26f);
    for (int i = 0; i < blades; ++i) {
        const float fi = static_cast<float>(i) + (detail == Detail::far ? 0.5f : 0.0f);
        const float a = fi * 2.39996f, r = 0.9f * std::sqrt(hash(fi + 3.0f));
        const vec3 base(std::cos(a) * r, 0.0f, std::sin(a) * r);
        const float h = 0.35f + 0.6f * hash(fi + 7.0f);
        const float w = detail == Detail::far ? 0.05f : 0.035f;
        const float lean = hash(fi + 11.0f) - 0.5f;
        const vec3 side(std::cos(a + 1.57f) * w, 0.0f, std::sin(a + 1.57f) * w);
        const vec3 tip = base + vec3(lean * 0.25f, h, lean * 0.15f);
        const vec3 colour = glm::mix(dark, light, hash(fi + 5.0f));
        b.tri(base - side, base + side, tip, colour, 0.0f, 0.0f, 1.0f);
    }
}

// A stalk and a wide flat plate, its rim turned up a little.
void table_coral(MeshBuilder& b, Detail detail) {
    const vec3 plate(0.70f, 0.58f, 0.42f), rim(0.86f, 0.72f, 0.52f), stalk(0.55f, 0.46f, 0.34f);
    const int sides = detail == Detail::far ? 8 : 14;
    b.cylinder(vec3(0), vec3(0.05f, 0.55f, 0.0f), 0.16f, 0.1f, 5, stalk, 0, 0, MeshBuilder::Ends::none);
    const vec3 c(0.05f, 0.6f, 0.0f);
    for (int i = 0; i < sides; ++i) {
        const float a0 = kTau * static_cast<float>(i) / static_cast<float>(sides);
        const float a1 = kTau * static_cast<float>(i + 1) / static_cast<float>(sides);
        const float r0 = 1.0f + 0.15f * hash(static_cast<float>(i)),
                    r1 = 1.0f + 0.15f * hash(static_cast<float>((i + 1) % sides));
        const vec3 p0 = c + vec3(std::cos(a0) * r0, 0.05f, std::sin(a0) * r0);
        const vec3 p1 = c + vec3(std::cos(a1) * r1, 0.05f, std::sin(a1) * r1);
        b.tri(c + vec3(0, 0.06f, 0), p0, p1, plate * (0.92f + 0.12f * hash(static_cast<float>(i) + 9.0f)));
        b.quad(p0, p1, p1 + vec3(0, 0.12f, 0) + (p1 - c) * 0.08f, p0 + vec3(0, 0.12f, 0) + (p0 - c) * 0.08f, rim);
    }
}

// A round head with its grooves as bands of darker colour.
void brain_coral(MeshBuilder& b, Detail detail) {
    const int slices = detail == Detail::far ? 7 : 12, stacks = detail == Detail::far ? 3 : 5;
    const vec3 ridge(0.86f, 0.74f, 0.42f), groove(0.55f, 0.48f, 0.30f);
    for (int st = 0; st < stacks; ++st) {
        for (int sl = 0; sl < slices; ++sl) {
            auto p = [&](int s, int l) {
                const float ph = 1.5707963f * static_cast<float>(s) / static_cast<float>(stacks);
                const float th = kTau * static_cast<float>(l) / static_cast<float>(slices);
                return vec3(std::cos(ph) * std::cos(th), std::sin(ph) * 0.75f, std::cos(ph) * std::sin(th));
            };
            const bool band = ((st + sl) % 2) == 0;
            b.quad(p(st, sl), p(st + 1, sl), p(st + 1, sl + 1), p(st, sl + 1), band ? ridge : groove);
        }
    }
}

// A flat fan of branching twigs, in the plane facing the current.
void sea_fan(MeshBuilder& b, Detail detail, vec3 colour) {
    const int depth = detail == Detail::far ? 3 : 4;
    struct Twig {
        vec3 from;
        float angle, length, width;
        int level;
    };
    Twig stack[64];
    int n = 0;
    stack[n++] = {vec3(0), 0.0f, 0.55f, 0.05f, 0};
    int seed = 0;
    while (n > 0) {
        const Twig t = stack[--n];
        const vec3 dir(std::sin(t.angle), std::cos(t.angle), 0.0f);
        const vec3 to = t.from + dir * t.length;
        const vec3 across(std::cos(t.angle) * t.width, -std::sin(t.angle) * t.width, 0.0f);
        const float bend0 = static_cast<float>(t.level) / static_cast<float>(depth + 1);
        const float bend1 = static_cast<float>(t.level + 1) / static_cast<float>(depth + 1);
        b.tri(t.from - across, t.from + across, to + across * 0.7f, colour, bend0, bend0, bend1);
        b.tri(t.from - across, to + across * 0.7f, to - across * 0.7f, colour * 0.9f, bend0, bend1, bend1);
        if (t.level >= depth || n + 3 > 64) continue;
        for (int k = 0; k < 3; ++k) {
            const float spread =
                (static_cast<float>(k) - 1.0f) * 0.55f + (hash(static_cast<float>(++seed)) - 0.5f) * 0.2f;
            stack[n++] = {to, t.angle + spread, t.length * 0.78f, t.width * 0.7f, t.level + 1};
        }
    }
}

void anemone(MeshBuilder& b, Detail detail) {
    const vec3 foot(0.55f, 0.30f, 0.45f), arm(0.95f, 0.55f, 0.75f), tip(1.0f, 0.90f, 0.95f);
    b.cylinder(vec3(0), vec3(0, 0.18f, 0), 0.16f, 0.2f, 8, foot, 0, 0.1f, MeshBuilder::Ends::top);
    const int arms = detail == Detail::far ? 8 : 18;
    for (int i = 0; i < arms; ++i) {
        const float a = kTau * static_cast<float>(i) / static_cast<float>(arms);
        const float r = 0.08f + 0.1f * hash(static_cast<float>(i));
        const vec3 base(std::cos(a) * r, 0.18f, std::sin(a) * r);
        const vec3 dir =
            vec3(std::cos(a) * 0.18f, 0.3f + 0.1f * hash(static_cast<float>(i) + 2.0f), std::sin(a) * 0.18f);
        b.cylinder(base, dir, 0.025f, 0.008f, 3, glm::mix(arm, tip, 0.3f * hash(static_cast<float>(i) + 4.0f)), 0.2f,
                   1.0f, MeshBuilder::Ends::none);
    }
}

void urchin(MeshBuilder& b, Detail detail) {
    const vec3 body(0.18f, 0.08f, 0.20f), spine(0.10f, 0.05f, 0.12f);
    lump(b, vec3(0, 0.1f, 0), vec3(0.14f, 0.11f, 0.14f), 6, 4, body, body * 1.2f, 0.1f, 3.0f);
    const int spines = detail == Detail::far ? 10 : 26;
    for (int i = 0; i < spines; ++i) {
        const float fi = static_cast<float>(i);
        const float a = fi * 2.39996f, y = 1.0f - 1.4f * (fi + 0.5f) / static_cast<float>(spines);
        const float r = std::sqrt(std::max(0.0f, 1.0f - y * y));
        const vec3 d(std::cos(a) * r, std::max(y, -0.2f), std::sin(a) * r);
        const vec3 base = vec3(0, 0.1f, 0) + d * 0.1f;
        const vec3 side = glm::normalize(glm::cross(d, vec3(0.3f, 1.0f, 0.2f))) * 0.012f;
        b.tri(base - side, base + side, base + d * 0.28f, spine);
    }
}

void sponge(MeshBuilder& b) {
    const vec3 outside(0.92f, 0.62f, 0.16f), inside(0.55f, 0.28f, 0.10f);
    for (int i = 0; i < 3; ++i) {
        const float fi = static_cast<float>(i);
        const vec3 base(std::cos(fi * 2.1f) * 0.12f, 0.0f, std::sin(fi * 2.1f) * 0.12f);
        const vec3 axis(0.05f * std::cos(fi * 2.1f), 0.45f + 0.25f * hash(fi), 0.05f * std::sin(fi * 2.1f));
        b.cylinder(base, axis, 0.07f, 0.09f, 7, outside * (0.9f + 0.2f * hash(fi + 3.0f)), 0, 0,
                   MeshBuilder::Ends::none);
        b.cylinder(base + axis, -axis * 0.6f, 0.085f, 0.06f, 7, inside, 0, 0, MeshBuilder::Ends::none);
    }
}

void starfish(MeshBuilder& b) {
    const vec3 orange(0.95f, 0.45f, 0.18f);
    const vec3 c(0, 0.04f, 0);
    for (int i = 0; i < 5; ++i) {
        const float a = kTau * static_cast<float>(i) / 5.0f;
        const vec3 tip(std::cos(a) * 0.22f, 0.01f, std::sin(a) * 0.22f);
        const vec3 l(std::cos(a - 0.63f) * 0.06f, 0.02f, std::sin(a - 0.63f) * 0.06f);
        const vec3 r(std::cos(a + 0.63f) * 0.06f, 0.02f, std::sin(a + 0.63f) * 0.06f);
        b.tri(c, l, tip, orange);
        b.tri(c, tip, r, orange * 0.9f);
    }
}

// A ship's hull lying on the sand, 22 m from its bow (+z) to where it broke off (−z):
// U-shaped frames lofted into a shell, open at the break, with its deck and a deckhouse.
void wreck_hull(MeshBuilder& b) {
    const vec3 steel(0.36f, 0.34f, 0.31f), rust(0.50f, 0.30f, 0.17f), deck(0.30f, 0.26f, 0.20f),
        growth(0.32f, 0.40f, 0.26f);
    constexpr int kFrames = 12, kRound = 8;
    auto frame = [&](int f, int k) {
        const float t = static_cast<float>(f) / kFrames;  // 0 at the break … 1 at the bow
        const float z = -11.0f + 22.0f * t;
        const float beam =
            3.2f * (t < 0.7f ? 1.0f : std::sqrt(std::max(0.0f, 1.0f - (t - 0.7f) / 0.3f)) * 0.95f + 0.05f);
        const float a = 3.1415927f * static_cast<float>(k) / kRound;  // 0 one side of the deck … pi the other
        const float x = std::cos(a) * beam;
        const float y = 4.2f - std::sin(a) * 4.0f + (t > 0.8f ? (t - 0.8f) * 3.0f : 0.0f);  // the bow rises
        return vec3(x, y, z);
    };
    for (int f = 0; f < kFrames; ++f) {
        for (int k = 0; k < kRound; ++k) {
            const float n = hash(static_cast<float>(f * 17 + k));
            const vec3 colour = n > 0.7f ? rust : (k == kRound / 2 || k == kRound / 2 - 1) && n > 0.4f ? growth : steel;
            b.quad(frame(f, k), frame(f + 1, k), frame(f + 1, k + 1), frame(f, k + 1), colour * (0.85f + 0.3f * n));
        }
        // The deck, from side to side.
        b.quad(frame(f, 0), frame(f, kRound), frame(f + 1, kRound), frame(f + 1, 0),
               deck * (0.9f + 0.2f * hash(static_cast<float>(f))));
    }
    // The bow's stem closes the shell; the break stays open, its frame a jagged edge.
    for (int k = 0; k < kRound; ++k)
        b.tri(frame(kFrames, k), frame(kFrames, k + 1), frame(kFrames, 0) * 0.5f + frame(kFrames, kRound) * 0.5f,
              steel);
    for (int k = 0; k < kRound; k += 2) {
        const vec3 p = frame(0, k);
        b.tri(p, frame(0, k + 1), p + vec3(0, 0, -0.9f - 0.8f * hash(static_cast<float>(k))), rust);
    }
    b.box(vec3(0, 5.2f, 2.5f), vec3(1.6f, 1.0f, 2.4f), steel * 0.9f);  // the deckhouse
    b.box(vec3(0, 6.4f, 2.0f), vec3(1.0f, 0.25f, 1.2f), rust);
    for (float z : {1.0f, 4.0f})
        b.box(vec3(1.61f, 5.4f, z), vec3(0.02f, 0.35f, 0.5f), vec3(0.06f, 0.08f, 0.09f));  // portholes
}

// The stern that broke away: its keel and the ribs standing bare.
void wreck_ribs(MeshBuilder& b) {
    const vec3 rust(0.48f, 0.30f, 0.18f), dark(0.30f, 0.22f, 0.16f);
    b.box(vec3(0, 0.25f, 0), vec3(0.25f, 0.25f, 5.5f), dark);
    for (int i = 0; i < 7; ++i) {
        const float z = -4.8f + 1.6f * static_cast<float>(i);
        const float height = 3.6f - 0.35f * static_cast<float>(std::abs(i - 3)) - 1.2f * hash(static_cast<float>(i));
        for (float side : {-1.0f, 1.0f}) {
            vec3 prev(0.0f, 0.3f, z);
            for (int k = 1; k <= 4; ++k) {
                const float a = 1.5707963f * static_cast<float>(k) / 4.0f;
                const vec3 next(side * std::sin(a) * 2.8f, 0.3f + (1.0f - std::cos(a)) * height * 0.9f, z);
                b.cylinder(prev, next - prev, 0.12f, 0.1f, 4,
                           rust * (0.85f + 0.3f * hash(static_cast<float>(i * 8 + k))), 0, 0, MeshBuilder::Ends::none);
                prev = next;
            }
        }
    }
}

void mast(MeshBuilder& b) {
    const vec3 wood(0.34f, 0.26f, 0.18f), growth(0.30f, 0.38f, 0.24f);
    b.cylinder(vec3(0), vec3(0, 0, 12.0f), 0.22f, 0.14f, 6, wood);
    b.cylinder(vec3(-2.5f, 0.0f, 8.5f), vec3(5.0f, 0, 0), 0.1f, 0.1f, 5, wood * 0.9f);
    for (int i = 0; i < 5; ++i)
        lump(b, vec3(0.1f, 0.15f, 1.5f + 2.2f * static_cast<float>(i)), vec3(0.3f, 0.2f, 0.4f), 5, 3, growth,
             growth * 1.2f, 0.4f, static_cast<float>(i));
}

// A stretch of reef wall 12 m along z, standing from its foot (y 0) 40 m up, its face to −x:
// a bumpy face of stone with patches of growth, and a ledge along its top.
void reef_wall(MeshBuilder& b) {
    constexpr int kAlong = 8, kUp = 14;
    constexpr float kWidth = 12.0f, kHeight = 40.0f;
    const vec3 stone(0.36f, 0.34f, 0.32f), encrusted(0.46f, 0.36f, 0.42f), green(0.30f, 0.40f, 0.26f);
    auto face = [&](int i, int j) {
        const float z = -kWidth * 0.5f + kWidth * static_cast<float>(i) / kAlong;
        const float y = kHeight * static_cast<float>(j) / kUp;
        // The seams meet the next stretch's: no bump at either end.
        const float ends = std::sin(3.1415927f * static_cast<float>(i) / kAlong);
        const float bump = (hash(static_cast<float>(i * 13 + j * 7)) - 0.5f) * 1.6f * ends + std::sin(y * 0.37f) * 0.8f;
        return vec3(bump - (y > kHeight - 4.0f ? (y - kHeight + 4.0f) * 0.6f : 0.0f), y, z);
    };
    for (int i = 0; i < kAlong; ++i) {
        for (int j = 0; j < kUp; ++j) {
            const float n = hash(static_cast<float>(i * 29 + j * 3) + 0.5f);
            const vec3 colour = n > 0.72f ? encrusted : n < 0.18f ? green : stone;
            b.quad(face(i, j), face(i, j + 1), face(i + 1, j + 1), face(i + 1, j),
                   colour * (0.85f + 0.3f * hash(n * 9.0f)));
        }
        // The top: a flat reef running back from the edge.
        const vec3 e0 = face(i, kUp), e1 = face(i + 1, kUp);
        b.quad(e0, e0 + vec3(6.0f, 0.3f, 0), e1 + vec3(6.0f, 0.3f, 0), e1, green * 1.1f);
    }
}

// A bridge of rock: two pillars and the slab across them, 8 m wide, 5 m high.
void rock_arch(MeshBuilder& b) {
    const vec3 stone(0.34f, 0.32f, 0.30f), top(0.36f, 0.42f, 0.30f);
    lump(b, vec3(-3.6f, 1.8f, 0), vec3(1.4f, 2.6f, 1.6f), 8, 6, stone, stone * 1.1f, 0.35f, 1.0f);
    lump(b, vec3(3.5f, 1.8f, 0.3f), vec3(1.5f, 2.8f, 1.5f), 8, 6, stone, stone * 1.1f, 0.35f, 2.0f);
    lump(b, vec3(0, 4.6f, 0.1f), vec3(5.2f, 1.2f, 1.9f), 10, 5, stone * 0.9f, top, 0.35f, 3.0f, false);
}

// A spire of rock rising from deep water: rings narrowing as they climb, 16 m high.
void pinnacle(MeshBuilder& b) {
    constexpr int kSides = 8, kRings = 8;
    const vec3 stone(0.32f, 0.31f, 0.30f), growth(0.40f, 0.36f, 0.40f);
    auto at = [&](int ring, int side) {
        const float t = static_cast<float>(ring) / kRings;
        const float a = kTau * static_cast<float>(side % kSides) / kSides;
        const float r = (3.2f - 2.6f * t) * (0.8f + 0.4f * hash(static_cast<float>(ring * 11 + side % kSides)));
        return vec3(std::cos(a) * r, t * 16.0f, std::sin(a) * r);
    };
    for (int ring = 0; ring < kRings; ++ring) {
        for (int side = 0; side < kSides; ++side) {
            const vec3 colour = hash(static_cast<float>(ring * 5 + side)) > 0.7f ? growth : stone;
            b.quad(at(ring, side), at(ring + 1, side), at(ring + 1, side + 1), at(ring, side + 1), colour);
        }
    }
    for (int side = 0; side < kSides; ++side) b.tri(at(kRings, side), at(kRings, side + 1), vec3(0, 16.6f, 0), stone);
}

// The diver as the cut scene sees him in the cage: wetsuit, tank, mask and fins, standing.
void diver(MeshBuilder& b) {
    const vec3 suit(0.08f, 0.09f, 0.12f), tank(0.85f, 0.75f, 0.20f), mask(0.25f, 0.65f, 0.85f),
        fin(0.95f, 0.45f, 0.12f);
    b.cylinder(vec3(0, 0.9f, 0), vec3(0, 0.62f, 0), 0.17f, 0.2f, 8, suit);                        // torso
    b.cylinder(vec3(0, 1.52f, 0), vec3(0, 0.12f, 0), 0.08f, 0.08f, 6, suit);                      // neck
    lump(b, vec3(0, 1.72f, 0), vec3(0.12f, 0.13f, 0.13f), 8, 5, suit, suit, 0.05f, 1.0f, false);  // head
    b.box(vec3(0, 1.74f, 0.11f), vec3(0.09f, 0.045f, 0.03f), mask);
    b.cylinder(vec3(0, 0.95f, -0.24f), vec3(0, 0.6f, 0), 0.1f, 0.1f, 8, tank);  // tank
    for (float side : {-1.0f, 1.0f}) {
        b.cylinder(vec3(side * 0.09f, 0.9f, 0), vec3(side * 0.03f, -0.82f, 0.02f), 0.08f, 0.06f, 6, suit);  // leg
        b.quad(vec3(side * 0.06f, 0.08f, 0.05f), vec3(side * 0.17f, 0.08f, 0.05f), vec3(side * 0.2f, 0.02f, 0.45f),
               vec3(side * 0.04f, 0.02f, 0.45f), fin);
        b.cylinder(vec3(side * 0.2f, 1.45f, 0), vec3(side * 0.12f, -0.5f, 0.12f), 0.055f, 0.045f, 6, suit);  // arm
    }
}

// A part built on its own, then scaled, turned about the vertical and moved into place: groups
// that stand together are one model, so the renderer draws them as one.
template <class Make>
void part(MeshBuilder& b, Make&& make, vec3 at, float scale, float yaw) {
    std::vector<MeshVertex> built;
    MeshBuilder p(built);
    make(p);
    const float c = std::cos(yaw), s = std::sin(yaw);
    const auto place = [&](vec3 q) {
        q *= scale;
        return at + vec3(c * q.x + s * q.z, q.y, -s * q.x + c * q.z);
    };
    for (std::size_t i = 0; i + 2 < built.size(); i += 3) {
        b.tri(place(built[i].position), place(built[i + 1].position), place(built[i + 2].position), built[i].color,
              built[i].bend, built[i + 1].bend, built[i + 2].bend);
    }
}

// A coral head: a knob of stone grown over with brain and table corals, branching coral, a
// fan and anemones, some 6 m across.
void bommie(MeshBuilder& b, Detail detail) {
    MotionInfo ignored;
    part(
        b, [&](MeshBuilder& p) { build_prop("rock", p, ignored, detail); }, vec3(0), 1.8f, 0.0f);
    for (int i = 0; i < 2; ++i) {
        const float a = 1.2f + 3.1f * static_cast<float>(i);
        part(
            b, [&](MeshBuilder& p) { brain_coral(p, detail); }, vec3(std::cos(a) * 1.6f, 0.2f, std::sin(a) * 1.6f),
            0.8f + 0.3f * static_cast<float>(i), a);
        part(
            b, [&](MeshBuilder& p) { table_coral(p, detail); },
            vec3(std::cos(a + 1.5f) * 2.2f, 0.0f, std::sin(a + 1.5f) * 2.2f), 1.0f + 0.4f * static_cast<float>(i), a);
    }
    for (int i = 0; i < 3; ++i) {
        const float a = 0.4f + 2.1f * static_cast<float>(i);
        part(
            b, [&](MeshBuilder& p) { build_prop("coral", p, ignored, detail); },
            vec3(std::cos(a) * 2.6f, 0.0f, std::sin(a) * 2.6f), 1.1f + 0.2f * hash(static_cast<float>(i)), a);
        if (i < 2) {
            part(
                b, [&](MeshBuilder& p) { anemone(p, detail); },
                vec3(std::cos(a + 0.8f) * 1.3f, 0.9f, std::sin(a + 0.8f) * 1.3f), 1.2f, a);
        }
    }
    part(
        b, [&](MeshBuilder& p) { sea_fan(p, detail, vec3(0.80f, 0.22f, 0.38f)); }, vec3(-0.4f, 0.8f, 0.3f), 1.3f, 0.5f);
}

// A few urchins huddled in a crack.
void urchins(MeshBuilder& b, Detail detail) {
    const vec3 spots[] = {{0, 0, 0}, {0.45f, 0, 0.2f}, {-0.3f, 0, 0.4f}, {0.15f, 0, -0.45f}};
    for (int i = 0; i < 4; ++i) {
        part(
            b, [&](MeshBuilder& p) { urchin(p, detail); }, spots[i], 0.8f + 0.3f * hash(static_cast<float>(i) + 1.0f),
            static_cast<float>(i));
    }
}

}  // namespace

bool build_biome_prop(std::string_view name, MeshBuilder& b, MotionInfo& motion, Detail detail) {
    motion = {};
    if (name == "seagrass") {
        seagrass(b, detail);
        motion = {Motion::Sway, 0.12f, 0.8f};
    } else if (name == "table_coral") {
        table_coral(b, detail);
    } else if (name == "brain_coral") {
        brain_coral(b, detail);
    } else if (name == "sea_fan") {
        sea_fan(b, detail, vec3(0.80f, 0.22f, 0.38f));
        motion = {Motion::Sway, 0.06f, 0.4f};
    } else if (name == "sea_fan_gold") {
        sea_fan(b, detail, vec3(0.92f, 0.62f, 0.20f));
        motion = {Motion::Sway, 0.06f, 0.4f};
    } else if (name == "anemone") {
        anemone(b, detail);
        motion = {Motion::Sway, 0.05f, 1.2f};
    } else if (name == "urchin") {
        urchin(b, detail);
    } else if (name == "urchins") {
        urchins(b, detail);
    } else if (name == "bommie") {
        bommie(b, detail);
    } else if (name == "sponge") {
        sponge(b);
    } else if (name == "starfish") {
        starfish(b);
    } else if (name == "wreck_hull") {
        wreck_hull(b);
    } else if (name == "wreck_ribs") {
        wreck_ribs(b);
    } else if (name == "mast") {
        mast(b);
    } else if (name == "reef_wall") {
        reef_wall(b);
    } else if (name == "rock_arch") {
        rock_arch(b);
    } else if (name == "pinnacle") {
        pinnacle(b);
    } else if (name == "diver") {
        diver(b);
    } else {
        return false;
    }
    return true;
}

}  // namespace rh::sdl
