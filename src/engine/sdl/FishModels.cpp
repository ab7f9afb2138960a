// The nine fish, each told apart by outline and colour: the shark's tall fin,
// the barracuda's long bars, the ray's wings, the sunfish's tall disc, the
// tuna's yellow finlets, the stonefish's squat lumps, the napoleon's hump, the
// blue tang's blue oval and yellow tail, the eel's long thin body.
#include <cmath>

#include "engine/sdl/MeshBuilder.hpp"

namespace rh::sdl {

namespace {

using glm::vec3;

// One row of the table in find_kind(): the shape goes to loft(), the motion is handed back by
// build_fish(). The name is matched exactly, so an odd spelling such as "baracuda" is the key
// callers must use.
struct Kind {
    std::string_view name;
    FishLook look;
    MotionInfo motion;
};

// Ignores lift and gives 0 for no sections. loft() scales the tail, dorsal and side fins by it, so
// raising one section's half_height enlarges them all.
float max_half_height(const FishLook& f) {
    float h = 0;
    for (const Section& s : f.sections) h = std::fmax(h, s.half_height);
    return h;
}

// Sections between the given ones, eased, so the body reads round rather than boxy.
std::vector<Section> refined(const std::vector<Section>& given, int per_gap) {
    // Needs at least one section, since the last is copied at the end. n sections become (n - 1) *
    // per_gap + 1: the shark's 6 at 2 per gap make 11, the tuna's 5 at 3 make 13.
    std::vector<Section> out;
    for (std::size_t i = 0; i + 1 < given.size(); ++i) {
        const Section& a = given[i];
        const Section& c = given[i + 1];
        for (int k = 0; k < per_gap; ++k) {
            const float u = static_cast<float>(k) / static_cast<float>(per_gap);
            const float e = u * u * (3.0f - 2.0f * u);
            // Halfway between linear and smoothstep: at u = 1/3, e is about 0.26 and w about 0.30.
            // At 2 per gap the only new section has u = 0.5, where w is 0.5 too, so it is a plain
            // midpoint. t itself stays linear, which keeps the rings evenly spaced.
            const float w = 0.5f * (u + e);
            out.push_back({a.t + (c.t - a.t) * u, a.half_width + (c.half_width - a.half_width) * w,
                           a.half_height + (c.half_height - a.half_height) * w, a.lift + (c.lift - a.lift) * w});
        }
    }
    out.push_back(given.back());
    return out;
}

// Body rings along z (tail at −length/2, nose at +length/2), then the fins.
void loft(const FishLook& given, MeshBuilder& b, bool whole_body_bends, Detail detail) {
    const int kRing = detail == Detail::far ? 6 : 10;
    // A copy, because the table's look is shared and const while the sections may be replaced by
    // refined ones.
    FishLook f = given;
    f.sections = detail == Detail::far ? given.sections : refined(given.sections, given.sections.size() > 5 ? 2 : 3);
    const float half = f.length * 0.5f;
    // Bend weight along the body: 0 at the nose and 1 at the tail, about 0.35 halfway. With
    // whole_body_bends the nose starts at 0.35 instead. t must not pass 1, or pow gets a negative
    // base with a fractional exponent.
    auto bend_at = [&](float t) {
        const float tail = std::pow(1.0f - t, 1.5f);
        return whole_body_bends ? 0.35f + 0.65f * tail : tail;
    };
    // k = 0 lies on the +x side and the angle climbs over the back first. k = kRing comes round to
    // k = 0 again, so the last panel closes the tube.
    auto ring_point = [&](const Section& s, int k) {
        const float a = 6.2831853f * static_cast<float>(k) / static_cast<float>(kRing);
        return vec3(s.half_width * std::cos(a), s.lift + s.half_height * std::sin(a), (s.t - 0.5f) * f.length);
    };
    for (std::size_t i = 0; i + 1 < f.sections.size(); ++i) {
        const Section& s0 = f.sections[i];
        const Section& s1 = f.sections[i + 1];
        for (int k = 0; k < kRing; ++k) {
            // a and b2 lie on the ring nearer the tail, c and d on the one nearer the nose.
            // Sections must run in rising t: then (b2 - a) x (c - a) points out of the body, and
            // in falling order it would point inwards.
            const vec3 a = ring_point(s0, k), b2 = ring_point(s0, k + 1);
            const vec3 c = ring_point(s1, k + 1), d = ring_point(s1, k);
            const float up = std::sin(6.2831853f * (static_cast<float>(k) + 0.5f) / static_cast<float>(kRing));
            // One colour a panel, taken at its middle: belly at up = -0.4 and below, back from
            // 0.5. The six-sided far ring has only up = ±0.5 and ±1, so it shows the two plain
            // colours without a blend.
            vec3 color = glm::mix(f.belly, f.back, glm::smoothstep(-0.4f, 0.5f, up));
            const float tm = (s0.t + s1.t) * 0.5f;
            // Bars are decided for a whole band between two rings, so they are no finer than the
            // section spacing. With the barracuda's 9 stripes, tm = 0.4875 gives 4.39, fraction
            // 0.39, and is barred; tm = 0.6625 gives 5.96 and is not. The limits keep the belly,
            // tail root and head plain.
            if (f.stripes > 0 && up > -0.2f && std::fmod(tm * static_cast<float>(f.stripes), 1.0f) < 0.45f &&
                tm > 0.12f && tm < 0.85f) {
                color = f.stripe;
            }
            // Spots borrow the stripe colour, so a fish with stripes = 0 still needs one set. Band
            // and panel numbers feed the hash, so the far model, with fewer of both, is spotted in
            // other places.
            if (f.spots > 0.0f && tm > 0.08f && tm < 0.84f &&
                hash(static_cast<float>(i * 37 + k * 11) + tm) < f.spots) {
                color = f.stripe;
            }
            // Comes last so that eyes win over stripes and spots. A band's middle must fall in
            // this window: the shark's refined band from 0.86 to 0.93 has 0.895 and gets eyes,
            // while its far band from 0.86 to 1 has 0.93 and gets none. Check this when moving
            // sections near the head.
            if (tm > 0.86f && tm < 0.92f && std::fabs(up) < 0.75f && std::fabs(up) > 0.2f) color = vec3(0.05f);  // eyes
            const float bs0 = bend_at(s0.t), bs1 = bend_at(s1.t);
            // The weights follow the vertex order. Neighbouring bands give their common ring the
            // same weight, so the skin does not tear when it bends.
            b.tri(a, b2, c, color, bs0, bs0, bs1);
            b.tri(a, c, d, color, bs0, bs1, bs1);
        }
    }
    // The same at both details: refined() keeps the given sections and adds none taller, so the
    // fins do not change size with distance.
    const float h = max_half_height(f);
    const Section& tail_end = f.sections.front();
    const float z0 = -half + tail_end.t * f.length;
    const float y0 = tail_end.lift;
    if (f.tail > 0) {
        const float th = h * f.tail;
        // The fin's root has weight 1, the same as the body at t = 0, so it stays joined; the
        // slightly larger weight lets the tips swing further.
        const float tb = whole_body_bends ? 1.0f : 1.05f;
        // Two swept lobes, the upper one longer. For the shark th = 0.34 * 2.3 = 0.78, so the tips
        // stand 0.78 above and 0.63 below the root. The other form is a single triangle pointing
        // backwards.
        if (f.tail_is_tall) {
            b.tri(vec3(0, y0, z0 + 0.02f), vec3(0, y0 + th, z0 - th * 0.7f), vec3(0, y0 + th * 0.15f, z0 - th * 0.35f),
                  f.fin, 1, tb, tb);
            b.tri(vec3(0, y0, z0 + 0.02f), vec3(0, y0 - th * 0.15f, z0 - th * 0.35f),
                  vec3(0, y0 - th * 0.8f, z0 - th * 0.65f), f.fin, 1, tb, tb);
        } else {
            b.tri(vec3(0, y0 + th * 0.5f, z0), vec3(0, y0 - th * 0.5f, z0), vec3(0, y0, z0 - th * 0.6f), f.fin, 1, tb,
                  tb);
        }
    }
    if (f.dorsal > 0) {
        // The fin stands on the body at its highest section.
        const Section* top = &f.sections.front();
        // Lift counts here, which puts the napoleon's fin on its hump at t = 0.8. The strict
        // comparison keeps the section nearest the tail on a tie, so the sunfish's fin stands at t
        // = 0.15, not 0.55.
        for (const Section& s : f.sections) {
            if (s.half_height + s.lift > top->half_height + top->lift) top = &s;
        }
        const float zc = (top->t - 0.5f) * f.length;
        // Slightly under the skin, so no gap shows at the fin's foot.
        const float base = top->lift + top->half_height * 0.95f;
        const float fh = h * f.dorsal;
        // The base is limited by both body length and fin height: the shark gets 0.66 from its
        // length, the blue tang about 0.12 from its fin.
        const float span = std::fmin(0.22f * f.length, fh * 1.2f);
        // One weight for all three corners, so the fin moves with the body beneath it without
        // bending itself.
        const float bt = bend_at(top->t);
        b.tri(vec3(0, base, zc + span * 0.5f), vec3(0, base + fh, zc - span * 0.35f), vec3(0, base, zc - span * 0.5f),
              f.fin, bt, bt, bt);
    }
    // Side fins behind the head.
    const float zp = 0.25f * f.length;
    for (float side : {-1.0f, 1.0f}) {
        const float w = h * 0.9f;
        b.tri(vec3(side * w * 0.3f, -h * 0.3f, zp), vec3(side * w * 1.1f, -h * 0.75f, zp - w * 0.8f),
              vec3(side * w * 0.3f, -h * 0.35f, zp - w * 0.7f), f.fin);
    }
}

// Each wing is six strips from the centre line (s = 0) to the tip (s = 1, x = 1.5). The bend
// weight of the upper side is s itself, so the middle stays still and the tips move most.
void manta(MeshBuilder& b) {
    const vec3 top(0.18f, 0.22f, 0.30f), under(0.88f, 0.88f, 0.86f), edge(0.28f, 0.32f, 0.40f);
    constexpr int kStrips = 6;
    for (float side : {-1.0f, 1.0f}) {
        for (int i = 0; i < kStrips; ++i) {
            const float s0 = static_cast<float>(i) / kStrips, s1 = static_cast<float>(i + 1) / kStrips;
            // The leading edge runs from z = 0.8 and the trailing edge from -0.65; both reach
            // -0.15 at s = 1, where the wing closes to a point. The thickness falls to 0 there as
            // well.
            auto lead = [](float s) { return 0.8f + (-0.15f - 0.8f) * std::pow(s, 0.7f); };
            auto trail = [](float s) { return -0.65f + (-0.15f + 0.65f) * std::pow(s, 1.4f); };
            auto thick = [](float s) { return 0.16f * (1.0f - s) * (1.0f - s); };
            const vec3 a(side * 1.5f * s0, thick(s0), lead(s0)), c(side * 1.5f * s1, thick(s1), lead(s1));
            const vec3 bb(side * 1.5f * s0, thick(s0), trail(s0)), d(side * 1.5f * s1, thick(s1), trail(s1));
            const vec3 down(0, -1, 0);
            const vec3 a2 = a + down * (thick(s0) * 0.7f + 0.02f), c2 = c + down * (thick(s1) * 0.7f + 0.02f);
            const vec3 b2 = bb + down * (thick(s0) * 0.7f + 0.02f), d2 = d + down * (thick(s1) * 0.7f + 0.02f);
            // A raised ridge halfway between the edges; the four triangles below slope from it to
            // the front and back.
            const vec3 mid_top = glm::mix(a, bb, 0.5f) + vec3(0, thick(s0) * 0.4f, 0);
            const vec3 mid_top1 = glm::mix(c, d, 0.5f) + vec3(0, thick(s1) * 0.4f, 0);
            b.tri(a, c, mid_top1, i == kStrips - 1 ? edge : top, s0, s1, s1);
            b.tri(a, mid_top1, mid_top, top, s0, s1, s0);
            b.tri(mid_top, mid_top1, d, top * 0.9f, s0, s1, s1);
            b.tri(mid_top, d, bb, top * 0.9f, s0, s1, s0);
            // The quad takes a single weight, so the underside uses the strip's average where the
            // top has one for each corner.
            b.quad(a2, b2, d2, c2, under, (s0 + s1) * 0.5f);
        }
        // The horn-like fins either side of the mouth.
        b.tri(vec3(side * 0.18f, 0.05f, 0.78f), vec3(side * 0.34f, 0.02f, 0.72f), vec3(side * 0.28f, -0.02f, 1.05f),
              edge);
    }
    // The thin whip of a tail.
    b.cylinder(vec3(0, 0.02f, -0.6f), vec3(0, 0.05f, -1.5f), 0.04f, 0.005f, 4, edge, 0.0f, 0.2f);
}

// The table is built on the first call and lives until the program ends, so the returned pointer
// stays valid. The manta ray is not in it and gives nullptr; callers handle that name first.
const Kind* find_kind(std::string_view name) {
    // clang-format off
    static const Kind kinds[] = {
        {"shark",
         {3.0f,
          {{0.0f, 0.04f, 0.07f, 0.02f}, {0.14f, 0.10f, 0.14f, 0.0f}, {0.4f, 0.30f, 0.34f, 0.0f},
           {0.66f, 0.31f, 0.33f, 0.0f}, {0.86f, 0.20f, 0.19f, -0.03f}, {1.0f, 0.03f, 0.04f, -0.06f}},
          vec3(0.40f, 0.48f, 0.56f), vec3(0.90f, 0.90f, 0.88f), vec3(0.34f, 0.41f, 0.48f), vec3(0), 0, 1.7f, 2.3f},
         {Motion::Swim, 0.22f, 0.8f}},
        {"baracuda",
         {1.7f,
          {{0.0f, 0.02f, 0.03f, 0.0f}, {0.12f, 0.04f, 0.06f, 0.0f}, {0.4f, 0.075f, 0.10f, 0.0f},
           {0.75f, 0.07f, 0.09f, 0.0f}, {0.93f, 0.04f, 0.05f, 0.0f}, {1.0f, 0.01f, 0.02f, -0.01f}},
          vec3(0.42f, 0.50f, 0.58f), vec3(0.86f, 0.90f, 0.93f), vec3(0.40f, 0.46f, 0.52f), vec3(0.16f, 0.20f, 0.26f),
          9, 0.9f, 2.4f},
         {Motion::Swim, 0.10f, 1.0f}},
        {"sunfish",
         {1.2f,
          {{0.0f, 0.07f, 0.45f, 0.0f}, {0.15f, 0.13f, 0.62f, 0.0f}, {0.55f, 0.16f, 0.62f, 0.0f},
           {0.85f, 0.13f, 0.38f, 0.0f}, {1.0f, 0.05f, 0.12f, 0.0f}},
          vec3(0.50f, 0.56f, 0.62f), vec3(0.86f, 0.86f, 0.82f), vec3(0.46f, 0.50f, 0.56f), vec3(0), 0, 1.1f, 0.45f,
          false},
         {Motion::Swim, 0.05f, 0.5f}},
        {"tunafish",
         {1.6f,
          {{0.0f, 0.02f, 0.04f, 0.0f}, {0.14f, 0.07f, 0.10f, 0.0f}, {0.5f, 0.20f, 0.26f, 0.0f},
           {0.8f, 0.17f, 0.21f, 0.0f}, {1.0f, 0.03f, 0.05f, -0.02f}},
          vec3(0.10f, 0.18f, 0.45f), vec3(0.82f, 0.86f, 0.92f), vec3(0.96f, 0.80f, 0.18f), vec3(0), 0, 0.9f, 2.0f},
         {Motion::Swim, 0.12f, 0.7f}},
        {"stonefish",
         {0.7f,
          {{0.0f, 0.05f, 0.05f, 0.0f}, {0.3f, 0.20f, 0.12f, 0.0f}, {0.65f, 0.26f, 0.16f, 0.02f},
           {0.9f, 0.20f, 0.12f, 0.0f}, {1.0f, 0.10f, 0.06f, -0.02f}},
          vec3(0.46f, 0.34f, 0.22f), vec3(0.62f, 0.50f, 0.36f), vec3(0.55f, 0.30f, 0.22f), vec3(0.66f, 0.28f, 0.20f),
          5, 1.4f, 0.9f},
         {Motion::Swim, 0.04f, 0.6f}},
        {"napolean",
         {1.7f,
          {{0.0f, 0.06f, 0.10f, 0.0f}, {0.2f, 0.15f, 0.30f, 0.0f}, {0.55f, 0.21f, 0.44f, 0.0f},
           {0.8f, 0.19f, 0.40f, 0.08f}, {0.94f, 0.11f, 0.22f, 0.02f}, {1.0f, 0.05f, 0.08f, -0.06f}},
          // Bright green over a pale belly, its face and flanks scrawled dark, its fins gold-green:
          // it stands out from blue water and from the reef.
          vec3(0.16f, 0.66f, 0.34f), vec3(0.66f, 0.90f, 0.62f), vec3(0.62f, 0.80f, 0.26f), vec3(0.08f, 0.26f, 0.30f), 0,
          0.55f, 1.0f, false, 0.16f},
         {Motion::Swim, 0.10f, 0.6f}},
        {"bluetang",
         {0.55f,
          {{0.0f, 0.02f, 0.05f, 0.0f}, {0.18f, 0.05f, 0.20f, 0.0f}, {0.5f, 0.065f, 0.27f, 0.0f},
           {0.8f, 0.055f, 0.21f, 0.0f}, {1.0f, 0.02f, 0.05f, -0.01f}},
          vec3(0.08f, 0.28f, 0.95f), vec3(0.22f, 0.48f, 1.0f), vec3(1.0f, 0.85f, 0.10f), vec3(0.04f, 0.06f, 0.25f), 1,
          0.45f, 0.9f},
         {Motion::Swim, 0.06f, 0.8f}},
        // A spotted moray: pale gold with dark spots, deeper than it is wide, its fin a frill
        // along the back; it swims in waves running down its whole length.
        {"eel",
         {1.9f,
          {{0.0f, 0.012f, 0.03f, 0.0f}, {0.1f, 0.035f, 0.06f, 0.0f}, {0.3f, 0.05f, 0.08f, 0.0f},
           {0.5f, 0.055f, 0.085f, 0.0f}, {0.7f, 0.055f, 0.085f, 0.0f}, {0.88f, 0.055f, 0.08f, 0.005f},
           {1.0f, 0.035f, 0.045f, -0.01f}},
          vec3(0.86f, 0.74f, 0.28f), vec3(0.95f, 0.88f, 0.58f), vec3(0.70f, 0.56f, 0.20f), vec3(0.16f, 0.10f, 0.05f),
          0, 0.0f, 0.0f, true, 0.34f},
         {Motion::Swim, 0.2f, 1.35f}},
    };
    // clang-format on
    for (const Kind& k : kinds) {
        if (k.name == name) return &k;
    }
    return nullptr;
}

}  // namespace

// Body length without the tail fin, in the model's own units; 0 means the name is unknown, so
// check before dividing by it.
float fish_model_length(std::string_view kind) {
    // Equals the distance from the wing's rear edge at z = -0.65 to the horn tips at 1.05 in
    // manta(). Nothing links the two, so change them together.
    constexpr float kRayBody = 1.7f;  // wing front to wing back, the whip of a tail left out
    if (kind == "mantaray") return kRayBody;
    const Kind* k = find_kind(kind);
    return k != nullptr ? k->look.length : 0.0f;
}

// Adds the triangles to b and sets motion. An unknown name returns false before either is touched.
// The detail only affects loft(): the manta and the extra fins below are the same at any distance.
bool build_fish(std::string_view kind, MeshBuilder& b, MotionInfo& motion, Detail detail) {
    if (kind == "mantaray") {
        manta(b);
        motion = {Motion::Flap, 0.35f, 0.5f};
        return true;
    }
    const Kind* k = find_kind(kind);
    if (k == nullptr) return false;
    loft(k->look, b, kind == "eel", detail);
    if (kind == "sunfish") {
        // The sunfish's long fins above and below make its outline.
        const vec3 fin = k->look.fin;
        // The feet at y = 0.5 and 0.45 lie inside the body, which is 0.62 high there, and the tips
        // reach 1.15.
        b.tri(vec3(0, 0.5f, 0.05f), vec3(0, 1.15f, -0.3f), vec3(0, 0.45f, -0.35f), fin, 0.2f, 0.5f, 0.5f);
        b.tri(vec3(0, -0.5f, 0.05f), vec3(0, -0.45f, -0.35f), vec3(0, -1.15f, -0.3f), fin, 0.2f, 0.5f, 0.5f);
    }
    if (kind == "eel") {
        // The dorsal frill from behind the head to the tail, waving with the body.
        const FishLook& e = k->look;
        constexpr int kFrill = 14;
        for (int i = 0; i < kFrill; ++i) {
            const float t0 = 0.04f + 0.78f * static_cast<float>(i) / kFrill,
                        t1 = 0.04f + 0.78f * static_cast<float>(i + 1) / kFrill;
            const float z0 = (t0 - 0.5f) * e.length, z1 = (t1 - 0.5f) * e.length;
            // The same curve as bend_at() in loft() for a body that bends throughout. If one
            // changes, the other must too, or the frill drifts off the back as the eel moves.
            const float b0 = 0.35f + 0.65f * std::pow(1.0f - t0, 1.5f), b1 = 0.35f + 0.65f * std::pow(1.0f - t1, 1.5f);
            b.tri(vec3(0, 0.07f, z0), vec3(0, 0.07f, z1), vec3(0, 0.115f, (z0 + z1) * 0.5f), e.fin, b0, b1,
                  (b0 + b1) * 0.5f);
        }
    }
    if (kind == "tunafish") {
        // Yellow finlets down the back and belly towards the tail.
        for (int i = 0; i < 5; ++i) {
            // Five pairs step back from z = -0.28 to -0.64 while h shrinks from 0.13 to 0.05,
            // following the narrowing body.
            const float z = -0.28f - 0.09f * static_cast<float>(i);
            const float h = 0.13f - 0.02f * static_cast<float>(i);
            b.tri(vec3(0, h, z + 0.04f), vec3(0, h + 0.05f, z - 0.02f), vec3(0, h, z - 0.03f), k->look.fin, 0.7f, 0.8f,
                  0.8f);
            b.tri(vec3(0, -h, z + 0.04f), vec3(0, -h, z - 0.03f), vec3(0, -h - 0.05f, z - 0.02f), k->look.fin, 0.7f,
                  0.8f, 0.8f);
        }
    }
    motion = k->motion;
    return true;
}

}  // namespace rh::sdl
