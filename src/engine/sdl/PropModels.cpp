// The reef's props and the diver's gear, built in code at start-up.
#include <cmath>

#include "engine/sdl/MeshBuilder.hpp"

namespace rh::sdl {

namespace {

using glm::vec3;

// An icosahedron split once, its corners pushed in and out: a rock. A squat one sits
// in the sand; a round one fills the sphere the diver and the fish bump into.
void rock(MeshBuilder& b, bool round) {
    const float t = 1.618034f;
    vec3 v[12] = {{-1, t, 0},  {1, t, 0},  {-1, -t, 0}, {1, -t, 0}, {0, -1, t},  {0, 1, t},
                  {0, -1, -t}, {0, 1, -t}, {t, 0, -1},  {t, 0, 1},  {-t, 0, -1}, {-t, 0, 1}};
    const int f[20][3] = {{0, 11, 5},  {0, 5, 1},  {0, 1, 7},  {0, 7, 10}, {0, 10, 11}, {1, 5, 9}, {5, 11, 4},
                          {11, 10, 2}, {10, 7, 6}, {7, 1, 8},  {3, 9, 4},  {3, 4, 2},   {3, 2, 6}, {3, 6, 8},
                          {3, 8, 9},   {4, 9, 5},  {2, 4, 11}, {6, 2, 10}, {8, 6, 7},   {9, 8, 1}};
    auto bump = [round](vec3 p) {
        p = glm::normalize(p);
        const float n = hash(p.x * 7.1f + p.y * 3.7f + p.z * 5.3f);
        vec3 q = p * (round ? 0.9f + 0.15f * n : 0.8f + 0.35f * n);
        if (!round) q.y = q.y < 0 ? q.y * 0.3f : q.y * 0.75f;  // flat underneath, squat on top
        return q;
    };
    const vec3 stone(0.42f, 0.40f, 0.37f), moss(0.30f, 0.42f, 0.22f);
    for (const auto& face : f) {
        const vec3 a = v[face[0]], c = v[face[1]], d = v[face[2]];
        const vec3 ab = (a + c) * 0.5f, bc = (c + d) * 0.5f, ca = (d + a) * 0.5f;
        const vec3 tris[4][3] = {{a, ab, ca}, {ab, c, bc}, {ca, bc, d}, {ab, bc, ca}};
        for (const auto& tr : tris) {
            const vec3 p0 = bump(tr[0]), p1 = bump(tr[1]), p2 = bump(tr[2]);
            const float up = glm::normalize(glm::cross(p1 - p0, p2 - p0)).y;
            const float shade = 0.85f + 0.3f * hash(p0.x + p1.y * 2.0f + p2.z * 3.0f);
            b.tri(p0, p1, p2, (up > 0.7f ? moss : stone) * shade);
        }
    }
}

void kelp(MeshBuilder& b, Detail detail) {
    constexpr int kBlades = 10;  // a strand, alternating sides
    // Far off the stalk bends in fewer joints; every blade stays, so nothing thins out.
    const int joints = detail == Detail::far ? 5 : kBlades;
    constexpr float kHeight = 7.0f;
    const vec3 stalk(0.30f, 0.38f, 0.12f), leaf(0.36f, 0.55f, 0.16f);
    for (int strand = 0; strand < 3; ++strand) {
        const float ox = (static_cast<float>(strand) - 1.0f) * 0.35f;
        const float oz = hash(static_cast<float>(strand)) * 0.4f - 0.2f;
        const float height = kHeight * (0.7f + 0.3f * hash(static_cast<float>(strand) + 4.0f));
        auto at = [&](float t) { return vec3(ox + 0.1f * std::sin(t * 5.0f + ox), t * height, oz); };
        for (int i = 0; i < joints; ++i) {
            const float t0 = static_cast<float>(i) / static_cast<float>(joints);
            const float t1 = static_cast<float>(i + 1) / static_cast<float>(joints);
            // Thin enough that three sides read round; the joints are open, one stalk runs on.
            // Tapering up the whole stalk, so one joint's rings meet the next one's.
            b.cylinder(at(t0), at(t1) - at(t0), 0.035f - 0.01f * t0, 0.035f - 0.01f * t1, 3, stalk, t0, t1,
                       i + 1 == joints ? MeshBuilder::Ends::top : MeshBuilder::Ends::none);
        }
        for (int i = 0; i < kBlades; ++i) {
            const float t0 = static_cast<float>(i) / kBlades, t1 = static_cast<float>(i + 1) / kBlades;
            const float side = (i % 2 == 0) ? 1.0f : -1.0f;
            const float tm = (t0 + t1) * 0.5f;
            const vec3 base = (at(t0) + at(t1)) * 0.5f;
            const vec3 tip = base + vec3(side * 0.55f, 0.35f, 0.15f * side);
            b.tri(base - vec3(0, 0.15f, 0), tip, base + vec3(0, 0.25f, 0.0f), leaf * (0.9f + 0.2f * tm), tm, tm + 0.05f,
                  tm);
        }
    }
}

void coral(MeshBuilder& b, Detail detail) {
    const bool far = detail == Detail::far;
    const vec3 colors[3] = {{0.95f, 0.42f, 0.40f}, {0.98f, 0.62f, 0.30f}, {0.80f, 0.35f, 0.65f}};
    for (int i = 0; i < 7; ++i) {
        const float fi = static_cast<float>(i);
        const float a = fi * 2.4f;
        const vec3 base(std::cos(a) * 0.15f, 0, std::sin(a) * 0.15f);
        const vec3 dir(std::cos(a) * 0.35f, 0.9f + 0.3f * hash(fi), std::sin(a) * 0.35f);
        const vec3 color = colors[i % 3];
        b.cylinder(base, dir, 0.08f, 0.035f, far ? 3 : 5, color, 0, 0.3f,
                   MeshBuilder::Ends::top);  // rooted in the sand
        // A fork near the top of each branch.
        const vec3 fork = base + dir * 0.7f;
        b.cylinder(fork, vec3(-dir.z * 0.5f, 0.4f, dir.x * 0.5f), 0.04f, 0.02f, far ? 3 : 4, color * 1.08f, 0.2f, 0.35f,
                   MeshBuilder::Ends::top);  // grows out of the branch
    }
    // A round brain coral beside the branches.
    const vec3 brain(0.85f, 0.78f, 0.45f), c(0.7f, 0.0f, 0.3f);
    const int kSlices = far ? 5 : 8, kStacks = far ? 2 : 4;
    for (int s = 0; s < kStacks; ++s) {
        for (int k = 0; k < kSlices; ++k) {
            auto p = [&](int st, int sl) {
                const float ph = 1.5708f * static_cast<float>(st) / static_cast<float>(kStacks);
                const float th = 6.2831853f * static_cast<float>(sl) / static_cast<float>(kSlices);
                return c + vec3(std::cos(ph) * std::cos(th), std::sin(ph) * 0.8f, std::cos(ph) * std::sin(th)) * 0.4f;
            };
            b.quad(p(s, k), p(s + 1, k), p(s + 1, k + 1), p(s, k + 1),
                   brain * (0.9f + 0.15f * hash(static_cast<float>(s * 9 + k))));
        }
    }
}

// 2.5 m across and 2.6 m high (the diver's room, PlayerMotor::cageHalfExtents): thin round
// bars a hand apart, the rails at the floor, below the diver's eye and at the roof, so the
// frame stays out of the middle of the view.
void cage(MeshBuilder& b) {
    const vec3 metal(0.56f, 0.59f, 0.62f), rust(0.50f, 0.36f, 0.25f);
    constexpr float kHalf = 1.25f, kHeight = 2.6f, kBar = 0.011f, kRail = 0.022f;
    constexpr int kBars = 7;
    for (int i = 0; i <= kBars; ++i) {
        const float u = -kHalf + 2.0f * kHalf * static_cast<float>(i) / kBars;
        for (const vec3& foot : {vec3(u, 0, -kHalf), vec3(u, 0, kHalf), vec3(-kHalf, 0, u), vec3(kHalf, 0, u)}) {
            b.cylinder(foot, vec3(0, kHeight, 0), kBar, kBar, 4, metal, 0, 0, MeshBuilder::Ends::none);
        }
    }
    for (float y : {0.0f, 0.95f, kHeight}) {
        const vec3 color = y == 0.0f ? rust : metal;
        for (float side : {-kHalf, kHalf}) {
            b.cylinder(vec3(-kHalf, y, side), vec3(2.0f * kHalf, 0, 0), kRail, kRail, 4, color, 0, 0,
                       MeshBuilder::Ends::none);
            b.cylinder(vec3(side, y, -kHalf), vec3(0, 0, 2.0f * kHalf), kRail, kRail, 4, color, 0, 0,
                       MeshBuilder::Ends::none);
        }
    }
    // The roof grid, the floor plate and the shackle the chain hangs from.
    for (int i = 1; i < kBars; ++i) {
        const float u = -kHalf + 2.0f * kHalf * static_cast<float>(i) / kBars;
        b.cylinder(vec3(u, kHeight, -kHalf), vec3(0, 0, 2.0f * kHalf), kBar, kBar, 4, metal, 0, 0,
                   MeshBuilder::Ends::none);
    }
    b.box(vec3(0, -0.03f, 0), vec3(kHalf, 0.03f, kHalf), rust * 0.8f);
    b.cylinder(vec3(0, kHeight, 0), vec3(0, 0.25f, 0), 0.04f, 0.04f, 5, rust);
    b.cylinder(vec3(0, kHeight + 0.25f, 0), vec3(0, 6.0f, 0), 0.015f, 0.015f, 4, metal * 0.8f, 0, 0,
               MeshBuilder::Ends::none);
}

void spear_shaft(MeshBuilder& b, vec3 from, float length, float radius = 0.006f) {
    const vec3 steel(0.80f, 0.82f, 0.85f);
    b.cylinder(from, vec3(0, 0, length), radius, radius, 5, steel);
    b.cylinder(from + vec3(0, 0, length), vec3(0, 0, 0.06f), radius * 2.0f, 0.0f, 5, steel * 1.1f);
}

// The spear loaded on the gun, in the gun's own space (a model of its own: it leaves with the shot).
void gun_spear(MeshBuilder& b) { spear_shaft(b, vec3(0, 0.03f, -0.12f), 0.8f); }

// The shooting line from the gun to its spear: one metre along +z from the origin (its
// object is stretched to the distance), thin and pale so it reads against the water.
void spear_line(MeshBuilder& b) {
    b.cylinder(vec3(0, 0, 0), vec3(0, 0, 1.0f), 0.0035f, 0.0035f, 4, vec3(0.95f, 0.88f, 0.55f), 0, 0,
               MeshBuilder::Ends::none);
}

// A spear in flight, thicker than the one on the gun so it reads at a few metres,
// with a bright tip and a short line trailing from its tail.
void flying_spear(MeshBuilder& b) {
    spear_shaft(b, vec3(0, 0, -0.6f), 1.2f, 0.014f);
    b.cylinder(vec3(0, 0, 0.6f), vec3(0, 0, 0.09f), 0.03f, 0.0f, 5, vec3(1.0f, 0.92f, 0.70f));
    b.cylinder(vec3(0, 0, -0.95f), vec3(0, 0, 0.35f), 0.004f, 0.004f, 4, vec3(0.95f, 0.60f, 0.20f));
}

// A spread net, one metre across at scale 1: a low dome of cord, open underneath, with
// lead weights round its rim that carry it down over the fish.
void spread_net(MeshBuilder& b) {
    const vec3 cord(0.62f, 0.68f, 0.55f), lead(0.30f, 0.31f, 0.33f);
    constexpr int kMeridians = 10, kRings = 3, kRingSides = 20;
    constexpr float kHeight = 0.55f, kCord = 0.012f;
    const auto at = [&](float around, float up) {  // up: 0 at the rim, 1 at the top
        const float spread = std::cos(up * 1.5707963f);
        return vec3(spread * std::cos(around), kHeight * std::sin(up * 1.5707963f), spread * std::sin(around));
    };
    for (int m = 0; m < kMeridians; ++m) {
        const float around = 6.2831853f * static_cast<float>(m) / kMeridians;
        for (int s = 0; s < 4; ++s) {
            const vec3 p0 = at(around, static_cast<float>(s) / 4.0f), p1 = at(around, static_cast<float>(s + 1) / 4.0f);
            b.cylinder(p0, p1 - p0, kCord, kCord, 3, cord, 0, 0, MeshBuilder::Ends::none);
        }
        b.box(at(around, 0.0f), vec3(0.03f), lead);
    }
    for (int r = 0; r < kRings; ++r) {
        const float up = static_cast<float>(r) / kRings;
        for (int s = 0; s < kRingSides; ++s) {
            const vec3 p0 = at(6.2831853f * static_cast<float>(s) / kRingSides, up);
            const vec3 p1 = at(6.2831853f * static_cast<float>(s + 1) / kRingSides, up);
            b.cylinder(p0, p1 - p0, kCord, kCord, 3, cord, 0, 0, MeshBuilder::Ends::none);
        }
    }
}

// A net in flight: the bundled cord with its weights trailing behind.
void net_bundle(MeshBuilder& b) {
    const vec3 cord(0.62f, 0.68f, 0.55f), lead(0.30f, 0.31f, 0.33f);
    b.cylinder(vec3(0, 0, -0.12f), vec3(0, 0, 0.24f), 0.09f, 0.06f, 6, cord);
    for (int i = 0; i < 4; ++i) {
        const float a = 1.5707963f * static_cast<float>(i) + 0.785f;
        b.box(vec3(0.1f * std::cos(a), 0.1f * std::sin(a), -0.2f), vec3(0.025f), lead);
    }
}

// A rope of unit length from y = -0.5 to 0.5 (its object is scaled to the line's height), with a
// knot every so often; the anchor lies at its foot, the buoy floats at its top.
void rope(MeshBuilder& b) {
    const vec3 hemp(0.78f, 0.66f, 0.42f);
    b.cylinder(vec3(0, -0.5f, 0), vec3(0, 1.0f, 0), 0.045f, 0.045f, 6, hemp);
}

void anchor(MeshBuilder& b) {
    const vec3 iron(0.28f, 0.26f, 0.25f), rust(0.48f, 0.30f, 0.18f);
    b.cylinder(vec3(0, 0.1f, 0), vec3(0, 1.3f, 0), 0.05f, 0.05f, 6, iron);    // shank
    b.box(vec3(0, 1.2f, 0), vec3(0.45f, 0.04f, 0.04f), iron);                 // stock
    b.cylinder(vec3(0, 1.45f, 0), vec3(0, 0.12f, 0), 0.09f, 0.05f, 6, rust);  // ring
    for (float side : {-1.0f, 1.0f}) {
        const float c = std::cos(0.7f), s = std::sin(0.7f) * side;
        b.box(vec3(side * 0.35f, 0.28f, 0), vec3(0.40f, 0.05f, 0.06f), rust, glm::mat3(c, s, 0, -s, c, 0, 0, 0, 1));
        b.tri(vec3(side * 0.62f, 0.48f, 0.12f), vec3(side * 0.82f, 0.72f, 0), vec3(side * 0.62f, 0.48f, -0.12f), rust);
    }
}

void buoy(MeshBuilder& b) {
    const vec3 red(0.92f, 0.25f, 0.15f), white(0.95f, 0.93f, 0.88f);
    b.cylinder(vec3(0, -0.3f, 0), vec3(0, 0.3f, 0), 0.05f, 0.30f, 8, red);
    b.cylinder(vec3(0, 0.0f, 0), vec3(0, 0.2f, 0), 0.30f, 0.30f, 8, white);
    b.cylinder(vec3(0, 0.2f, 0), vec3(0, 0.2f, 0), 0.30f, 0.05f, 8, red);
}

void speargun(MeshBuilder& b, bool scoped) {
    const vec3 body(0.10f, 0.11f, 0.12f), band(0.95f, 0.45f, 0.10f), grip(0.16f, 0.16f, 0.18f);
    b.box(vec3(0, 0.0f, 0.22f), vec3(0.018f, 0.022f, 0.42f), body);     // barrel
    b.box(vec3(0, -0.055f, -0.02f), vec3(0.016f, 0.06f, 0.022f), grip,  // handle, raked back
          glm::mat3(1, 0, 0, 0, std::cos(0.3f), -std::sin(0.3f), 0, std::sin(0.3f), std::cos(0.3f)));
    b.box(vec3(0, -0.01f, -0.16f), vec3(0.02f, 0.03f, 0.08f), body * 1.3f);     // butt
    b.box(vec3(0, -0.035f, 0.05f), vec3(0.004f, 0.018f, 0.012f), band * 0.5f);  // trigger guard
    // The rubber bands from the muzzle back to the notch.
    for (float side : {-1.0f, 1.0f}) {
        b.box(vec3(side * 0.024f, 0.008f, 0.46f), vec3(0.006f, 0.006f, 0.18f), band);
    }
    b.box(vec3(0, 0.0f, 0.64f), vec3(0.03f, 0.015f, 0.015f), body * 1.4f);  // muzzle
    if (scoped) {
        const vec3 scope(0.05f, 0.06f, 0.07f);
        b.cylinder(vec3(0, 0.075f, -0.06f), vec3(0, 0, 0.24f), 0.022f, 0.022f, 8, scope);
        b.cylinder(vec3(0, 0.075f, 0.18f), vec3(0, 0, 0.04f), 0.022f, 0.03f, 8, scope);
        b.box(vec3(0, 0.05f, 0.06f), vec3(0.008f, 0.012f, 0.04f), scope);
    }
}

void knife(MeshBuilder& b) {
    const vec3 blade(0.82f, 0.85f, 0.88f), handle(0.12f, 0.12f, 0.12f), accent(0.95f, 0.80f, 0.15f);
    b.box(vec3(0, 0, -0.02f), vec3(0.016f, 0.02f, 0.06f), handle);
    b.box(vec3(0, 0, 0.045f), vec3(0.03f, 0.008f, 0.006f), accent);
    const vec3 a(0, 0.016f, 0.05f), c(0, -0.016f, 0.05f), tip(0, 0.006f, 0.22f);
    b.tri(a + vec3(0.003f, 0, 0), tip, c + vec3(0.003f, 0, 0), blade);
    b.tri(a - vec3(0.003f, 0, 0), c - vec3(0.003f, 0, 0), tip, blade * 0.9f);
    b.quad(a + vec3(0.003f, 0, 0), a - vec3(0.003f, 0, 0), tip, tip, blade);
}

void chest(MeshBuilder& b) {
    const vec3 wood(0.45f, 0.28f, 0.14f), gold(0.95f, 0.78f, 0.25f);
    b.box(vec3(0, 0.25f, 0), vec3(0.45f, 0.25f, 0.3f), wood);
    // The lid stands ajar, coins heaped inside catching the light.
    const float c = std::cos(0.5f), s = std::sin(0.5f);
    b.box(vec3(0, 0.62f, -0.36f), vec3(0.45f, 0.05f, 0.3f), wood * 1.2f, glm::mat3(1, 0, 0, 0, c, s, 0, -s, c));
    for (int i = 0; i < 9; ++i) {
        const float x = -0.32f + 0.08f * static_cast<float>(i), z = 0.14f * std::sin(static_cast<float>(i) * 2.3f);
        b.box(vec3(x, 0.5f + 0.03f * std::cos(static_cast<float>(i)), z), vec3(0.05f, 0.025f, 0.05f), gold * 1.05f);
    }
    for (float x : {-0.3f, 0.3f}) b.box(vec3(x, 0.25f, 0), vec3(0.04f, 0.26f, 0.31f), gold);
}

}  // namespace

bool build_prop(std::string_view name, MeshBuilder& b, MotionInfo& motion, Detail detail) {
    motion = {};
    if (name == "rock") {
        rock(b, false);
    } else if (name == "boulder") {
        rock(b, true);
    } else if (name == "kelp") {
        kelp(b, detail);
        motion = {Motion::Sway, 0.5f, 0.15f};
    } else if (name == "coral") {
        coral(b, detail);
        motion = {Motion::Sway, 0.04f, 0.5f};
    } else if (name == "cage") {
        cage(b);
    } else if (name == "speargun") {
        speargun(b, false);
    } else if (name == "scoped_speargun") {
        speargun(b, true);
    } else if (name == "knife") {
        knife(b);
    } else if (name == "spear" || name == "stuck_spear") {
        // The same spear; only one in flight trails bubbles (the renderer knows it by name).
        flying_spear(b);
    } else if (name == "gun_spear") {
        gun_spear(b);
    } else if (name == "spear_line") {
        spear_line(b);
    } else if (name == "net") {
        spread_net(b);
    } else if (name == "net_bundle") {
        net_bundle(b);
    } else if (name == "rope") {
        rope(b);
    } else if (name == "anchor") {
        anchor(b);
    } else if (name == "buoy") {
        buoy(b);
    } else if (name == "chest") {
        chest(b);
    } else {
        return false;
    }
    return true;
}

}  // namespace rh::sdl
